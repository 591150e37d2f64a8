#pragma once
// The soul a dead night enemy leaves: flung out sideways, it hangs for a second, then flies into the
// player, where it is worth one coin, and goes back to the effect pool.
#include <memory>

#include "engine/object.h"
#include "engine/pool.h"
#include "engine/ref.h"
#include "engine/routine.h"
#include "engine/tween.h"

namespace engine {
class Rigidbody;
}
class SimpleActor;

class Soul : public engine::Component {
  public:
    using GameObjectPool = engine::ObjectPool<engine::GameObject>;

    engine::Ref<engine::Transform> playerTransform;
    float minExplosionForce = 3.0f;
    float maxExplosionForce = 8.0f;
    float upwardForce = 2.0f;
    float attractDelay = 1.0f;
    float attractDuration = 0.5f;
    engine::Ease attractEase = engine::Ease::InQuad;
    engine::Ref<engine::Rigidbody> rb;
    std::weak_ptr<GameObjectPool> soulPool;  // set by the effect pool
    engine::RoutineHandle lifetimeCoroutine;
    engine::TweenRef attractTween;
    engine::Ref<SimpleActor> simpleActor;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

  private:
    void Fling();
    engine::Routine Lifetime();
    void OnArrived();
    void Recycle();
    void ZeroVelocities();
};
