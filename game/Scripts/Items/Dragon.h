#pragma once
// The home's turret. Hatched from a planted egg, it stands at home and, during a night battle, fires
// its level's shot at the nearest living enemy. Coins fed to it are experience (levels 1 to 5, more
// health at each); enemies strike it after the walls; dead, it gives its egg slot back and is gone
// 8 s later. Its record travels between launches in the auto-save set.
#include <string>
#include <string_view>
#include <vector>

#include "Data/DragonData.h"
#include "Items/Item.h"
#include "engine/autosave.h"
#include "engine/math.h"
#include "engine/ref.h"
#include "engine/routine.h"

namespace engine {
class Image;
class TextMesh;
}  // namespace engine
class GameManager;
class VFXItemSO;
class Enemy;

class Dragon : public Item, public engine::ISaveState {
  public:
    // Placed dragons stand at this world height, whatever the ground below.
    static constexpr float kPlacedHeight = 2.906f;
    static constexpr float kDeathRemovalSeconds = 8.0f;

    DragonData dragonDate;
    engine::Ref<engine::Transform> vfxTransform;  // child "发射位置": where each shot leaves
    std::vector<std::string> idleAnimationNames{"Idle1", "Idle2", "Idle3", "Idle4",
                                                "Idle5", "Idle6", "Idle7"};
    std::vector<std::string> attackAnimationNames{"Attack1", "Attack2", "Attack3", "Attack4", "Attack5"};
    std::string dieAnimationName = "Die";
    engine::Ref<engine::GameObject> healthImage;  // child "Canvas": heart, experience bar, level label
    engine::Ref<engine::Image> healthImageValue;  // "心/mask": fill = share of health lost
    engine::Ref<engine::ParticleSystem> addHeathFx;
    bool isPickedUp = false;
    engine::Ref<engine::Image> expImage;  // "经验条/value"; its parent is the bar's panel
    engine::Ref<engine::TextMesh> textMesh;
    const VFXItemSO* vfxItemSO = nullptr;  // the current level's shot
    engine::Ref<engine::Transform> cameraTransform;
    engine::Ref<GameManager> gameManager;
    engine::Ref<engine::Animation> matAddHeathAnimation;  // holds "龙加血"
    engine::Ref<engine::Transform> coinReceivePoint;
    engine::RoutineHandle expPanelCloseCoroutine;

    DragonData& DragonDate() { return dragonDate; }
    const DragonData& DragonDate() const { return dragonDate; }
    DataBase* ItemDataBase() override { return &dragonDate; }
    engine::Vector3 CoinReceivePosition() const;

    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void Interaction(engine::GameObject* target) override;
    void PickUp(engine::Transform* target) override;
    void Drop(engine::Transform* target) override;
    void OnSceneCollisionEnter() override;
    void OnITakeDamage(int damage, const std::string& type) override;
    void PlayReleaseAnimation(std::function<void()> onComplete) override;

    // A fresh record from the dragon's asset: placed, at home, level 1.
    void InitData();
    void SetInScene(InScene scene);
    void OnStartDragonPlacing();
    // True when the coins were taken (the caller then spends them).
    bool ReceiveCoinsAndUpgrade(int coinAmount);
    void TriggerAddHealth(int health);
    void TriggerExitHeath();
    int GetNextLevelExp() const;

    // Auto-save state: the record, the carried flag and whether the egg slot went back.
    std::string_view SaveStateName() const override { return "Dragon"; }
    nlohmann::json SaveState() const override;
    void LoadState(const nlohmann::json& state) override;

    bool AttackRunning() const { return attackCoroutine.IsRunning(); }
    // The level label: rarity, name, level and "级" ("普通小火龙1级").
    std::string LevelLabel() const;

  private:
    engine::RoutineHandle attackCoroutine;
    bool eggSlotReturned = false;  // saved, so a reload never gives the slot back twice

    engine::Routine EnableChain();
    engine::Routine RefreshDisplay();
    engine::Routine SetUp();
    engine::Routine DeadDragonCheck();
    engine::Routine AttackRoutine();
    engine::Routine AttackAnimation();
    engine::Routine CloseExpPanel(float delay);

    void StartAttack();
    void UpgradeLevelEvent();
    void RefreshHeart();
    void LookAtCamera();
    void PlaceAtHomeHeight();
    void CrossFadeRandom(const std::vector<std::string>& states);
    Enemy* NearestLivingEnemy() const;
    void FaceTowards(engine::Vector3 point);
    void SpawnShot();
    void ScheduleExpPanelClose();
    void ShowExpPanel(bool show);
    void ReturnEggSlot();
    void RemoveAfterDeath();
    static void PlaySound(const std::string& name);
};
