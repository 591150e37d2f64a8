/*
 * A single coroutine reuses one coin object for the whole transfer: it plays an arc, waits until
 * the coin lands, pauses and plays the next. isTransferring and transferCoroutine are cleared on
 * each way out, including StopTransfer.
 */
#include "Items/CoinTransferManager.h"

#include <memory>

#include "Items/SportCoin.h"
#include "engine/log.h"

using namespace engine;

void CoinTransferManager::StartTransfer(Vector3 target, int coinCount, std::function<void()> onEachCoin,
                                        std::function<void()> onAllComplete) {
    StopTransfer();
    transferCoroutine = StartCoroutine(
        TransferCoinsRoutine(target, coinCount, std::move(onEachCoin), std::move(onAllComplete)));
}

void CoinTransferManager::StartTransfer(Transform* target, int coinCount, std::function<void()> onEachCoin,
                                        std::function<void()> onAllComplete) {
    if (!target) {
        Log::Warning("[CoinTransferManager] 目标为空，无法输送金币");
        return;
    }
    StartTransfer(target->position(), coinCount, std::move(onEachCoin), std::move(onAllComplete));
}

// Stopping ends the routine before its last step, so onAllComplete is not called for a transfer
// that is cut short.
void CoinTransferManager::StopTransfer() {
    if (transferCoroutine) StopCoroutine(transferCoroutine);
    transferCoroutine = {};
    if (SportCoin* coin = sportCoin.Get()) coin->StopAnimation();
    isTransferring = false;
}

Routine CoinTransferManager::TransferCoinsRoutine(Vector3 target, int coinCount,
                                                  std::function<void()> onEachCoin,
                                                  std::function<void()> onAllComplete) {
    isTransferring = true;
    if (!sportCoin) {
        Log::Error("[CoinTransferManager] sportCoin 未设置！");
        isTransferring = false;
        co_return;
    }
    for (int i = 0; i < coinCount; ++i) {
        // Read again for each coin, so the arcs follow a walking player while the target stays
        // fixed.
        Vector3 start = (playerCoinSpawnPoint ? playerCoinSpawnPoint.Get() : transform())->position();
        // Shared with the coin's callback, which may outlive this routine if it is stopped.
        auto landed = std::make_shared<bool>(false);
        sportCoin->PlayJumpAnimation(start, target, [landed, onEachCoin] {
            *landed = true;
            if (onEachCoin) onEachCoin();
        });
        Ref<SportCoin> coin = sportCoin;
        // A named awaiter: g++ 12 destroys a capturing lambda made inside a co_await expression twice.
        WaitUntil untilLanded([landed, coin] { return *landed || !coin; });
        co_await untilLanded;
        if (!*landed) {  // the coin object is gone: the transfer cannot go on
            transferCoroutine = {};
            isTransferring = false;
            co_return;
        }
        // Pauses between coins only: three coins make two pauses, 0.2 seconds at the default
        // delay.
        if (i < coinCount - 1) co_await WaitForSeconds(delayBetweenCoins);
    }
    // Cleared before the callback, so a callback that starts the next transfer neither stops this
    // routine nor has its new state overwritten. A count of zero skips the loop and comes straight
    // here.
    transferCoroutine = {};
    isTransferring = false;
    if (onAllComplete) onAllComplete();
}
