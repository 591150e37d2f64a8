/*
 * Runs a dragon from enabling to removal, with dragonDate as the record that health, level,
 * placing and death are read from. Enabling starts a chain of waits that loads the shot for the
 * current level, then joins the battle list and starts the attack routine, which idles or fires
 * until the dragon is dead. Feeding changes the record first and then plays the bar animation to
 * match. Death runs its steps once, on the hit that kills, and removal follows after a delay.
 * Carrying and disabling stop the coroutines, so placing or enabling has to start the attack
 * again.
 */
#include "Items/Dragon.h"

#include <limits>
#include <nlohmann/json.hpp>

#include "Events/GameEvents.h"
#include "Items/Enemy.h"
#include "Manager/AudoManager.h"
#include "Manager/DragonEggControlerManager.h"
#include "Manager/GameManager.h"
#include "Manager/VFXManager.h"
#include "Pool/VfxFxPool.h"
#include "ScriptableObject/AssetJson.h"
#include "ScriptableObject/DragonSO.h"
#include "ScriptableObject/VFXItemSO.h"
#include "ScriptableObject/VfxListSO.h"
#include "Tools/AutoSaveUtils.h"
#include "Tools/DelayUtils.h"
#include "engine/animation.h"
#include "engine/camera.h"
#include "engine/log.h"
#include "engine/particles.h"
#include "engine/physics.h"
#include "engine/random.h"
#include "engine/tween.h"
#include "engine/ui.h"

using namespace engine;

namespace {
constexpr float kIdleWaitNoBattle = 1.0f;
constexpr float kIdleWaitNoTarget = 0.5f;
constexpr float kCrossFadeSeconds = 0.1f;
constexpr float kFallbackClipSeconds = 1.0f;
constexpr float kExpPanelCloseDelay = 1.0f;

// The upper bound is excluded, as the random list indexes further down also rely on, so the yaw is
// a whole number of degrees from 0 to 359.
Quaternion RandomYaw() {
    return Quaternion::Euler(0.0f, static_cast<float>(Random::Range(0, 360)), 0.0f);
}
}  // namespace

// ---- creation, first frame, enable, disable ----

void Dragon::Awake() {
    Item::Awake();
    InitAniatorComponent();
    InitAniationComponent();
    if (Transform* fire = transform()->Find("发射位置")) vfxTransform = fire;
    gameManager = GameManager::Instance;
    if (Transform* level = transform()->Find("Canvas/等级显示")) textMesh = level->GetComponent<TextMesh>();
    if (Transform* canvas = transform()->Find("Canvas")) {
        healthImage = canvas->gameObject();
        if (Transform* bar = canvas->Find("经验条/value")) expImage = bar->GetComponent<Image>();
        if (Transform* heart = canvas->Find("心/mask")) healthImageValue = heart->GetComponent<Image>();
    }
    if (Camera* cam = Camera::main()) cameraTransform = cam->transform();
}

void Dragon::Start() {
    Item::Start();
    CrossFadeRandom(idleAnimationNames);
    LookAtCamera();
    StartCoroutine(DeadDragonCheck());
}

// A dragon saved while dead is removed as the scene loads; its slot goes back unless its death gave it.
Routine Dragon::DeadDragonCheck() {
    if (!dragonDate.GetIsDead()) co_return;
    ReturnEggSlot();
    co_await NextFrame();
    Destroy(gameObject());
    AutoSaveUtils::SaveIfPresent();
}

void Dragon::OnEnable() {
    // The base's home-or-wild check does not run for dragons: they stay where they were placed.
    StartCoroutine(EnableChain());
}

// The order matters: RefreshDisplay must finish before SetUp, because SetUp starts the attack
// routine, and that reads its firing interval from vfxItemSO once, at its start.
Routine Dragon::EnableChain() {
    addHeathFx = GetComponentInChildren<ParticleSystem>(true);
    // The search can return a particle system on the dragon itself. Switching that object off
    // would disable the whole dragon and stop this chain, hence the comparison.
    if (addHeathFx && addHeathFx->gameObject() != gameObject()) addHeathFx->gameObject()->SetActive(false);
    co_await WaitForEndOfFrame{};
    co_await RefreshDisplay();
    co_await WaitForEndOfFrame{};
    co_await SetUp();
    co_await WaitForEndOfFrame{};
    co_await WaitForEndOfFrame{};
    // At the top level there is no next level to progress towards, so the bar is shown full.
    if (expImage)
        expImage->SetFillAmount(dragonDate.currentLevel < dragonDate.maxLevel ? dragonDate.GetLevelProgress()
                                                                              : 1.0f);
    co_await WaitForEndOfFrame{};
    LookAtCamera();
}

// Runs on enable and again after a level-up. It picks the shot by current level, so until the half
// second has passed the dragon still holds the previous one.
Routine Dragon::RefreshDisplay() {
    co_await WaitForEndOfFrame{};
    co_await WaitForSeconds(0.5f);
    RefreshHeart();
    if (VFXManager::Instance)
        vfxItemSO = VFXManager::Instance->GetVFXItemSO(VfxListSO::DragonShot(dragonDate.currentLevel));
    else
        Log::Warning("[Dragon] VFXManager.Instance 未找到，无法取得龙的子弹");
    if (textMesh && dynamic_cast<DragonSO*>(itemData)) textMesh->SetText(LevelLabel());
}

// Without a dragon configuration only the level is shown, such as "3级"; otherwise the type name
// and the item name come before it.
std::string Dragon::LevelLabel() const {
    auto* so = dynamic_cast<const DragonSO*>(itemData);
    if (!so) return std::to_string(dragonDate.currentLevel) + "级";
    return std::string(DragonTypeName(so->dragonType)) + so->itemName +
           std::to_string(dragonDate.currentLevel) + "级";
}

Routine Dragon::SetUp() {
    co_await WaitForEndOfFrame{};
    bool alive = !dragonDate.GetIsDead();
    if (!gameManager) gameManager = GameManager::Instance;
    // A dead dragon neither joins the battle list nor starts attacking, though it is still put in
    // position until DeadDragonCheck removes it.
    if (alive && gameManager) gameManager->AddToPlayerBattleList(gameObject());
    if (dragonDate.isPlaced) {
        // A placed dragon is held by code and not by physics. Its yaw is drawn anew each time it
        // is enabled, so a saved rotation does not survive.
        SetRigidbodyKinematic(true);
        transform()->SetLocalRotation(RandomYaw());
        PlaceAtHomeHeight();
    } else {
        SetRigidbodyKinematic(false);
    }
    if (alive) StartAttack();
}

void Dragon::OnDisable() {
    if (dragonDate.inScene == InScene::家园) StopDeleteTimer();
    // Ends the attack, the display refresh and the panel timer together; EnableChain builds the
    // state up again at the next enable.
    StopAllCoroutines();
    StopDeleteTimer();
    Tween::Kill(transform());
    ResetItemForPool();
    if (addHeathFx && addHeathFx->gameObject() != gameObject()) addHeathFx->gameObject()->SetActive(false);
}

// Nothing of the base's clean-up: a dragon only unloaded with its scene keeps its egg slot.
void Dragon::OnDestroy() {}

// ---- records ----

void Dragon::InitData() {
    auto* so = dynamic_cast<DragonSO*>(itemData);
    if (!so) Log::Error("[Dragon] " + gameObject()->name() + " 没有龙的配置，沿用模板的血量");
    // Both bounds are taken before dragonDate is replaced below, since the fallback reads the old
    // record. A template with a maximum of 100 then gives the range 100 to 100.
    int lo = so ? so->minHealth : dragonDate.maxHealth;
    int hi = so ? so->maxHealth : dragonDate.maxHealth;
    dragonDate = DragonData{};
    eggSlotReturned = false;  // the hatched dragon holds the slot its egg held
    dragonDate.InitData(lo, hi, InScene::家园);
}

void Dragon::SetInScene(InScene scene) {
    dragonDate.SetInScene(scene);
}

int Dragon::GetNextLevelExp() const {
    return DragonData::GetRequiredExpForLevel(dragonDate.currentLevel);
}

Vector3 Dragon::CoinReceivePosition() const {
    // With no receive point set, coins fly to a spot two units above the dragon's origin.
    if (coinReceivePoint) return coinReceivePoint->position();
    return transform()->position() + Vector3{0.0f, 2.0f, 0.0f};
}

nlohmann::json Dragon::SaveState() const {
    return {{"dragonDate", dragonDate.ToJson()},
            {"isPickedUp", isPickedUp},
            {"eggSlotReturned", eggSlotReturned}};
}

// The keys must match those in SaveState. A state that is not an object changes nothing, and a
// missing dragon record leaves the present one in place.
void Dragon::LoadState(const nlohmann::json& state) {
    if (!state.is_object()) return;
    auto it = state.find("dragonDate");
    if (it != state.end() && it->is_object()) dragonDate.FromJson(*it);
    AssetJson::Read(state, "isPickedUp", isPickedUp);
    AssetJson::Read(state, "eggSlotReturned", eggSlotReturned);
}

// ---- placing and carrying ----

void Dragon::PlaceAtHomeHeight() {
    Vector3 p = transform()->position();
    transform()->SetPosition({p.x, kPlacedHeight, p.z});
}

// The wild and an earlier placing are refused with a message before anything changes. Otherwise
// the record is marked placed and physics is switched off for the body.
void Dragon::OnStartDragonPlacing() {
    if (dragonDate.inScene == InScene::野外) {
        GameEvents::OnShowMessageEvent.Invoke("龙需要放置在家园里！");
        return;
    }
    if (dragonDate.isPlaced) {
        GameEvents::OnShowMessageEvent.Invoke("龙已经被放置了");
        return;
    }
    PlaceAtHomeHeight();
    transform()->SetLocalRotation(RandomYaw());
    dragonDate.SetIsPlaced(true);
    SetRigidbodyKinematic(true);
    isPickedUp = false;
    // PickUp stopped every coroutine, so a dragon that was carried fires again only because of
    // this start.
    StartAttack();
    // The display is a child of the dragon and turned with it above, so it is pointed at the
    // camera again shortly afterwards.
    DelayUtils::Delay(
        0.2f, [this] { LookAtCamera(); }, this);
}

void Dragon::PickUp(Transform* target) {
    Item::PickUp(target);
    isPickedUp = true;
    dragonDate.SetIsPlaced(false);
    // This also cuts off an enable chain that is still waiting, and a pending close of the
    // experience panel.
    StopAllCoroutines();  // it stops firing
}

void Dragon::Drop(Transform* target) {
    Item::Drop(target);
    isPickedUp = true;
    // Dropping is not placing: the record stays unplaced until OnStartDragonPlacing sets it.
    dragonDate.SetIsPlaced(false);
}

void Dragon::Interaction(GameObject* /*target*/) {
    LookAtCamera();
    GameEvents::OnItemInteractedEvent.Invoke(gameObject(), true);
}

void Dragon::OnSceneCollisionEnter() {
    Item::OnSceneCollisionEnter();
    LookAtCamera();
}

// A dragon left in the wild sinks away for good: it leaves the auto-save set and gives its slot back.
void Dragon::PlayReleaseAnimation(std::function<void()> onComplete) {
    if (autoSaveMarker) autoSaveMarker->SetEnabled(false);
    ReturnEggSlot();
    Item::PlayReleaseAnimation(std::move(onComplete));
}

// ---- firing ----

void Dragon::StartAttack() {
    // One attack routine at most: a second start replaces the first instead of doubling the fire.
    if (attackCoroutine) StopCoroutine(attackCoroutine);
    attackCoroutine = StartCoroutine(AttackRoutine());
}

Routine Dragon::AttackRoutine() {
    const float interval = vfxItemSO ? vfxItemSO->attackFrequency : 1.0f;
    for (;;) {
        // Death does not stop this routine from outside; it ends here on its next pass, after at
        // most one more wait.
        if (dragonDate.GetIsDead()) co_return;
        if (!gameManager) gameManager = GameManager::Instance;
        if (!gameManager || !gameManager->HasEnemyInBattle()) {
            CrossFadeRandom(idleAnimationNames);
            co_await WaitForSeconds(kIdleWaitNoBattle);
            continue;
        }
        // The manager can report a battle while no listed enemy is alive, so a missing target is a
        // normal case and is tried again after half a second.
        Ref<Enemy> target = NearestLivingEnemy();
        if (!target) {
            CrossFadeRandom(idleAnimationNames);
            co_await WaitForSeconds(kIdleWaitNoTarget);
            continue;
        }
        FaceTowards(target->transform()->position());
        LookAtCamera();
        // Started as its own routine, so the clip does not lengthen the firing interval: with a
        // 1.2 second clip and an interval of 0.8, shots still come every 0.8 seconds.
        StartCoroutine(AttackAnimation());
        if (!dragonDate.GetIsDead() && target && !target->IsDead()) SpawnShot();
        if (!GameEvents::OnPlayerEffectEvent.Empty()) GameEvents::OnPlayerEffectEvent.Invoke("龙发射");
        co_await WaitForSeconds(interval);
    }
}

Enemy* Dragon::NearestLivingEnemy() const {
    if (!gameManager) return nullptr;
    Vector3 here = transform()->position();
    Enemy* best = nullptr;
    float bestDistance = std::numeric_limits<float>::infinity();
    for (const auto& entry : gameManager->EnemyItemGameObjects) {
        if (!entry) continue;
        auto* enemy = entry->GetComponent<Enemy>();
        if (!enemy || enemy->IsDead()) continue;
        float d = Vector3::Distance(here, entry->transform()->position());
        if (d < bestDistance) {  // the earlier entry wins a tie
            bestDistance = d;
            best = enemy;
        }
    }
    return best;
}

void Dragon::FaceTowards(Vector3 point) {
    Vector3 dir = (point - transform()->position()).normalized();
    Vector3 flat{dir.x, 0.0f, dir.z};
    // A point straight above or below leaves no horizontal direction to look along, so the dragon
    // keeps its rotation.
    if (flat.sqrMagnitude() < 1e-8f) return;
    transform()->SetRotation(Quaternion::LookRotation(flat));
}

void Dragon::SpawnShot() {
    if (!vfxItemSO) return;
    if (!VfxFxPool::Instance) {
        Log::Warning("[Dragon] VfxFxPool.Instance 未找到，无法发射");
        return;
    }
    // The shot takes both position and rotation from the fire point, or from the dragon itself if
    // it has none. AttackRoutine therefore turns the dragon before it calls this.
    Transform* from = vfxTransform ? vfxTransform.Get() : transform();
    VfxFxPool::Instance->SpawnExplosion(vfxItemSO, from->position(), from->rotation());
}

Routine Dragon::AttackAnimation() {
    if (attackAnimationNames.empty()) co_return;
    const std::string& state = attackAnimationNames[static_cast<size_t>(
        Random::Range(0, static_cast<int>(attackAnimationNames.size())))];
    PlayAnimators(state);
    float length = itemAnimator ? itemAnimator->GetClipLength(state) : 0.0f;
    // An unknown clip length counts as one second, so the return to idle still comes after a wait.
    co_await WaitForSeconds(length > 0.0f ? length : kFallbackClipSeconds);
    // The dragon may have died during the wait; going back to idle would then replace its death
    // animation.
    if (!dragonDate.GetIsDead()) CrossFadeRandom(idleAnimationNames);
}

void Dragon::CrossFadeRandom(const std::vector<std::string>& states) {
    if (states.empty() || !itemAnimator) return;
    itemAnimator->CrossFadeInFixedTime(
        states[static_cast<size_t>(Random::Range(0, static_cast<int>(states.size())))], kCrossFadeSeconds);
}

// ---- display ----

void Dragon::RefreshHeart() {
    if (!healthImageValue) return;
    const int cur = dragonDate.currentHealth;
    const int max = dragonDate.maxHealth;
    // The mask shows the health that is lost, not what is left: 30 of 120 gives 1 - 0.25 = 0.75,
    // and full health gives 0. No health, or a maximum of zero, gives 1 and avoids the division.
    healthImageValue->SetFillAmount(
        cur > 0 && max > 0 ? 1.0f - static_cast<float>(cur) / static_cast<float>(max) : 1.0f);
}

void Dragon::LookAtCamera() {
    // Looked up again when the remembered camera is gone or was not there yet in Awake.
    if (!cameraTransform)
        if (Camera* cam = Camera::main()) cameraTransform = cam->transform();
    if (healthImage && cameraTransform) healthImage->transform()->LookAt(cameraTransform->position());
}

// ---- feeding ----

void Dragon::ShowExpPanel(bool show) {
    if (!expImage) return;
    // The panel is the bar's parent, so showing or hiding it takes the bar along.
    if (Transform* panel = expImage->transform()->parent()) panel->gameObject()->SetActive(show);
}

Routine Dragon::CloseExpPanel(float delay) {
    co_await WaitForSeconds(delay);
    ShowExpPanel(false);
    // Cleared so that a later feeding does not try to stop a timer that has already run out.
    expPanelCloseCoroutine = RoutineHandle();
}

void Dragon::ScheduleExpPanelClose() {
    if (!gameObject()->activeInHierarchy()) return;
    // Restarts the countdown, so the panel closes one second after the latest bar animation and
    // not after an earlier one.
    if (expPanelCloseCoroutine) StopCoroutine(expPanelCloseCoroutine);
    expPanelCloseCoroutine = StartCoroutine(CloseExpPanel(kExpPanelCloseDelay));
}

// Returns false, with the record untouched, for a dead dragon or one at the top level; true means
// the experience was added.
bool Dragon::ReceiveCoinsAndUpgrade(int coinAmount) {
    if (dragonDate.GetIsDead()) {
        GameEvents::OnShowMessageEvent.Invoke("龙已死亡！");
        return false;
    }
    if (dragonDate.currentLevel >= dragonDate.maxLevel) {
        Log::Info("[Dragon] 龙已达到最高等级！");
        GameEvents::OnShowMessageEvent.Invoke("龙已达到最高等级！");
        return false;
    }
    // A close still pending from the last feeding would hide the panel in the middle of the new
    // animation.
    if (expPanelCloseCoroutine) StopCoroutine(expPanelCloseCoroutine);
    expPanelCloseCoroutine = RoutineHandle();
    LookAtCamera();
    ShowExpPanel(true);
    if (expImage) Tween::Kill(expImage.Get());

    const int oldLevel = dragonDate.currentLevel;
    // The record is final from here on, and the tweens below only show it. A save during the
    // animation already holds the new level.
    dragonDate.AddExp(coinAmount);
    PlaySound("吸收");
    const bool top = dragonDate.currentLevel >= dragonDate.maxLevel;
    const float targetFill = top ? 1.0f : dragonDate.GetLevelProgress();
    const int gained = dragonDate.currentLevel - oldLevel;
    // With no bar there is no tween to carry the level-up, so it is announced directly.
    if (!expImage) {
        if (gained > 0) UpgradeLevelEvent();
        return true;
    }
    Image* bar = expImage.Get();
    if (gained == 0) {
        DOFillAmount(bar, targetFill, 1.0f).SetEase(Ease::OutQuad).OnComplete([this] {
            ScheduleExpPanelClose();
        });
        return true;
    }
    // The callback can run after the image is gone, so it holds a checked reference and not the
    // raw pointer.
    Ref<Image> barRef(bar);
    auto empty = [barRef] {
        if (barRef) barRef->SetFillAmount(0.0f);
    };
    Sequence seq = Tween::Sequence();
    seq.Append(DOFillAmount(bar, 1.0f, 0.5f).SetEase(Ease::OutQuad));
    seq.AppendCallback([this, empty] {
        empty();
        UpgradeLevelEvent();
    });
    // The first level is filled above, so this adds one quick fill for each further level. Going
    // from level 1 to 3 with 40% progress fills to 1, empties, fills to 1, empties and ends at
    // 0.4, in 0.5 + 0.4 + 0.5 = 1.4 seconds. The level-up is announced once, after the first fill.
    for (int i = 1; i < gained; ++i) {
        seq.Append(DOFillAmount(bar, 1.0f, 0.4f).SetEase(Ease::OutQuad));
        seq.AppendCallback(empty);
    }
    seq.Append(DOFillAmount(bar, targetFill, 0.5f).SetEase(Ease::OutQuad));
    seq.OnComplete([this] { ScheduleExpPanelClose(); });
    return true;
}

void Dragon::UpgradeLevelEvent() {
    // The refresh brings in the label and the shot of the new level; an inactive dragon skips it
    // and gets both from EnableChain later.
    if (gameObject()->activeInHierarchy()) StartCoroutine(RefreshDisplay());
    GameEvents::OnShowMessageEvent.Invoke("哇！龙升级了！增加了血量和攻击力");
    PlaySound("龙升级");
}

void Dragon::PlaySound(const std::string& name) {
    if (AudoManager::Instance)
        AudoManager::Instance->PlaySoundEffect(name);
    else
        Log::Warning("[Dragon] AudoManager.Instance 未找到，无法播放: " + name);
}

// ---- healing ----

void Dragon::TriggerAddHealth(int health) {
    dragonDate.AddHeal(health);
    if (addHeathFx) {
        // EnableChain and TriggerExitHeath leave the effect's object switched off, so it must be
        // active before it can play. Clearing the old particles makes repeated healing restart the
        // effect.
        if (!addHeathFx->gameObject()->activeSelf()) addHeathFx->gameObject()->SetActive(true);
        addHeathFx->Stop(ParticleStopBehavior::StopEmittingAndClear);
        addHeathFx->Play();
    }
    if (matAddHeathAnimation) matAddHeathAnimation->Play("龙加血");
    RefreshHeart();
}

void Dragon::TriggerExitHeath() {
    if (matAddHeathAnimation) matAddHeathAnimation->Stop();
    if (addHeathFx) {
        addHeathFx->Stop();
        // As on enabling, the object is switched off only if it is not the dragon's own.
        if (addHeathFx->gameObject() != gameObject()) addHeathFx->gameObject()->SetActive(false);
    }
}

// ---- damage and death ----

// The type is not looked at: the player's day swing hurts a dragon too.
void Dragon::OnITakeDamage(int damage, const std::string& type) {
    // Taken before the damage so that only the hit that turns a living dragon dead goes on. Later
    // hits on the body refresh the heart and return, so the slot, the save and the removal are not
    // repeated.
    const bool wasDead = dragonDate.GetIsDead();
    dragonDate.TakeDamage(damage, type);
    RefreshHeart();
    if (wasDead || !dragonDate.GetIsDead()) return;
    // Done before the save, so the saved state already says that the slot was given back and
    // loading it does not give it back twice.
    ReturnEggSlot();
    if (!gameManager) gameManager = GameManager::Instance;
    if (gameManager) gameManager->RemoveFromPlayerBattleList(gameObject());
    AutoSaveUtils::SaveIfPresent();
    PlayAnimators(dieAnimationName);
    PlaySound("龙没");
    DelayUtils::Delay(
        kDeathRemovalSeconds, [this] { RemoveAfterDeath(); }, this);
}

void Dragon::RemoveAfterDeath() {
    // A dragon whose pool still exists is handed back for reuse; without a pool it is destroyed
    // and the scene saved.
    if (auto pool = Pool.lock()) {
        pool->Release(gameObject());
        return;
    }
    Destroy(gameObject());
    AutoSaveUtils::SaveIfPresent();
}

// Each dragon gives its slot back once, when it is gone for good; the flag is saved with it.
void Dragon::ReturnEggSlot() {
    // The flag takes the result of the call, so an attempt that returns false leaves it down and a
    // later call tries again.
    if (!eggSlotReturned) eggSlotReturned = DragonEggControlerManager::GiveSlotBack("[Dragon]");
}
