/*
 * Moves the camera to the target's position plus `offset` on every update. Battle and day-over
 * events only change `offset`, which Update then applies directly or by interpolation. Start must
 * measure `defaultOffset` first, since both events scale from it.
 */
#include "Camera/CameraSystem.h"

#include <nlohmann/json.hpp>

#include "Events/GameEvents.h"
#include "Manager/SeasonTimeSystem.h"
#include "engine/log.h"
#include "engine/report.h"
#include "engine/time.h"

using namespace engine;

namespace {
nlohmann::json Vec(Vector3 v) {
    return {v.x, v.y, v.z};
}
}  // namespace

void CameraSystem::Awake() {
    GameEvents::OnStartTheBattleEvent.Add(this, [this](StartStopBattle battle) { StartTheBattle(battle); });
    SeasonTimeSystem::DayOverEvent.Add(this, [this] { SetCamerPostion(); });
    StateDump::Register(this, "camera", [this] {
        return nlohmann::json{{"position", Vec(transform()->position())},
                              {"offset", Vec(offset)},
                              {"mode", FollowModeName(mode)}};
    });
}

void CameraSystem::Start() {
    cam = GetComponent<Camera>();
    if (!target) {
        Log::Warning("[CameraSystem] 没有设置跟随目标，摄像机不会移动");
        return;
    }
    defaultOffset = transform()->position() - target->position();
    offset = defaultOffset;
}

void CameraSystem::Update() {
    if (!target) return;
    Vector3 wanted = target->position() + offset;
    // In Lerp mode a `speed` of 0 gives a share of 0, so the camera stays where it is.
    if (mode == FollowMode::Absolute)
        transform()->SetPosition(wanted);
    else
        transform()->SetPosition(
            Vector3::Lerp(transform()->position(), wanted, Mathf::Clamp01(Time::deltaTime * speed)));
}

void CameraSystem::OnDestroy() {
    GameEvents::OnStartTheBattleEvent.Remove(this);
    SeasonTimeSystem::DayOverEvent.Remove(this);
}

void CameraSystem::StartTheBattle(StartStopBattle battle) {
    // Scaling starts from the default, so repeated battles do not add up: (0, 10, -10) becomes (0,
    // 13, -12) each time.
    offset =
        battle == StartStopBattle::开始战斗 ? Vector3::Scale(defaultOffset, kBattleScale) : defaultOffset;
}

void CameraSystem::SetCamerPostion() {
    offset = defaultOffset * kEndingScale;
    // Setting the position here skips the gradual approach of Lerp mode.
    if (target) transform()->SetPosition(target->position() + offset);
}
