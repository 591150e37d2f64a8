#pragma once
// The one component that damages enemies on contact: every damaging shot (the dragons' and the orb's)
// carries it. Handed out by the effect pool, it flies straight along its own forward for
// `moveDistance` at `speed` and goes back to its pool; the first enemy it touches takes `damage`, the
// shot stops there, plays its hit effect and goes back a second later, harming nothing more.
#include <memory>

#include "engine/object.h"
#include "engine/pool.h"
#include "engine/ref.h"
#include "engine/routine.h"

namespace engine {
class Collider;
class ParticleSystem;
}  // namespace engine

class Dragon_ProjectileMover : public engine::Component {
  public:
    using GameObjectPool = engine::ObjectPool<engine::GameObject>;
    static constexpr float kReleaseAfterHit = 1.0f;

    std::weak_ptr<GameObjectPool> Pool;  // set by the effect pool that made the shot
    float speed = 15.0f;
    engine::Ref<engine::ParticleSystem> hitPS;
    engine::Ref<engine::GameObject> bullet;  // the visible projectile
    float moveDistance = 20.0f;
    engine::Ref<engine::Transform> myTransform;
    int damage = 10;  // the effect pool overwrites it with its own
    bool isReturningToPool = false;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnTriggerEnter(engine::Collider& other) override;

    void SetDamage(int value) { damage = value; }
    void ReturnToPool();
    bool HasHit() const { return hasHit; }

  private:
    bool hasHit = false;  // a shot damages only until its first hit
    float travelled = 0.0f;

    void StartFlight();
    engine::Routine ReleaseAfterHit();
    void ReleaseNow();
};
