#pragma once
// A coin particle spray that drifts to the player and pays one coin per particle collected, by
// coming close or by hitting her. Empty, or 30 s after it was shown, it goes back to the effect pool.
#include <memory>
#include <string_view>
#include <vector>

#include "engine/math.h"
#include "engine/object.h"
#include "engine/particles.h"
#include "engine/pool.h"
#include "engine/ref.h"

class SimpleActor;

class GoldParticle : public engine::Component {
  public:
    using GameObjectPool = engine::ObjectPool<engine::GameObject>;

    static constexpr std::string_view PlayerTag = "Player";
    static constexpr float CollisionTolerance = 4.0f;  // squared: 2 units
    static constexpr float kReleaseAfterSeconds = 30.0f;

    engine::Ref<SimpleActor> simpleActor;
    std::weak_ptr<GameObjectPool>
        enemyPool;  // set by the effect pool; release goes through the pool's lookup
    int maxCollisionsPerFrame = 50;
    bool autoDestroyWhenEmpty = true;
    bool enableAutoAttraction = true;
    float attractionDistance = 5.0f;
    float attractionSpeed = 10.0f;
    float autoCollectDistance = 0.5f;
    float updateInterval = 0.05f;
    engine::Ref<engine::ParticleSystem> particleSystemItem;

    void Awake() override;
    void OnEnable() override;
    void Update() override;
    void OnDisable() override;
    void OnParticleCollision(engine::GameObject& other) override;

    // Moves there, clears the spray and emits `count` new particles.
    void SpawnGoldParticles(engine::Vector3 position, int count);

  private:
    std::vector<engine::ParticleCollisionEvent> collisionEvents;
    std::vector<engine::Particle> particlesArray;
    bool isLocalSpace = false;
    bool isReleased = false;
    engine::Ref<engine::Transform> playerTransform;
    float updateTimer = 0.0f;
    float attractionDistanceSqr = 0.0f;
    float autoCollectDistanceSqr = 0.0f;
    int delayedReleaseTaskId = -1;

    void AttractParticles();
    // Pays the collected particles and releases the spray once none is left.
    void Collected(int count, int left);
    void Release();
    engine::Vector3 ToWorld(engine::Vector3 p) const;
};
