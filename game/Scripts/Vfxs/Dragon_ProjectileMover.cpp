#include "Vfxs/Dragon_ProjectileMover.h"

#include "InterFace/IItemTakeDamage.h"
#include "engine/particles.h"
#include "engine/physics.h"
#include "engine/time.h"
#include "engine/tween.h"

using namespace engine;

void Dragon_ProjectileMover::Awake() {
    myTransform = transform();
}

void Dragon_ProjectileMover::OnEnable() {
    StopAllCoroutines();
    isReturningToPool = false;
    hasHit = false;
    if (bullet) bullet->SetActive(true);
    StartFlight();
}

// Given back early (by the effect pool, or with its scene), it must not fly on and return itself twice.
void Dragon_ProjectileMover::OnDisable() {
    Tween::Kill(transform());
}

// A value tween carries the flight; each of its updates moves the shot straight ahead (no homing).
// The pool places the shot right after the enable, before the first update.
void Dragon_ProjectileMover::StartFlight() {
    Tween::Kill(transform());
    travelled = 0.0f;
    const float duration = speed > 0.0f ? moveDistance / speed : 0.0f;
    Tween::To([this] { return travelled; }, [this](float v) { travelled = v; }, moveDistance, duration)
        .SetEase(Ease::Linear)
        .SetTarget(transform())
        .OnUpdate(
            [this] { transform()->Translate(transform()->forward() * (speed * Time::deltaTime), true); })
        .OnComplete([this] { ReturnToPool(); });
}

void Dragon_ProjectileMover::OnTriggerEnter(Collider& other) {
    if (isReturningToPool || hasHit || !other.CompareTag("Enemy")) return;
    hasHit = true;
    if (auto* target = other.gameObject()->GetComponent<IItemTakeDamage>()) target->OnITakeDamage(damage, "");
    if (hitPS) hitPS->Play();
    if (bullet) bullet->SetActive(false);
    Tween::Kill(transform());  // it stops where it hit
    StartCoroutine(ReleaseAfterHit());
}

Routine Dragon_ProjectileMover::ReleaseAfterHit() {
    co_await WaitForSeconds(kReleaseAfterHit);
    isReturningToPool = true;
    ReleaseNow();
}

void Dragon_ProjectileMover::ReturnToPool() {
    if (isReturningToPool) return;
    isReturningToPool = true;
    ReleaseNow();
}

void Dragon_ProjectileMover::ReleaseNow() {
    if (auto pool = Pool.lock())
        pool->Release(gameObject());
    else
        Destroy(gameObject());
}
