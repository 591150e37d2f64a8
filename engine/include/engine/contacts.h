#pragma once
// Contacts and their callbacks, raised after each fixed step.
//
// - Trigger callbacks: a pair of overlapping colliders where either side is a trigger raises
//   enter and exit when at least one side is moved by a rigid body (kinematic or not) or is a
//   character controller. Static-static pairs raise nothing.
// - Collision enter: two solid colliders that start touching, with a non-kinematic rigid body on
//   at least one side.
// - Callbacks go, after the step, to the collider's object and, when different, to its body's
//   object: every active, enabled component there is called with the other collider. Trigger
//   exits come before enters. Colliders of one body, or of a controller and the objects under
//   it, never pair.
// - Switching a collider off, deactivating or destroying its object ends its pairs silently (no
//   exit); switching it on again inside a volume raises enter at the next step, and so do overlaps
//   that exist when a collider first takes part.
#include "engine/rigidbody.h"

namespace engine {

// What a component's OnCollisionEnter is told.
struct Collision {
    Collider* collider = nullptr;      // the other collider
    GameObject* gameObject = nullptr;  // its object
    Transform* transform = nullptr;
    Rigidbody* rigidbody = nullptr;  // its body, if any
    Vector3 point{};                 // a contact point
    Vector3 normal{};                // from the other collider towards this one
    Vector3 relativeVelocity{};
};

}  // namespace engine
