#pragma once
// The carryable item base. Its behaviour comes with the item issue; this is the member the bulldozer calls.
#include "engine/object.h"

class Item : public engine::Component {
  public:
    // Hides the item's separate visual child.
    virtual void SetNoMeshRender() {}
};
