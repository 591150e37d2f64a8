/*
 * Turns particles into coins along two paths: a timed distance check in Update and the collision
 * callback. Both read the particles into the shared particlesArray, mark a collected one by
 * zeroing its remaining lifetime, write the array back and end in Collected. OnEnable sizes that
 * buffer and OnDisable frees it. The release can be asked for by an empty spray or by the timer,
 * and isReleased lets one request through per showing.
 */
#include "Items/GoldParticle.h"

#include <limits>

#include "Player/SimpleActor.h"
#include "Pool/VfxFxPool.h"
#include "Tools/DelayUtils.h"
#include "engine/log.h"
#include "engine/time.h"

using namespace engine;

void GoldParticle::Awake() {
    simpleActor = SimpleActor::Instance;
}

void GoldParticle::OnEnable() {
    isReleased = false;
    updateTimer = 0.0f;
    // Squared once here so that the particle loop needs no square roots: 5 becomes 25, 0.5 becomes
    // 0.25. A distance changed while shown counts from the next enable.
    attractionDistanceSqr = attractionDistance * attractionDistance;
    autoCollectDistanceSqr = autoCollectDistance * autoCollectDistance;
    if (!playerTransform)
        if (GameObject* player = GameObject::FindWithTag(PlayerTag)) playerTransform = player->transform();
    ParticleSystem* ps = particleSystemItem.Get();
    if (ps) ps->Clear();
    // A task left from an earlier showing would release this one too soon.
    DelayUtils::Cancel(delayedReleaseTaskId);
    delayedReleaseTaskId = DelayUtils::Delay(
        kReleaseAfterSeconds,
        [this] {
            // Forgotten first, so that a later cancel does not name a task that has already run.
            delayedReleaseTaskId = -1;
            if (gameObject()->activeInHierarchy() && !isReleased) Release();
        },
        this);
    size_t capacity = ps ? static_cast<size_t>(std::max(ps->main.maxParticles, 0)) : 0;
    collisionEvents.reserve(capacity);
    particlesArray.assign(capacity, Particle{});
    isLocalSpace = ps && ps->main.simulationSpace == ParticleSimulationSpace::Local;
}

void GoldParticle::OnDisable() {
    DelayUtils::Cancel(delayedReleaseTaskId);
    delayedReleaseTaskId = -1;
    if (ParticleSystem* ps = particleSystemItem.Get()) ps->Stop(ParticleStopBehavior::StopEmittingAndClear);
    collisionEvents.clear();
    particlesArray.clear();
    particlesArray.shrink_to_fit();
    updateTimer = 0.0f;
}

void GoldParticle::SpawnGoldParticles(Vector3 position, int count) {
    transform()->SetPosition(position);
    if (ParticleSystem* ps = particleSystemItem.Get()) {
        ps->Clear();
        ps->Emit(count);
    }
}

Vector3 GoldParticle::ToWorld(Vector3 p) const {
    return isLocalSpace ? particleSystemItem->transform()->TransformPoint(p) : p;
}

void GoldParticle::Update() {
    if (!enableAutoAttraction || !playerTransform || !particleSystemItem) return;
    updateTimer += Time::deltaTime;
    if (updateTimer < updateInterval) return;
    // The excess is dropped: with an interval of 0.05 and frames of 0.02 s, the pass runs every
    // third frame, at 0.06.
    updateTimer = 0.0f;
    AttractParticles();
}

void GoldParticle::AttractParticles() {
    ParticleSystem* ps = particleSystemItem.Get();
    int n = ps->GetParticles(particlesArray);
    Vector3 player = playerTransform->position();
    int collected = 0, left = 0;
    bool changed = false;
    for (int i = 0; i < n; ++i) {
        Particle& p = particlesArray[static_cast<size_t>(i)];
        // Already collected or expired; counting it again would pay twice.
        if (p.remainingLifetime <= 0.0f) continue;
        Vector3 offset = player - ToWorld(p.position);
        float d2 = offset.sqrMagnitude();
        if (d2 <= autoCollectDistanceSqr) {
            p.remainingLifetime = 0.0f;
            ++collected;
            changed = true;
            continue;
        }
        ++left;
        if (d2 <= attractionDistanceSqr) {
            Vector3 velocity = offset.normalized() * attractionSpeed;
            // Particle velocities are kept in the simulation space, so the world direction is
            // turned into local space when needed.
            p.velocity = isLocalSpace ? ps->transform()->InverseTransformDirection(velocity) : velocity;
            changed = true;
        }
    }
    // Written back before Collected, which may release the spray and lead to the buffer being
    // cleared.
    if (changed) ps->SetParticles(particlesArray, n);
    if (collected > 0) Collected(collected, left);
}

void GoldParticle::OnParticleCollision(GameObject& other) {
    ParticleSystem* ps = particleSystemItem.Get();
    if (!ps || !other.CompareTag(PlayerTag)) return;
    // The cap bounds the work, since each contact searches through the particles.
    int events = std::min(ps->GetCollisionEvents(other, collisionEvents), maxCollisionsPerFrame);
    int n = ps->GetParticles(particlesArray);
    int killed = 0;
    for (int e = 0; e < events; ++e) {
        Vector3 contact = collisionEvents[static_cast<size_t>(e)].intersection;
        int nearest = -1;
        float best = std::numeric_limits<float>::max();
        for (int i = 0; i < n; ++i) {
            const Particle& p = particlesArray[static_cast<size_t>(i)];
            // Skips particles claimed by an earlier contact, so two contacts at one spot take two
            // different particles.
            if (p.remainingLifetime <= 0.0f) continue;
            float d2 = (ToWorld(p.position) - contact).sqrMagnitude();
            if (d2 < best) {
                best = d2;
                nearest = i;
            }
        }
        // Compared as squares: a particle 1.5 units off gives 2.25 and counts, one 2 units off
        // gives 4 and does not.
        if (nearest >= 0 && best < CollisionTolerance) {
            particlesArray[static_cast<size_t>(nearest)].remainingLifetime = 0.0f;
            ++killed;
        }
    }
    if (killed == 0) return;
    ps->SetParticles(particlesArray, n);
    int left = 0;
    for (int i = 0; i < n; ++i)
        left += particlesArray[static_cast<size_t>(i)].remainingLifetime > 0.0f ? 1 : 0;
    Collected(killed, left);
}

void GoldParticle::Collected(int count, int left) {
    if (SimpleActor* actor = simpleActor.Get()) actor->AddCurrentCoin(count);
    if (autoDestroyWhenEmpty && left == 0) Release();
}

void GoldParticle::Release() {
    if (isReleased) return;
    isReleased = true;
    if (VfxFxPool* pool = VfxFxPool::Instance.Get()) {
        pool->ReleaseExplosion(gameObject());
        return;
    }
    Log::Warning("[GoldParticle] VfxFxPool.Instance 为空，直接销毁");
    Destroy(gameObject());
}
