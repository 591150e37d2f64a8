#pragma once
// The carried-item stack on the player. Its behaviour comes with the carried-items issue; this is the
// member the player actor calls.
#include "engine/object.h"

class InventroyControl : public engine::Component {
  public:
    // The put-down command of the button "放下"; does nothing yet: carrying comes later.
    void OnDropItem() {}
};
