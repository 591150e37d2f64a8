#pragma once
// The player's attack component. Its behaviour comes with the attack issue; this is the member the clock
// calls.
#include "engine/object.h"

class PlayerAttackState : public engine::Component {
  public:
    // Shows or hides the loudspeaker prop, hidden again 6 s later either way.
    void SetLabaActive(bool /*request*/) {}
};
