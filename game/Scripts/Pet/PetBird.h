#pragma once
// The pet bird: a carryable item that a struck fruit tree sometimes drops. Lying in the wild it sinks
// away like any wild item; put down at home it comes alive: it walks about the home area between
// pauses, in the night battle it flies at the enemies its detection volume reports and pecks them,
// and after 480 s of game time spent at home it says goodbye and flies away for good.
#include <functional>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string_view>
#include <vector>

#include "Data/PetBirdData.h"
#include "Events/StartStopBattle.h"
#include "Items/Item.h"
#include "engine/autosave.h"
#include "engine/math.h"
#include "engine/ref.h"
#include "engine/routine.h"

class Enemy;
namespace engine {
class NavMeshAgent;
}

class PetBird : public Item, public engine::ISaveState {
  public:
    enum class BirdState { Idle = 0, Patrol = 1, Wait = 2, Battle = 3, Attack = 4 };
    static constexpr float kLifeSeconds = 480.0f;  // game seconds at home before it flies away
    static constexpr float kFarewellRise = 20.0f;
    static constexpr float kFarewellSeconds = 4.0f;
    static constexpr float kReleaseRise = 20.0f;
    static constexpr float kReleaseSeconds = 5.0f;
    static constexpr float kRemoveDelay = 0.3f;
    static constexpr const char* kFarewellText = "我的小鸟飞走了";
    static constexpr const char* kDamageType = "鸟";
    static constexpr float kArrivalSlack = 0.01f;

    engine::Ref<engine::GameObject> trgGo;  // the detection volume, on only during a battle
    std::unique_ptr<PetBirdData> currentPetBirdData;
    std::vector<engine::Ref<Enemy>> getEnemysList;  // enemies inside the detection volume
    engine::Ref<engine::NavMeshAgent> navMeshAgent;
    float patrolRadius = 25.0f;
    float waitTimeMin = 3.0f;
    float waitTimeMax = 5.0f;
    float attackRange = 3.5f;
    float attackInterval = 1.5f;  // drawn again on every enable
    float minattackInterval = 2.0f;
    float maxattackInterval = 5.0f;
    int attackDamage = 5;
    float searchInterval = 1.0f;
    float currentLifeTimer = 0.0f;  // whole game seconds spent alive at home, over every stay
    engine::RoutineHandle lifeTimerCoroutine;
    engine::Vector3 homePosition{};  // centre of the patrol circle: the home at the origin
    bool isPickedUp = false;
    bool isInBattle = false;
    engine::Ref<Enemy> currentTarget;
    engine::Ref<engine::Transform> myTrans;
    BirdState currentState = BirdState::Idle;
    float searchWait = 1.0f;       // from searchInterval
    float attackWait = 1.5f;       // from attackInterval, on every enable
    float attackDelayWait = 0.8f;  // wind-up before a strike lands
    engine::RoutineHandle bridAiModeCoroutine;

    DataBase* ItemDataBase() override;
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void PlayReleaseAnimation(std::function<void()> onComplete) override;
    void Interaction(engine::GameObject* target) override;
    void PickUp(engine::Transform* target) override;
    void Drop(engine::Transform* target) override;

    void StartTheBattle(StartStopBattle battle);
    void AddEnemyToList(Enemy* enemy);
    void RemoveEnemyFromList(Enemy* enemy);
    // A fresh record from the bird's asset (the food pool calls it for every drop).
    void CreatePetBirdData();

    // The auto-save set keeps the time spent at home and the record; a bird restored at home
    // comes alive again at once.
    std::string_view SaveStateName() const override { return "PetBird"; }
    nlohmann::json SaveState() const override;
    void LoadState(const nlohmann::json& state) override;

    bool AtHome() const;
    static const char* StateName(BirdState state);
    // Every bird of the scene, for the state dump.
    static nlohmann::json DumpAll();

  private:
    engine::Routine LifeTimerCoroutine();
    engine::Routine HomeCollisionCoroutine();
    engine::Routine StartAiMode();
    engine::Routine PatrolMode();
    engine::Routine WaitMode();
    engine::Routine BattleMode();
    engine::Routine AttackMode();

    // Alive at home: walking on the navigation mesh, with the life timer and the AI running.
    void ComeAlive();
    void RestartLifeTimer();
    void RestartAi();
    void TurnModel();
    bool AgentUsable() const;
    bool Arrived() const;
    void StopAgent();
    // The agent on and on the mesh: the bird is put on the walkable point below it.
    void EnableAgent();
    // Drops listed enemies that are gone, dead or inactive.
    void CleanList();
    Enemy* ClosestEnemy() const;
    static bool Fightable(Enemy* enemy);

    bool enableRan_ = false;       // between the enable and disable steps
    bool restoredAtHome_ = false;  // restored living at home before its enable step
};
