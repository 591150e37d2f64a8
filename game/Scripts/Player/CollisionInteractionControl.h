#pragma once
// Bump detection: when the girl touches an object (a trigger entry or a physics contact), that
// object's ICollisionInteraction is called (items and the home play a bump animation). Each touched
// object's lookup is cached, a missing interface too, keyed by the object's id, which is never reused;
// entries of destroyed objects are purged every 300 s.
#include <cstdint>
#include <unordered_map>

#include "engine/object.h"
#include "engine/ref.h"
#include "engine/routine.h"

class ICollisionInteraction;

class CollisionInteractionControl : public engine::Component {
  public:
    static constexpr float CLEANUP_INTERVAL = 300.0f;

    void Start() override;
    void OnDestroy() override;
    void OnTriggerEnter(engine::Collider& other) override;
    void OnCollisionEnter(const engine::Collision& collision) override;

    void HandleCollision(engine::GameObject* other);
    void CleanupDestroyedObjects();
    void ForceCleanup() { CleanupDestroyedObjects(); }
    void LogCacheStats() const {}  // kept for callers; reports nothing

    int CacheSize() const { return static_cast<int>(collisionCache.size()); }

  private:
    struct Entry {
        engine::Ref<engine::GameObject> object;
        engine::Ref<engine::Component> owner;  // the component implementing the interface; empty for none
        ICollisionInteraction* interaction = nullptr;
    };
    std::unordered_map<uint64_t, Entry> collisionCache;

    engine::Routine CleanupRoutine();
};
