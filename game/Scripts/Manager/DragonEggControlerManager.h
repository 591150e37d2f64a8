#pragma once
// Stub: the dragon egg generator. Only the members the dig hit calls so far; its owner fills it in.
#include "engine/math.h"
#include "engine/object.h"
#include "engine/ref.h"

class DragonEggControlerManager : public engine::Component {
  public:
    static inline engine::Ref<DragonEggControlerManager> Instance;
    // Whether the egg limit is reached; does nothing yet: no egg is counted, so never.
    bool IsMaxEggsGenerated() const { return false; }
    // Counts one broken dig cell at `pos` and returns a freshly thrown egg or none; does nothing yet:
    // always none.
    engine::GameObject* RecordDigNumber(engine::Vector3 /*pos*/) { return nullptr; }
};
