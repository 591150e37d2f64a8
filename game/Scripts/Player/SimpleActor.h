#pragma once
// The player actor. Its behaviour comes with the player issue; these are the members the clock's
// ending and developer keys call.
#include "engine/object.h"
#include "engine/ref.h"

class SimpleActor : public engine::Component {
  public:
    static inline engine::Ref<SimpleActor> Instance;
    bool isPlayerDead = false;

    // Hides the actor's visible model (its direct child "Player").
    void SetMyModel() {}
    void AddCurrentCoin(int /*amount*/) {}
    // Takes the speed of the player data asset. Does nothing yet.
    void UpdateMoveSpeed() {}
    // Saves the player data asset under "playerData".
    void SaveItemData() {}
};
