/*
 * Runs the wandering as a loop of tween callbacks: a finished walk schedules a pause, and the end
 * of the pause starts the next walk. The loop is steered by isPatrolling and the tween handles,
 * which starting and stopping both reset together. Being carried, disabled or destroyed ends the
 * loop; a put-down saves the new spot and starts it again round that spot.
 */
#include "Items/Npc.h"

#include <cmath>

#include "Events/GameEvents.h"
#include "engine/random.h"
#include "engine/save.h"

using namespace engine;

void Npc::Awake() {
    npcName = gameObject()->name();
    Item::Awake();
    patrolCenter = AtFixedHeight(transform()->position());
    transform()->SetPosition(patrolCenter);
    InitAniationComponent();
}

void Npc::Start() {
    Item::Start();
    // With nothing saved under this name yet, the place where the figure already stands is the
    // fallback.
    Vector3 saved = SaveFiles::Load<Vector3>(npcName, AtFixedHeight(transform()->position()));
    transform()->SetPosition(saved);
    patrolCenter = AtFixedHeight(saved);
    StartPatrolling();
}

void Npc::OnDisable() {
    StopPatrolling();
}

// In place of the base's clean-up: no pause or walk may call back into a figure that is gone.
void Npc::OnDestroy() {
    StopPatrolling();
}

void Npc::Interaction(GameObject* target) {
    GameEvents::OnShowMessageEvent.Invoke("这是一个NPC");
    GameEvents::OnItemInteractedEvent.Invoke(target, true);
}

void Npc::PickUp(Transform* target) {
    Item::PickUp(target);
    StopPatrolling();
}

void Npc::Drop(Transform* /*target*/) {
    SetNewItemState();
    Vector3 spot = AtFixedHeight(transform()->position());
    SaveFiles::Save<Vector3>(npcName, spot);
    StandAt(spot);
    StartPatrolling();
}

void Npc::StandAt(Vector3 spot) {
    patrolCenter = spot;
    transform()->SetPosition(spot);
}

void Npc::StartPatrolling() {
    // Clearing first means a second call replaces the running walk or pause; otherwise two loops
    // would move the figure at once.
    CleanupTweens();
    isPatrolling = true;
    MoveToNextPoint();
}

void Npc::StopPatrolling() {
    // Cleared before the kills, so a callback that still gets to run sees false and starts nothing
    // new.
    isPatrolling = false;
    CleanupTweens();
}

void Npc::CleanupTweens() {
    for (TweenRef* tween : {&moveTweener, &pauseTweener, &turnTweener}) {
        if (tween->IsActive()) tween->Kill();
        tween->Reset();
    }
}

Vector3 Npc::GetRandomPointInPatrolArea() const {
    Vector2 p = Random::insideUnitCircle();
    // With the centre at x 10, z 4, a radius of 5 and p = (0.6, -0.2), the target is x 13, z 3.
    return {patrolCenter.x + p.x * patrolRadius, fixedYPosition, patrolCenter.z + p.y * patrolRadius};
}

void Npc::MoveToNextPoint() {
    if (!isPatrolling) return;
    currentTarget = GetRandomPointInPatrolArea();
    Transform* t = transform();
    Vector3 from = t->position();
    turnTweener = DOLookAt(t, Vector3(currentTarget.x, from.y, currentTarget.z), 0.3f);
    float dx = currentTarget.x - from.x, dz = currentTarget.z - from.z;
    // A walk of 6 along x and 8 along z is 10 long and takes 5 s at speed 2. A speed of zero or
    // less gives 0 s instead of a division by zero.
    float seconds = moveSpeed > 0.0f ? std::sqrt(dx * dx + dz * dz) / moveSpeed : 0.0f;
    Ref<Npc> self(this);
    moveTweener = DOMove(t, currentTarget, seconds).SetEase(Ease::Linear).OnComplete([self] {
        Npc* npc = self.Get();
        if (!npc || !npc->isPatrolling) return;
        float wait = Random::Range(npc->minWaitTime, npc->maxWaitTime);
        npc->pauseTweener = Tween::DelayedCall(wait, [self] {
                                if (Npc* n = self.Get(); n && n->isPatrolling) n->MoveToNextPoint();
                            }).SetTarget(npc);
    });
}
