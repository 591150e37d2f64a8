/*
 * Takes an egg through its look, its growth and its end. Start restores or draws the look and
 * resumes growth for a planted record; planting starts a one-second timer that adds to seedData
 * until the egg matures and is replaced by a dragon. An egg left in the wild instead sinks and is
 * destroyed. seedData and seedUniqueId carry the state across saves, seedCoroutine keeps growth to
 * one timer, and slotReturned keeps the generator's slot from being given back twice.
 */
#include "Items/Seed.h"

#include <nlohmann/json.hpp>

#include "Events/GameEvents.h"
#include "Items/Dragon.h"
#include "Manager/DragonEggControlerManager.h"
#include "Manager/DragonItemManager.h"
#include "Manager/GameManager.h"
#include "Manager/TeachingManager.h"
#include "Manager/VFXManager.h"
#include "ScriptableObject/AssetJson.h"
#include "ScriptableObject/SeedDataScriptableObject.h"
#include "Tools/AutoSaveUtils.h"
#include "Tools/DelayUtils.h"
#include "engine/log.h"
#include "engine/physics.h"
#include "engine/prefs.h"
#include "engine/random.h"
#include "engine/render.h"
#include "engine/save.h"
#include "engine/tween.h"
#include "engine/ui.h"

using namespace engine;

void Seed::Awake() {
    Item::Awake();
    InitAniatorComponent();
    InitAniationComponent();
    // Set after the base's Awake so that this value stands; DeleteAfterDelay waits this long.
    itemReleaseTimer = kWildSeconds;
}

void Seed::Start() {
    Item::Start();
    LoadEggTextures();
    LodadEggState();
    // A new egg joins the saved set at once, with its look's key, so that a reload finds every egg the
    // generator counts.
    if (madeNewLook) AutoSaveUtils::SaveIfPresent();
}

// ---- the egg's look ----

void Seed::LoadEggTextures() {
    // An egg without a key, or whose key has no saved entry, draws a new look under a new key.
    if (seedUniqueId.empty() || !SaveFiles::KeyExists(seedUniqueId)) {
        SetRandomTextures();
        return;
    }
    // The fallback of -1 fails the range check below, so an unreadable entry leaves the shell's
    // texture as it is.
    const int index = SaveFiles::Load<int>(seedUniqueId, -1);
    auto* asset = dynamic_cast<SeedDataScriptableObject*>(itemData);
    if (asset && index >= 0 && index < static_cast<int>(asset->dragonEggTextures.size()) &&
        !eggRenderer.empty())
        ApplyLook(index);
}

void Seed::SetRandomTextures() {
    auto* asset = dynamic_cast<SeedDataScriptableObject*>(itemData);
    if (!asset) return;
    if (eggRenderer.empty()) {
        Log::Error("eggRenderer array is not assigned or empty!");
        return;
    }
    const int looks = static_cast<int>(asset->dragonEggTextures.size());
    if (looks == 0) {
        Log::Error("[SeedDataScriptableObject] 龙蛋贴图数组为空!");
        return;
    }
    const int index = Random::Range(0, looks);
    seedUniqueId = Random::NewGuid();
    // Only the index is stored, so reordering dragonEggTextures changes the look of eggs already
    // saved.
    if (!SaveFiles::Save<int>(seedUniqueId, index) && SaveFiles::LastFailureLogged())
        Log::Error("[Seed] 龙蛋外观保存失败: " + seedUniqueId);
    madeNewLook = true;
    ApplyLook(index);
}

void Seed::ApplyLook(int index) {
    auto* asset = dynamic_cast<SeedDataScriptableObject*>(itemData);
    if (!asset || index < 0 || index >= static_cast<int>(asset->dragonEggTextures.size())) return;
    TexturePtr look = Texture::Create(asset->dragonEggTextures[static_cast<size_t>(index)]);
    for (auto& r : eggRenderer)
        if (r && r->gameObject()->activeInHierarchy() && r->HasMaterial())
            r->material()->SetMainTexture(look);
}

// ---- growth ----

void Seed::LodadEggState() {
    // Resumes growth after a load only for an egg that was planted and had not matured; one saved
    // while carried has isPlanted false and stays idle.
    if (seedData.isNewCreate && !seedData.isMature && seedData.isPlanted) GetDrageEggState();
}

void Seed::GetDrageEggState() {
    SetRigidbodyKinematic(true);
    ShowProgressBar(true);
    // A second timer beside a running one would make the egg grow two steps a second.
    if (!seedCoroutine.IsRunning() && !seedData.isMature)
        seedCoroutine = StartCoroutine(OnStartSeedPlantingTimer());
    ShowSeedGrowthStageGos();
}

void Seed::ShowSeedGrowthStageGos() {
    if (transform()->childCount() > 0) transform()->GetChild(0)->SetLocalEulerAngles({0.0f, 180.0f, 0.0f});
}

void Seed::ShowProgressBar(bool show) {
    if (sliderGo) sliderGo->SetActive(show);
}

void Seed::UpdateProgressBar() {
    if (seedSlider) seedSlider->SetValue(seedData.GetGrowthProgressNormalized());
}

void Seed::OnStartSeedPlanting() {
    // Refused before anything changes, so the egg keeps its record and its parent.
    if (seedData.inScene == InScene::野外) {
        GameEvents::OnShowMessageEvent.Invoke("龙蛋只能在家里孵化，外面太危险了！");
        return;
    }
    if (seedData.isMature) GameEvents::OnShowMessageEvent.Invoke("龙蛋孵化成功！");
    // Only a first planting takes a fresh record from the asset. An egg dug up and planted again
    // already has isNewCreate set and keeps its progress: one stopped at 12 goes on from 12.
    if (!seedData.isNewCreate)
        if (auto* asset = dynamic_cast<SeedDataScriptableObject*>(itemData)) {
            InScene scene = seedData.inScene;
            seedData = *asset->StartPlantingGrowth();
            seedData.inScene = scene;  // the fresh record lies where the egg lies
        }
    if (!seedData.isMature) GameEvents::OnShowMessageEvent.Invoke("开始孵化我的龙蛋了！");

    transform()->SetLocalRotation(Quaternion::identity());
    SetRigidbodyKinematic(true);
    Vector3 local = transform()->localPosition();
    // The height is set in the parent's space before the egg is detached, so swapping these two
    // steps would change where it ends up.
    transform()->SetLocalPosition({local.x, dragonEggHeight, local.z});
    transform()->SetParent(nullptr, true);

    if (!seedData.isMature) PlayAnimators("种下");
    ShowProgressBar(true);
    // Must come before the timer starts, since the routine ends at once for an egg that is not
    // planted.
    seedData.SetIsPlanted(true);
    if (!seedCoroutine.IsRunning() && !seedData.isMature)
        seedCoroutine = StartCoroutine(OnStartSeedPlantingTimer());
    seedData.SetIsNewCreate(true);
    GameEvents::OnPlayerEffectEvent.Invoke("龙蛋种下");
}

// Each pass waits a second, adds 1 and then tests. With needMaxSeedTimer at 3 and a timer at 0,
// the egg hatches on the third pass; resumed from 2, it hatches on the first.
Routine Seed::OnStartSeedPlantingTimer() {
    if (seedData.isMature || !seedData.isPlanted) co_return;
    UpdateProgressBar();
    seedData.SetInScene(InScene::家园);
    if (seedData.currentGrowthTimer >= seedData.needMaxSeedTimer) co_return;
    for (;;) {
        co_await WaitForSeconds(1.0f);
        ShowSeedGrowthStageGos();
        seedData.UpdateCurrentGrowthTimer(seedData.currentGrowthTimer + 1.0f);
        UpdateProgressBar();
        if (seedData.currentGrowthTimer >= seedData.needMaxSeedTimer && seedData.isNewCreate) {
            seedCoroutine = RoutineHandle();  // this routine ends here; the hatch must not stop it mid-step
            SeedMaturity();
            GameEvents::OnShowMessageEvent.Invoke("哇哦！龙蛋成熟了！");
            co_return;
        }
        if (seedData.currentGrowthTimer >= seedData.needMaxSeedTimer) co_return;
    }
}

void Seed::StopSeedPlantingTimer() {
    if (seedCoroutine) StopCoroutine(seedCoroutine);
    // The emptied handle reports not running, which lets a later planting start a new timer.
    seedCoroutine = RoutineHandle();
}

// Closes the record before making the dragon, because GetDrageModel destroys this egg. A missing
// effect manager costs only the effect; the hatch goes on.
void Seed::SeedMaturity() {
    seedData.SetIsPlanted(true);
    StopSeedPlantingTimer();
    seedData.SetIsMature(true);
    if (VFXManager::Instance)
        VFXManager::Instance->PlayExplosionPS(transform()->position());
    else
        Log::Warning("[Seed] VFXManager.Instance 未找到，跳过孵化特效");
    GetDrageModel();
    GameEvents::OnPlayerEffectEvent.Invoke("龙出生");
}

// The dragon appears at the egg's x and z but at its own placed height. The egg is destroyed
// whether or not a dragon came of it.
void Seed::GetDrageModel() {
    Vector3 p = transform()->position();
    GameObject* dragon = nullptr;
    if (DragonItemManager::Instance)
        dragon = DragonItemManager::Instance->CreateNewRandomDragon({p.x, Dragon::kPlacedHeight, p.z});
    else
        Log::Error("[Seed] DragonItemManager.Instance 未找到，无法孵化");
    // The dragon takes over the egg's slot; an egg that hatched nothing gives it back.
    if (!dragon) ReturnEggSlot();
    Destroy(gameObject());
    AutoSaveUtils::SaveIfPresent();
}

// ---- the wild ----

Routine Seed::DeleteAfterDelay() {
    co_await WaitForSeconds(itemReleaseTimer);
    // From here the egg can no longer be hit or touched through its collider while it sinks.
    if (itemCollider) itemCollider->SetEnabled(false);
    // Gone for good from here on: out of the saved set, so a save during the sink never brings it back.
    if (autoSaveMarker) autoSaveMarker->SetEnabled(false);
    // Given back as the sink starts, so the slot does not wait for the animation and the delay
    // after it.
    ReturnEggSlot();
    DOMoveY(transform(), kSinkHeight, kSinkSeconds).OnComplete([this] {
        DelayUtils::Delay(
            kDestroyAfterSink,
            [this] {
                Destroy(gameObject());
                AutoSaveUtils::SaveIfPresent();
            },
            this);
    });
}

void Seed::OnItemDeath() {
    ReturnEggSlot();
}

void Seed::ReturnEggSlot() {
    // The flag takes the call's result: after a success further calls do nothing, while a refused
    // return can be tried again by a later one.
    if (!slotReturned) slotReturned = DragonEggControlerManager::GiveSlotBack("[Seed]");
}

// Whatever removes the egg, scene unloads included: it leaves the target list and stops growing. The
// slot is not given back here: an egg unloaded with its scene comes back with the saved set.
void Seed::OnDestroy() {
    // The manager may already be gone when a scene unloads, hence the check.
    if (GameManager::Instance) GameManager::Instance->RemoveFromPlayerBattleList(gameObject());
    StopSeedPlantingTimer();
}

// ---- carrying ----

void Seed::Interaction(GameObject* /*target*/) {
    GameEvents::OnItemInteractedEvent.Invoke(gameObject(), true);
}

void Seed::PickUp(Transform* target) {
    Item::PickUp(target);
    ShowProgressBar(false);
    StopSeedPlantingTimer();
    // Growth stops but currentGrowthTimer is kept, so carrying an egg costs it no progress.
    seedData.SetIsPlanted(false);
}

// Putting an egg down does not plant it: it lies unplanted, with no timer, until
// OnStartSeedPlanting is called.
void Seed::Drop(Transform* target) {
    Item::Drop(target);
    StopSeedPlantingTimer();
    ShowProgressBar(false);
    GameEvents::OnItemInteractedEvent.Invoke(nullptr, false);
    seedData.SetIsPlanted(false);
    if (PlayerPrefs::GetInt("FirstSeed", 0) == 0) {
        // Stored on the first put-down, so later ones, in later sessions too, skip the hint.
        PlayerPrefs::SetInt("FirstSeed", 1);
        if (TeachingManager::Instance)
            TeachingManager::Instance->ShowTextToTeachingType("第一次丢龙蛋");
        else
            Log::Warning("[Seed] TeachingManager.Instance 未找到");
    }
}

// ---- saved state ----

nlohmann::json Seed::SaveState() const {
    // The look's index is not in here; it sits in SaveFiles under seedUniqueId, so both are needed
    // to restore the egg.
    return {{"seedData", seedData.ToJson()}, {"seedUniqueId", seedUniqueId}};
}

void Seed::LoadState(const nlohmann::json& state) {
    if (!state.is_object()) return;
    auto it = state.find("seedData");
    // A state without a seedData object leaves the current record untouched.
    if (it != state.end() && it->is_object()) seedData.FromJson(*it);
    AssetJson::Read(state, "seedUniqueId", seedUniqueId);
}
