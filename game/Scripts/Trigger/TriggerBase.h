#pragma once
// A wild catcher's grabbing volume: when the player touches it, the game is saved (player data, then
// the auto-save set) and the catcher is told she is caught, one frame apart; when she leaves, it is
// told that too.
#include <vector>

#include "engine/object.h"
#include "engine/ref.h"
#include "engine/routine.h"

class ITriggerInteraction;

class TriggerBase : public engine::Component {
  public:
    engine::Ref<engine::GameObject> rootGo;                // the catcher told of the player
    std::vector<engine::Ref<engine::Collider>> colliders;  // off while she is caught

    void Start() override;
    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;
    void OnDestroy() override;

    ITriggerInteraction* TriggerInteraction() const;

  private:
    engine::Routine CatchRoutine();
    void SetCollidersEnabled(bool on);

    // The component of `rootGo` that answers as ITriggerInteraction, taken before the first frame.
    engine::Ref<engine::Component> triggerInteraction;
};
