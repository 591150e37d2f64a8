#pragma once
// The player's attack component; does nothing yet: there is no swing, no timing bar and no
// loudspeaker prop. These are the members the clock and the player actor call.
#include "engine/object.h"

class PlayerAttackState : public engine::Component {
  public:
    void SetLabaActive(bool /*request*/) {}
    // The attack command of the button "攻击1".
    void ExecuteAttack() {}
};
