/*
 * Plays one soul's life each time its object is enabled, which is what lets a pooled soul be used
 * again. OnEnable flings the body and starts the Lifetime routine, which freezes it after a delay
 * and hands it to a tween; the tween's end pays the coin and recycles the object. OnDisable undoes
 * all of this.
 */
#include "Items/Soul.h"

#include <cmath>

#include "Events/GameEvents.h"
#include "Player/SimpleActor.h"
#include "engine/physics.h"
#include "engine/random.h"

using namespace engine;

void Soul::Awake() {
    simpleActor = SimpleActor::Instance;
    if (simpleActor) playerTransform = simpleActor->transform();
}

void Soul::OnEnable() {
    Fling();
    if (lifetimeCoroutine) StopCoroutine(lifetimeCoroutine);
    lifetimeCoroutine = StartCoroutine(Lifetime());
}

void Soul::OnDisable() {
    if (lifetimeCoroutine) StopCoroutine(lifetimeCoroutine);
    lifetimeCoroutine = {};
    if (attractTween.IsActive()) attractTween.Kill();
    // Ready for the next fling: a reused soul never keeps the last flight's frozen body.
    if (Rigidbody* body = rb.Get()) {
        body->isKinematic = false;
        ZeroVelocities();
    }
}

void Soul::ZeroVelocities() {
    if (Rigidbody* body = rb.Get()) body->velocity = body->angularVelocity = Vector3::zero();
}

void Soul::Fling() {
    Rigidbody* body = rb.Get();
    if (!body) return;
    ZeroVelocities();
    float angle = Random::Range(0.0f, 360.0f) * Mathf::Deg2Rad;
    // A flat unit direction: 90 degrees gives (0, 0, 1), and with strength 5 and upwardForce 2 the
    // impulse is (0, 2, 5).
    Vector3 direction{std::cos(angle), 0.0f, std::sin(angle)};
    float strength = Random::Range(minExplosionForce, maxExplosionForce);
    body->AddForce(direction * strength + Vector3::up() * upwardForce, ForceMode::Impulse);
}

Routine Soul::Lifetime() {
    co_await WaitForSeconds(attractDelay);
    if (Rigidbody* body = rb.Get()) {
        ZeroVelocities();
        // A kinematic body ignores gravity and forces, so physics does not pull against the tween
        // that moves the transform.
        body->isKinematic = true;
    }
    if (!playerTransform) {
        Recycle();
        co_return;
    }
    // Where the player stands now: the flight does not chase her.
    attractTween = DOMove(transform(), playerTransform->position(), attractDuration)
                       .SetEase(attractEase)
                       .OnComplete([this] { OnArrived(); });
}

void Soul::OnArrived() {
    if (SimpleActor* actor = simpleActor.Get()) actor->AddCurrentCoin(1);
    Recycle();
    GameEvents::OnPlayerEffectEvent.Invoke("吸收");
}

void Soul::Recycle() {
    // The soul holds its pool weakly; if the pool has gone, the object is destroyed instead.
    if (auto pool = soulPool.lock())
        pool->Release(gameObject());
    else
        Destroy(gameObject());
}
