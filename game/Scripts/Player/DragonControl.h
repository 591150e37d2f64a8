#pragma once
// Places an observed dragon (which places itself only at home, once).
#include "engine/object.h"

class DragonControl : public engine::Component {
  public:
    void OnDragonPlacing(engine::GameObject* dragon);
};
