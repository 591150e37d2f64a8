#pragma once
// The player's hunger component; does nothing yet: hunger and eating come later. These are the
// members the clock and the player actor call.
#include "Events/Delegate.h"
#include "engine/object.h"

class PlayerState : public engine::Component {
  public:
    // Sets the player actor's frozen flag from its argument; nothing raises it.
    static inline Delegate<bool> OnPlayerDead;
    static void ResetStatics() { OnPlayerDead.Clear(); }

    // Stops the hunger clock and everything on the home; called at the end of the cycle.
    void StopAll() {}
    // Clears the starving flag and stops the home's starvation drain.
    void ResetHungerState() {}
};
