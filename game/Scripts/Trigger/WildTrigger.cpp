/*
 * Turns the player's crossings of the home volume into a shared area name, a message and a bool
 * event, and tells whether a point lies at home. The name is set before either event goes out, so
 * listeners already read the new area.
 */
#include "Trigger/WildTrigger.h"

#include "Events/GameEvents.h"
#include "Manager/TeachingManager.h"
#include "engine/log.h"
#include "engine/physics.h"
#include "engine/prefs.h"

namespace {
void Announce(const char* area) {
    WildTrigger::PlayerInSceneName = area;
    GameEvents::OnShowMessageEvent.Invoke(std::string("我进入了 ") + area);
}
}  // namespace

void WildTrigger::Awake() {
    homeVolume = GetComponent<engine::Collider>();
}

bool WildTrigger::IsHomeArea(engine::Vector3 point) {
    engine::Collider* volume = homeVolume.Get();
    if (!volume) return PlayerInSceneName == kHomeArea;
    engine::Bounds b = volume->bounds();
    // Edges count as inside: with bounds from -5 to 5 on x and z, (5, 40, 0) is at home and (5.1,
    // 0, 0) is not.
    return point.x >= b.min().x && point.x <= b.max().x && point.z >= b.min().z && point.z <= b.max().z;
}

void WildTrigger::OnTriggerEnter(engine::Collider& other) {
    if (!other.CompareTag("Player")) return;
    Announce(kHomeArea);
    OnPlayerInWild.Invoke(false);
}

void WildTrigger::OnTriggerExit(engine::Collider& other) {
    if (!other.CompareTag("Player")) return;
    Announce(kWildArea);
    OnPlayerInWild.Invoke(true);
    if (engine::PlayerPrefs::GetInt(kFirstWildPref, 0) != 0) return;
    // Stored before the hint is requested, so the hint is tried once even when no TeachingManager
    // exists.
    engine::PlayerPrefs::SetInt(kFirstWildPref, 1);
    if (TeachingManager::Instance)
        TeachingManager::Instance->ShowTextToTeachingType("第一次去野外");
    else
        engine::Log::Warning("[WildTrigger] TeachingManager.Instance 未找到");
}
