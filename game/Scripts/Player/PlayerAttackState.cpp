#include "Player/PlayerAttackState.h"

#include <vector>

#include "Events/GameEvents.h"
#include "InterFace/IItemTakeDamage.h"
#include "Items/BaoZhu.h"
#include "Player/SimpleActor.h"
#include "ScriptableObject/PlayerScriptableObject.h"
#include "Tools/DelayUtils.h"
#include "UI/SliderAttackPanel.h"
#include "engine/log.h"
#include "engine/physics.h"
#include "engine/random.h"

using namespace engine;

namespace {
void Show(const Ref<GameObject>& prop, bool show) {
    if (prop) prop->SetActive(show);
}
}  // namespace

void PlayerAttackState::Awake() {
    playerCollider = GetComponent<Collider>();
    GameEvents::OnStartTheBattleEvent.Add(this, [this](StartStopBattle battle) { StartTheBattle(battle); });
    Show(erji, false);
    Show(laba, false);
}

void PlayerAttackState::Start() {
    simpleActor = GetComponent<SimpleActor>();
    if (!simpleActor) Log::Error("PlayerAttackState: 找不到SimpleActor组件！");
}

void PlayerAttackState::OnDestroy() {
    GameEvents::OnStartTheBattleEvent.Remove(this);
}

void PlayerAttackState::ExecuteAttack() {
    if (!simpleActor) simpleActor = GetComponent<SimpleActor>();
    SimpleActor* actor = simpleActor.Get();
    if (!actor) return;  // without the actor the attack does nothing
    // An attack animation still playing gives way to the new one, so that a press the button's lock
    // let through is never lost, however long the animations are. An attack the end of the cycle cut
    // short (its flag left set, no animation running) holds for the rest of the scene.
    if (actor->IsAttacking() && !actor->attackCoroutine.IsRunning()) return;
    switch (Random::Range(0, 3)) {
        case 0:
            actor->PlayAttackAnimation(atk1AnimationName, attack1Duration, -1.0f);
            break;
        case 1:
            actor->PlayAttackAnimation(atk2AnimationName, attack2Duration, -1.0f);
            break;
        default:
            actor->PlayAttackAnimation(atk3AnimationName, attack3Duration, -1.0f);
            break;
    }
    if (isBattle)
        TriggerSliderAttackAndExecute();
    else
        AttackOverlapSphere();
}

void PlayerAttackState::AttackOverlapSphere() {
    GameEvents::OnPlayerEffectEvent.Invoke("普通攻击");
    SimpleActor* actor = simpleActor.Get();
    if (!actor) return;
    const PlayerScriptableObject* data = actor->PlayerData();
    const int damage = data ? data->CurrentAttack() : 0;
    // Held by handle: a blow may remove what a later collider belongs to.
    std::vector<Ref<Collider>> hits;
    for (Collider* c : Physics::OverlapSphere(actor->transform()->position(), kSwingRadius))
        hits.emplace_back(c);
    for (const Ref<Collider>& hit : hits) {
        if (!hit || hit == playerCollider || hit == homeColider) continue;
        if (auto* target = hit->gameObject()->GetComponent<IItemTakeDamage>())
            target->OnITakeDamage(damage, "Player");
    }
}

void PlayerAttackState::TriggerSliderAttackAndExecute() {
    if (sliderAttackPanel) sliderAttackPanel->OnPlayerClick();
    if (BaoZhu* orb = baoZhu.Get())
        orb->OnStartAttack();
    else
        Log::Warning("[PlayerAttackState] 宝珠未设置，无法发射");
    GameEvents::OnPlayerEffectEvent.Invoke("火");
}

void PlayerAttackState::StartTheBattle(StartStopBattle battle) {
    if (battle == StartStopBattle::开始战斗) {
        isBattle = true;
        Show(erji, true);
    } else if (battle == StartStopBattle::结束战斗) {
        isBattle = false;
        Show(erji, false);
    }
}

void PlayerAttackState::SetLabaActive(bool request) {
    Show(laba, request);
    DelayUtils::Delay(
        kLabaSeconds, [this] { Show(laba, false); }, this);
}
