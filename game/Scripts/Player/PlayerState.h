#pragma once
// The girl's hunger: a clock takes 1 every 5 s of game time (2 during a battle); at 0 she starves
// and the home's starvation drain runs until she eats again. Also the hunger bar's event, the belly
// that grows with hunger, and an arrow that always points towards the home stump.
#include "Events/Delegate.h"
#include "Events/StartStopBattle.h"
#include "engine/object.h"
#include "engine/ref.h"
#include "engine/routine.h"

namespace engine {
class Animation;
}
class HomeItem;
class PlayerScriptableObject;
class SimpleActor;

class PlayerState : public engine::Component {
  public:
    // Sets the player actor's frozen flag from its argument; nothing raises it.
    static inline Delegate<bool> OnPlayerDead;
    static void ResetStatics() { OnPlayerDead.Clear(); }

    static constexpr float kArrowInterval = 0.5f;

    engine::Ref<SimpleActor> simpleActor;
    PlayerScriptableObject* playerData = nullptr;      // the actor's; assets live for the process
    engine::Ref<engine::Animation> hitAnimImageColor;  // not used
    // Hunger's fall at each tick of the clock: the day's rate, and the battle's from its start to
    // its end; `hungerDecreaseAmount` is the one in force.
    int dayHungerDecreaseAmount = 1;
    int battleHungerDecreaseAmount = 2;
    int hungerDecreaseAmount = dayHungerDecreaseAmount;
    float hungerUpdateInterval = 5.0f;
    engine::RoutineHandle hungerCoroutine;
    bool isHungerOver = false;
    engine::Ref<engine::Transform> goHomeDirection;
    engine::Ref<HomeItem> homeItem;
    engine::Ref<engine::Transform> Belly;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    // Eating: hunger rises (up to the maximum); a starving girl stops the home's drain.
    void AddHunger(int amount);
    // Clears the starving flag and stops the home's starvation drain, whatever the hunger.
    void ResetHungerState();
    // Stops the hunger clock and everything on the home; called at the end of the cycle.
    void StopAll();
    void OnBattleStart(StartStopBattle battle);

    void StartHungerDecreaseCoroutine();
    void StopHungerDecreaseCoroutine();
    void OnHungerOver();
    void UpdateHungerUI();
    void UpdateBellySize();

  private:
    engine::Routine HungerDecreaseCoroutine();
    engine::Routine GoHomeCoroutine();
};
