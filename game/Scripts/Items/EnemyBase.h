#pragma once
// Base of damageable scenery with hearts (the fruit trees): blows take hearts away, and when they
// are gone the object is dead until its kind brings it back.
#include <memory>
#include <string>

#include "InterFace/IItemTakeDamage.h"
#include "engine/object.h"
#include "engine/pool.h"
#include "engine/ref.h"

namespace engine {
class Animator;
class Animation;
class ParticleSystem;
}  // namespace engine

class EnemyBase : public engine::Component, public IItemTakeDamage {
  public:
    using GameObjectPool = engine::ObjectPool<engine::GameObject>;

    // A pool the object could go back to; scenery that stays in place leaves it empty.
    std::weak_ptr<GameObjectPool> Pool;
    int minHearts = 3;  // both ends of the range included
    int maxHearts = 8;
    int currentHearts = 0;
    engine::Ref<engine::Animator> animator;
    engine::Ref<engine::Animation> anim;
    engine::Ref<engine::ParticleSystem> particlSystem;

    bool IsDead() const { return isDead; }
    bool OnDeath() override { return isDead; }

    void Awake() override;
    void Start() override {}
    // Alive again with a fresh number of hearts.
    virtual void OnInit();
    virtual void PlayHitParticle();
    // The kind of blow is not looked at: the player's swing counts like any other.
    void OnITakeDamage(int damage, const std::string& type) override;
    virtual void OnHit() = 0;
    virtual void Die() = 0;
    virtual void PlayAnimation(const std::string& animationName) = 0;
    virtual void InitAnimationType() = 0;
    virtual void InitAnimatorType() = 0;

  protected:
    bool isDead = false;
    int RandomHearts() const;
};
