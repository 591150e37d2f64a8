/*
 * Both contact callbacks funnel into HandleCollision, which resolves the touched object on its
 * first contact, keeps the result in collisionCache and calls the interface from there on later
 * touches. A routine begun in Start drops entries whose object has gone, so the map does not keep
 * growing with destroyed objects.
 */
#include "Player/CollisionInteractionControl.h"

#include "InterFace/ICollisionInteraction.h"
#include "engine/physics.h"

using namespace engine;

void CollisionInteractionControl::Start() {
    StartCoroutine(CleanupRoutine());
}

void CollisionInteractionControl::OnDestroy() {
    collisionCache.clear();
    StopAllCoroutines();
}

void CollisionInteractionControl::OnTriggerEnter(Collider& other) {
    HandleCollision(other.gameObject());
}

void CollisionInteractionControl::OnCollisionEnter(const Collision& collision) {
    HandleCollision(collision.gameObject);
}

void CollisionInteractionControl::HandleCollision(GameObject* other) {
    if (!other || other->IsDestroyed()) return;
    auto it = collisionCache.find(other->GetInstanceID());
    if (it == collisionCache.end()) {
        Entry entry{other, nullptr, other->GetComponent<ICollisionInteraction>()};
        // The raw interface pointer cannot tell when its component is destroyed, so that component
        // is also held as a Ref and tested before the call. A null interface casts to null and
        // leaves owner empty.
        entry.owner = dynamic_cast<Component*>(entry.interaction);
        it = collisionCache.emplace(other->GetInstanceID(), std::move(entry)).first;
    }
    // A cached none does nothing; an interface whose component has gone is not called.
    if (it->second.interaction && it->second.owner) it->second.interaction->OnSceneCollisionEnter();
}

void CollisionInteractionControl::CleanupDestroyedObjects() {
    std::erase_if(collisionCache, [](const auto& entry) { return !entry.second.object; });
}

Routine CollisionInteractionControl::CleanupRoutine() {
    for (;;) {
        co_await WaitForSeconds(CLEANUP_INTERVAL);
        CleanupDestroyedObjects();
    }
}
