#pragma once
// The coins the player feeds to a dragon: one arc of the flying coin after another, from her coin
// spawn point to the target, with an action per landed coin and one when all have landed. A new
// transfer stops the one that runs.
#include <functional>

#include "engine/math.h"
#include "engine/object.h"
#include "engine/ref.h"
#include "engine/routine.h"

class SportCoin;

class CoinTransferManager : public engine::Component {
  public:
    engine::Ref<SportCoin> sportCoin;
    engine::Ref<engine::Transform> playerCoinSpawnPoint;  // the manager's own position when not set
    float delayBetweenCoins = 0.1f;
    engine::RoutineHandle transferCoroutine;

    bool IsTransferring() const { return isTransferring; }

    void StartTransfer(engine::Vector3 target, int coinCount, std::function<void()> onEachCoin,
                       std::function<void()> onAllComplete);
    // Takes the target's position once, now; a missing target is logged and nothing starts.
    void StartTransfer(engine::Transform* target, int coinCount, std::function<void()> onEachCoin,
                       std::function<void()> onAllComplete);
    void StopTransfer();

  private:
    bool isTransferring = false;
    engine::Routine TransferCoinsRoutine(engine::Vector3 target, int coinCount,
                                         std::function<void()> onEachCoin,
                                         std::function<void()> onAllComplete);
};
