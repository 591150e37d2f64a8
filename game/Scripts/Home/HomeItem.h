/*
 * Joins two roles in one component: something the player can touch and something enemies can
 * damage. Other code reaches it through Instance, and the coroutine handles stay private, with
 * only the drain and the defeat open to a running check.
 */
#pragma once
// The home, the tree stump: its health and maximum (both saved), enemy blows, the starvation drain,
// the defeat when the health reaches 0, and the go-home button that leads into the home interior.
#include <string>

#include "InterFace/ICollisionInteraction.h"
#include "InterFace/IItemTakeDamage.h"
#include "engine/object.h"
#include "engine/ref.h"
#include "engine/routine.h"

namespace engine {
class Animation;
}
class PlayerStatePanel;

class HomeItem : public engine::Component, public ICollisionInteraction, public IItemTakeDamage {
  public:
    // Set in Awake, so if several homes wake, the last one is the one found here. Test it before
    // use.
    static inline engine::Ref<HomeItem> Instance;
    static constexpr const char* homeKey = "HomeHealth";
    static constexpr const char* homeMaxHealthKey = "homeMaxHealth";
    // AddPropertyHomeHealth refuses to raise the maximum once it has reached this value.
    static constexpr int kMaxHealthCap = 200;

    engine::Ref<engine::Animation> anim;
    int currentHealth = 0;
    // The starting maximum; Start replaces it when an upgraded one has been saved.
    int maxHealth = 50;
    engine::Ref<engine::GameObject> homeBtnGo;
    engine::Ref<PlayerStatePanel> playerStatePanel;
    engine::Ref<engine::Animation> hitColorRedAnim;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    // The type argument is ignored: blows of every type take the same path.
    void OnITakeDamage(int damage, const std::string& type) override;
    bool OnDeath() override { return currentHealth <= 0; }
    void OnSceneCollisionEnter() override;

    void StartHomeHealthDecreaseCoroutine();
    void StopHomeHealthDecreaseCoroutine();
    void ResetHealthDecreaseState() { StopHomeHealthDecreaseCoroutine(); }
    // Also disables the component, and ends a defeat in progress.
    void StopAll();
    bool AddPropertyHomeHealth();
    void AddPropertyHomeHealthFull();
    void OnGoHomeBtn();

    bool DrainRunning() const { return homeHealthDecreaseCoroutine.IsRunning(); }
    bool DefeatUnderWay() const { return defeatCoroutine.IsRunning(); }

  private:
    engine::RoutineHandle hideCoroutine;
    engine::RoutineHandle homeHealthDecreaseCoroutine;
    // While this runs, further blows still lower the health but start no second defeat.
    engine::RoutineHandle defeatCoroutine;

    engine::Routine HomeHealthDecrease();
    engine::Routine HideHomeButton();
    engine::Routine GoHome();
    void StartDefeat();
    void UpdateBar(int current);
    static void SaveHealth(int value);
};
