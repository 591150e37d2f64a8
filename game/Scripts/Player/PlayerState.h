#pragma once
// The player's hunger component. Its behaviour comes with the eating issue; this is the member the clock
// calls.
#include "engine/object.h"

class PlayerState : public engine::Component {
  public:
    // Stops the hunger clock and everything on the home; called at the end of the cycle.
    void StopAll() {}
    // Clears the starving flag and stops the home's starvation drain.
    void ResetHungerState() {}
};
