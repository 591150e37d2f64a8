#pragma once
// The physics layer: colliders (collider.h), rigid bodies and the character controller
// (rigidbody.h), contacts and their callbacks (contacts.h), and here the queries and the step.
//
// - Queries (ray casts, sphere overlaps) skip triggers (a sphere overlap meets them when asked),
//   disabled colliders and inactive objects,
//   take a layer mask (default: all but "Ignore Raycast") and never hit a collider that contains
//   the ray's origin. Overlap results come in collider creation order.
#include <cmath>
#include <cstddef>
#include <vector>

#include "engine/collider.h"
#include "engine/contacts.h"
#include "engine/rigidbody.h"

namespace engine {

// Whether a query meets trigger volumes (queries skip them unless asked).
enum class QueryTriggerInteraction { Ignore, Collide };

struct RaycastHit {
    Collider* collider = nullptr;
    Vector3 point{};
    float distance = 0.0f;
    Vector3 normal{};
    Transform* transform() const { return collider ? collider->transform() : nullptr; }
    Rigidbody* rigidbody() const { return collider ? collider->attachedRigidbody() : nullptr; }
};

class Physics {
  public:
    static inline Vector3 gravity{0.0f, -9.81f, 0.0f};

    // The nearest hit along the ray within maxDistance; `direction` need not be normalised.
    static bool Raycast(Vector3 origin, Vector3 direction, RaycastHit& hit, float maxDistance = INFINITY,
                        int layerMask = LayerMask::DefaultRaycastLayers);
    static bool Raycast(Vector3 origin, Vector3 direction, float maxDistance = INFINITY,
                        int layerMask = LayerMask::DefaultRaycastLayers);
    static bool Linecast(Vector3 from, Vector3 to, RaycastHit& hit,
                         int layerMask = LayerMask::DefaultRaycastLayers);
    // Colliders touching the sphere, in creation order; trigger volumes only when asked.
    static std::vector<Collider*> OverlapSphere(
        Vector3 center, float radius, int layerMask = LayerMask::DefaultRaycastLayers,
        QueryTriggerInteraction triggers = QueryTriggerInteraction::Ignore);
    // The rigid bodies of active objects whose position lies below `height`, in creation order:
    // what has fallen through the world's floor.
    static std::vector<Rigidbody*> BodiesBelow(float height);
    // Takes the current poses of every collider (queries and steps do this themselves).
    static void SyncTransforms();
    // The cells of the physics grid that hold colliders now; a cell emptied is given back.
    static size_t GridCellCount();
    // One physics step of `dt` seconds: bodies, contacts, callbacks (the frame loop calls it).
    static void Simulate(float dt);
};

}  // namespace engine
