#pragma once
// The carried-item stack on the player; does nothing yet: she carries nothing. This is the member the
// player actor calls.
#include "engine/object.h"

class InventroyControl : public engine::Component {
  public:
    // The put-down command of the button "放下".
    void OnDropItem() {}
};
