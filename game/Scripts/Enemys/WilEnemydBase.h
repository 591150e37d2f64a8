#pragma once
// Base of the wild catchers: inactive under the catcher spawner's root until the spawner sends one,
// a catcher places itself at the spawn point and leaves again after `countTime` seconds unless its
// grabbing volume has caught the player. Caught, it stops the spawner and its kind takes her away to
// its capture scene; when she leaves the volume the spawner starts again.
#include <nlohmann/json_fwd.hpp>

#include "InterFace/ITriggerInteraction.h"
#include "engine/math.h"
#include "engine/object.h"
#include "engine/ref.h"
#include "engine/routine.h"

class EnemyWildManager;

class WilEnemydBase : public engine::Component, public ITriggerInteraction {
  public:
    static constexpr float kCheckInterval = 0.5f;  // seconds of game time between countdown checks
    static constexpr const char* kCaughtText = "我被捕获了";
    static constexpr float kFlyAwayHeight = 20.0f;

    engine::Ref<EnemyWildManager> enemyWildManager;  // on the root of the catcher's hierarchy
    bool isCaptured = false;
    engine::RoutineHandle countTimeCoroutine;
    float countTime = 5.0f;  // lifetime in seconds of game time

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    // Told by the grabbing volume: true when the player is caught, false when she leaves it.
    void OnEnterExitTTrigger(bool obj) override;
    virtual void Init() = 0;
    // The spawn point handed over after activation: each kind places itself from it.
    virtual void SetMyPointPosition(engine::Vector3 position) = 0;
    virtual void OnTriggerInteraction(bool obj) = 0;
    virtual void OnTimeOut() = 0;
    void GetMyPointPosition(engine::Vector3 position) { SetMyPointPosition(position); }
    // She is out of the wild: a catcher out for her leaves at once, as at its time-out; one that
    // holds her, one already leaving and one waiting unsent are left as they are.
    void CallOff();

    // Every catcher of the scene, waiting ones included, for the state dump.
    static nlohmann::json DumpAll();

  protected:
    // The change to the kind's capture scene, after the usual 2-s wait, with "我被捕获了" when
    // `announce`.
    static void GoToCaptureScene(const char* sceneName, bool announce);
    // Freezes the player: hung at `at` (local zero, no turn), or left where she is when `inPlace`.
    static void FreezePlayer(engine::Transform* at, bool inPlace);
    // The time-out of the flying kinds: up to world height 20 over `seconds`, then parked at
    // `parkHeight` (same x, z) and waiting inactive again.
    void FlyAway(float seconds, float parkHeight);
    // How the kind leaves when called off: as at its time-out.
    virtual void Leave() { OnTimeOut(); }

  private:
    engine::Routine CountTime();

    bool leaving = false;  // on its way up and out since its time-out or its call-off
};
