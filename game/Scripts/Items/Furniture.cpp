/*
 * Moves the prop in two phases: a tween carries it to a random landing spot, then Update steers it
 * by hand. FlyRoutine is the handover, setting the start scale and the remaining time before
 * Update acts on them. The target's position is read anew each frame, so a walking player is still
 * reached.
 */
#include "Items/Furniture.h"

#include <algorithm>
#include <cmath>

#include "Events/GameEvents.h"
#include "Player/SimpleActor.h"
#include "engine/random.h"
#include "engine/time.h"

using namespace engine;

void Furniture::Start() {
    float distance = Random::Range(randomRadiusRange.x, randomRadiusRange.y);
    float angle = Random::Range(0.0f, 2.0f * Mathf::PI);
    Vector3 here = transform()->position();
    Vector3 landing{here.x + distance * std::cos(angle), groundY, here.z + distance * std::sin(angle)};
    DOJump(transform(), landing, jumpPower, 1, duration).SetEase(ease);
    SimpleActor* actor = SimpleActor::Instance.Get();
    PlayFlyToPlayer(actor ? actor->transform() : nullptr);
    GameEvents::OnPlayerEffectEvent.Invoke("龙蛋种下");
}

void Furniture::PlayFlyToPlayer(Transform* target) {
    if (target) playerTransform = target;
    StartCoroutine(FlyRoutine());
}

Routine Furniture::FlyRoutine() {
    co_await WaitForSeconds(kRestSeconds);
    if (!playerTransform)
        if (GameObject* player = GameObject::FindWithTag("Player")) playerTransform = player->transform();
    if (!playerTransform) co_return;  // nobody to fly to: the prop stays on the ground
    // A jump still running would write the position against Update.
    Tween::Kill(transform());
    startScale = transform()->localScale();
    isFlying = true;
    remainFlyTime = flyDuration;
}

void Furniture::Update() {
    if (!isFlying || !playerTransform) return;
    Vector3 target = playerTransform->position();
    if (remainFlyTime <= 0.0f) {
        transform()->SetPosition(target);
        transform()->SetLocalScale(Vector3::zero());
        isFlying = false;
        Destroy(gameObject());
        return;
    }
    float dt = Time::deltaTime;
    Vector3 here = transform()->position();
    // Closes dt / remaining of the gap: with 2 s left and dt 0.5, a quarter. The cap prevents
    // overshooting.
    transform()->SetPosition(here + (target - here) * std::min(1.0f, dt / std::max(remainFlyTime, 0.0001f)));
    // With flyDuration 3, 2 s left and dt 0.5, t is 0.5: half the starting size.
    float t = std::clamp(1.0f - (remainFlyTime - dt) / flyDuration, 0.0f, 1.0f);
    transform()->SetLocalScale(startScale + (Vector3::zero() - startScale) * t);
    remainFlyTime -= dt;
}
