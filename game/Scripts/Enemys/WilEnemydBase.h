#pragma once
// Stub: the base of the wild catchers. Only the members the catcher spawner and the grabbing volume
// call so far; its owner fills it in.
#include "InterFace/ITriggerInteraction.h"
#include "engine/math.h"
#include "engine/object.h"

class WilEnemydBase : public engine::Component, public ITriggerInteraction {
  public:
    // Told by the grabbing volume; does nothing yet: catching comes with the catchers.
    void OnEnterExitTTrigger(bool /*obj*/) override {}
    // The spawn point handed over after activation; does nothing yet: each catcher will place itself.
    virtual void SetMyPointPosition(engine::Vector3 /*position*/) {}
};
