#pragma once
// Stub: the arc of coins that flies from the player to a fed dragon. Only the member the player actor
// calls so far; its owner fills it in.
#include <functional>

#include "engine/object.h"

class CoinTransferManager : public engine::Component {
  public:
    // Flies `coinCount` coins to the target; does nothing yet: no coin flies and neither action runs.
    void StartTransfer(engine::Transform* /*target*/, int /*coinCount*/, std::function<void()> /*onEachCoin*/,
                       std::function<void()> /*onAllComplete*/) {}
};
