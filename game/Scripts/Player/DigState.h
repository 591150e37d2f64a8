#pragma once
// The dig hit on the player: one strike on the dig cell under her, raised by the dig animation. A
// broken cell yields a dragon egg when the egg generator throws one, else an earth block of the
// cell's level from the dig-block pool.
#include <string>

#include "engine/math.h"
#include "engine/object.h"
#include "engine/ref.h"

namespace engine {
class ParticleSystem;
}
class DigManager;
class SimpleActor;

class DigState : public engine::Component {
  public:
    int homeLayer = 0;  // mask of the layer "Home", set when created
    int digLayer = 0;   // mask of the layer "Dig", set when created
    float raycastDistance = 10.0f;
    bool showDebugRay = true;  // editor drawing only
    engine::Ref<engine::ParticleSystem> digPS;
    engine::Ref<SimpleActor> simpleActor;
    engine::Ref<engine::Transform> digRayPosition;
    engine::Ref<DigManager> digManager;

    void Awake() override;

    void OnDigPlayAnimation();
    void StartDigRaycastAnimEvent();
    bool IsCurrentBlockAvailable(engine::Vector3 hitPoint);

  private:
    void YieldBlock(engine::Vector3 hitPoint);
    static void ShowTipOnce(const char* key, const char* flag);
};
