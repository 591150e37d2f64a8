#pragma once
// The player's attack component; does nothing yet: the swing and the timing bar come later. These
// are the members the clock and the player actor call.
#include "engine/object.h"

class PlayerAttackState : public engine::Component {
  public:
    // Shows or hides the loudspeaker prop, hidden again 6 s later either way.
    void SetLabaActive(bool /*request*/) {}
    // The attack command of the button "攻击1"; does nothing yet: the swing and the timing bar come later.
    void ExecuteAttack() {}
};
