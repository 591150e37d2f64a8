/*
 * Runs two endless routines from Start: one lowers hunger on a clock, the other turns the home
 * arrow. When hunger runs out, isHungerOver is set and the home's drain starts; eating back above
 * zero undoes both, so flag and drain change together. Hunger itself is kept in playerData, and
 * the bar and belly are redrawn from it after each tick and each meal.
 */
#include "Player/PlayerState.h"

#include "Events/GameEvents.h"
#include "Home/HomeItem.h"
#include "Player/SimpleActor.h"
#include "ScriptableObject/PlayerScriptableObject.h"
#include "engine/math.h"

using namespace engine;

void PlayerState::Awake() {
    simpleActor = GetComponent<SimpleActor>();
    if (simpleActor) playerData = simpleActor->playerData;
    homeItem = HomeItem::Instance;
    GameEvents::OnStartTheBattleEvent.Add(this, [this](StartStopBattle battle) { OnBattleStart(battle); });
}

void PlayerState::Start() {
    StartHungerDecreaseCoroutine();
    UpdateHungerUI();
    UpdateBellySize();
    StartCoroutine(GoHomeCoroutine());
    // A save that ended starving starves at once.
    if (playerData && playerData->currentHunger <= 0) {
        // Set here directly, so that a later OnHungerOver returns early and does not start the
        // drain a second time.
        isHungerOver = true;
        if (homeItem) homeItem->StartHomeHealthDecreaseCoroutine();
    }
}

void PlayerState::OnDestroy() {
    GameEvents::OnStartTheBattleEvent.Remove(this);
    StopHungerDecreaseCoroutine();
    if (homeItem) homeItem->StopHomeHealthDecreaseCoroutine();
}

void PlayerState::OnBattleStart(StartStopBattle battle) {
    // A value other than the battle's start brings back the day rate. The wait in progress is not
    // restarted; the new amount counts from the next tick.
    hungerDecreaseAmount =
        battle == StartStopBattle::开始战斗 ? battleHungerDecreaseAmount : dayHungerDecreaseAmount;
}

void PlayerState::StartHungerDecreaseCoroutine() {
    // A second clock beside the first would double the hunger lost.
    if (hungerCoroutine.IsRunning()) return;
    hungerCoroutine = StartCoroutine(HungerDecreaseCoroutine());
}

void PlayerState::StopHungerDecreaseCoroutine() {
    if (hungerCoroutine) StopCoroutine(hungerCoroutine);
    hungerCoroutine = RoutineHandle();
}

Routine PlayerState::HungerDecreaseCoroutine() {
    for (;;) {
        // The wait comes first, so the first loss falls one full interval after the start.
        co_await WaitForSeconds(hungerUpdateInterval);
        if (!playerData) continue;
        playerData->UpdateHunger(hungerDecreaseAmount, [this] { OnHungerOver(); });
        UpdateHungerUI();
        UpdateBellySize();
    }
}

void PlayerState::OnHungerOver() {
    if (isHungerOver) return;
    isHungerOver = true;
    if (homeItem) homeItem->StartHomeHealthDecreaseCoroutine();
}

void PlayerState::AddHunger(int amount) {
    if (!playerData) return;
    playerData->AddHunger(amount);
    // Tested after the meal is added: if hunger is still zero, the starving goes on.
    if (isHungerOver && playerData->currentHunger > 0) {
        isHungerOver = false;
        if (homeItem) homeItem->StopHomeHealthDecreaseCoroutine();
    }
    UpdateHungerUI();
    UpdateBellySize();
}

void PlayerState::ResetHungerState() {
    isHungerOver = false;
    if (homeItem) homeItem->StopHomeHealthDecreaseCoroutine();
}

void PlayerState::StopAll() {
    StopHungerDecreaseCoroutine();
    if (homeItem) homeItem->StopAll();
    StopAllCoroutines();
    SetEnabled(false);
}

void PlayerState::UpdateHungerUI() {
    if (playerData) GameEvents::OnUpdateHungerSliderEvent.Invoke(playerData->GetHungerSliderValue());
}

void PlayerState::UpdateBellySize() {
    // A maximum of zero would make the division below meaningless.
    if (!Belly || !playerData || playerData->playerMaxHunger <= 0) return;
    float t = Mathf::Clamp01(static_cast<float>(playerData->currentHunger) /
                             static_cast<float>(playerData->playerMaxHunger));
    // The scale runs from 0.8 when empty to 1.0 when full: 50 of 100 gives 0.9.
    float s = 0.8f + 0.2f * t;
    Belly->SetLocalScale({s, s, s});
}

Routine PlayerState::GoHomeCoroutine() {
    for (;;) {
        if (Transform* arrow = goHomeDirection.Get()) {
            const Vector3 home = simpleActor ? simpleActor->homePosition : Vector3::zero();
            Vector3 toHome = home - arrow->position();
            // Dropping the height keeps the arrow level. Right at home no direction is left, and
            // the arrow keeps its last rotation.
            toHome.y = 0.0f;
            if (toHome.sqrMagnitude() >= 1e-10f)
                arrow->SetRotation(Quaternion::LookRotation(toHome, Vector3::up()));
        }
        co_await WaitForSeconds(kArrowInterval);
    }
}
