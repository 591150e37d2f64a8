/*
 * Scatters the pieces of a fractured object. StartFracture only asks the geometry component to
 * break; the outcome arrives through the listener registered in Awake, which gives each rigid
 * piece random drag, push and spin. The pieces' root is held until ResetShatter removes it and
 * shows the mesh again.
 */
#include "Items/ItemShattered.h"

#include "engine/fracture.h"
#include "engine/log.h"
#include "engine/physics.h"
#include "engine/random.h"

using namespace engine;

void ItemShattered::Awake() {
    if (!_fractureGeometry) return;
    // Held as a Ref so that the callback can tell when this component is gone.
    Ref<ItemShattered> self = this;
    listenerId_ = _fractureGeometry->onCompleted.AddListener([self](const FractureResult& result) {
        if (self) self->OnFractureCompleted(result.isValid, result.fragmentRoot);
    });
}

void ItemShattered::OnDestroy() {
    if (_fractureGeometry && listenerId_ >= 0) _fractureGeometry->onCompleted.RemoveListener(listenerId_);
    listenerId_ = -1;
}

void ItemShattered::StartFracture() {
    if (!_fractureGeometry) {
        Log::Warning("[ItemShattered] 缺少破碎组件，跳过破碎");
        return;
    }
    _fractureGeometry->Fracture();
}

void ItemShattered::OnFractureCompleted(bool valid, GameObject* piecesRoot) {
    if (!valid || !piecesRoot) return;
    // Kept even when no piece has a rigid body, so that the reset always removes the pieces.
    fragmentsRoot = piecesRoot;
    Vector3 center = transform()->position();
    for (Rigidbody* piece : piecesRoot->GetComponentsInChildren<Rigidbody>(true)) {
        piece->drag = Random::Range(minDrag, maxDrag);
        piece->angularDrag = Random::Range(minAngularDrag, maxAngularDrag);
        piece->maxDepenetrationVelocity = 1.0f;
        Vector3 outward = (piece->transform()->position() - center).normalized();
        // The vertical range leans upwards, so few pieces are pushed down.
        Vector3 random =
            Vector3{Random::Range(-1.0f, 1.0f), Random::Range(-0.2f, 1.0f), Random::Range(-1.0f, 1.0f)}
                .normalized();
        // Blends 70% outward with 30% random: outward (1, 0, 0) and random (0, 1, 0) give (0.7,
        // 0.3, 0) before normalizing.
        Vector3 direction = (outward + (random - outward) * 0.3f).normalized();
        float force = Random::Range(minExplosionForce, maxExplosionForce);
        piece->AddForce(direction * force, ForceMode::VelocityChange);
        piece->AddTorque(Random::insideUnitSphere() * force * torqueMultiplier, ForceMode::VelocityChange);
        piece->velocity = piece->velocity * piece->transform()->localScale().magnitude();
    }
}

void ItemShattered::ResetShatter() {
    if (enemyMesh) enemyMesh->SetActive(true);
    if (fragmentsRoot) Destroy(fragmentsRoot.Get());
    // Emptied so that a repeated reset finds nothing to destroy.
    fragmentsRoot.Reset();
}
