#pragma once
// The player's hunger component; does nothing yet: she never grows hungry and the home never starves.
// These are the members the clock, the game manager and the player actor use.
#include "Events/Delegate.h"
#include "engine/object.h"

class PlayerState : public engine::Component {
  public:
    // Sets the player actor's frozen flag from its argument; nothing raises it.
    static inline Delegate<bool> OnPlayerDead;
    static void ResetStatics() { OnPlayerDead.Clear(); }

    void StopAll() {}
    void ResetHungerState() {}
};
