#include "Trigger/TriggerBase.h"

#include "InterFace/ITriggerInteraction.h"
#include "Player/SimpleActor.h"
#include "Tools/AutoSaveUtils.h"
#include "Trigger/WildTrigger.h"
#include "engine/log.h"
#include "engine/physics.h"

using namespace engine;

void TriggerBase::Start() {
    if (!rootGo) return;
    for (auto* c : rootGo->GetComponents<Component>())
        if (dynamic_cast<ITriggerInteraction*>(c)) {
            triggerInteraction = c;
            return;
        }
}

ITriggerInteraction* TriggerBase::TriggerInteraction() const {
    return dynamic_cast<ITriggerInteraction*>(triggerInteraction.Get());
}

namespace {
// A catcher takes her only in the wild; in the home area (the flight home included) she is safe.
bool PlayerInWild() {
    return WildTrigger::PlayerInSceneName == WildTrigger::kWildArea;
}
}  // namespace

void TriggerBase::OnTriggerEnter(Collider& other) {
    if (!other.CompareTag("Player") || !TriggerInteraction() || !PlayerInWild()) return;
    StartCoroutine(CatchRoutine());
}

Routine TriggerBase::CatchRoutine() {
    if (SimpleActor* actor = SimpleActor::Instance.Get())
        actor->SaveItemData();
    else
        Log::Warning("[TriggerBase] SimpleActor.Instance 未找到，玩家数据未保存");
    co_await NextFrame();
    AutoSaveUtils::SaveIfPresent();
    co_await NextFrame();
    if (!PlayerInWild()) co_return;  // she reached the home area meanwhile
    if (ITriggerInteraction* catcher = TriggerInteraction()) catcher->OnEnterExitTTrigger(true);
    SetCollidersEnabled(false);  // she is caught once
}

void TriggerBase::OnTriggerExit(Collider& other) {
    if (!other.CompareTag("Player") || !PlayerInWild()) return;  // at home the spawner stays still
    ITriggerInteraction* catcher = TriggerInteraction();
    if (!catcher) return;
    catcher->OnEnterExitTTrigger(false);
    SetCollidersEnabled(true);
}

void TriggerBase::OnDestroy() {
    SetCollidersEnabled(true);
}

void TriggerBase::SetCollidersEnabled(bool on) {
    for (auto& c : colliders)
        if (c) c->SetEnabled(on);
}
