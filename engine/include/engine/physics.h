#pragma once
// The physics layer: box, sphere and capsule colliders, rigid bodies, a character controller, ray
// casts and sphere overlaps, trigger and collision callbacks.
//
// Rules kept by this layer:
// - Colliders and bodies join the physics world when made and leave it when destroyed, so it never
//   holds a dangling pointer; whether one takes part (component enabled, object active) is read at
//   each use. Poses are taken whenever any transform has moved; shape fields (center, size,
//   radius, height) changed later are taken at the next fixed step or SyncTransforms().
// - A collider without a rigid body on its object or a parent is static ground or an obstacle. It
//   may still be moved by its transform; queries and contacts always see current poses.
// - Each fixed step (right after the fixed-step calls): dynamic bodies get gravity, forces and
//   damping, move, and are pushed out of the solid colliders they overlap, losing the velocity that
//   points into them. Kinematic bodies follow their transform and push dynamic ones.
// - A body's excluded layers drop physical contact (push-out and collision callbacks) with
//   colliders on those layers, for both sides; triggers are not affected.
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
// - Queries (ray casts, sphere overlaps) skip triggers (an overlap meets them when asked), disabled colliders
// and inactive objects,
//   take a layer mask (default: all but "Ignore Raycast") and never hit a collider that contains
//   the ray's origin. Overlap results come in collider creation order.
#include <array>
#include <cmath>
#include <cstdint>
#include <vector>

#include "engine/object.h"

namespace engine {

class Rigidbody;

// An axis-aligned box in world space.
struct Bounds {
    Vector3 center{};
    Vector3 size{};
    Bounds() = default;
    Bounds(Vector3 c, Vector3 s) : center(c), size(s) {}
    static Bounds FromMinMax(Vector3 lo, Vector3 hi) { return {(lo + hi) * 0.5f, hi - lo}; }
    Vector3 extents() const { return size * 0.5f; }
    Vector3 min() const { return center - extents(); }
    Vector3 max() const { return center + extents(); }
    bool Contains(Vector3 p) const;
    bool Intersects(const Bounds& o) const;
    void Encapsulate(Vector3 p);
    void Encapsulate(const Bounds& b);
    void Expand(float amount) { size += Vector3{amount, amount, amount}; }
    Vector3 ClosestPoint(Vector3 p) const;
};

namespace detail {
inline uint64_t shapeFieldVersion = 0;  // bumped by every write to a collider's shape field
}

// A collider's shape field (centre, size, radius, ...): reads as its value; a write tells the
// physics world that some shape changed, so that the next step looks for it and a still field
// of colliders costs nothing.
template <class T>
class ShapeField {
  public:
    constexpr ShapeField(T v = T{}) : v_(v) {}  // NOLINT: a field is set from its value
    ShapeField(const ShapeField& o) : v_(o.v_) {}
    ShapeField& operator=(const T& v) {
        v_ = v;
        ++detail::shapeFieldVersion;
        return *this;
    }
    ShapeField& operator=(const ShapeField& o) { return *this = o.v_; }
    operator const T&() const { return v_; }  // NOLINT: reads as its value
    const T& get() const { return v_; }

  private:
    T v_;
};

// A collider's own shape fields, compared after a write so that a change made after the collider
// was placed is taken at the next step.
struct ShapeParams {
    std::array<float, 8> v{};
    bool operator==(const ShapeParams&) const = default;
};

// A collider's shape in world space.
struct WorldShape {
    enum class Kind { Box, Sphere, Capsule } kind = Kind::Sphere;
    Vector3 center{};       // box and sphere
    Quaternion rotation{};  // box
    Vector3 halfExtents{};  // box
    Vector3 a{}, b{};       // capsule segment ends
    float radius = 0.0f;    // sphere and capsule
};

class Collider : public Component {
  public:
    Collider();
    ~Collider() override;

    bool isTrigger = false;

    // World-space axis-aligned bounds of the shape under the object's current pose.
    Bounds bounds() const;
    virtual WorldShape worldShape() const = 0;
    virtual ShapeParams shapeParams() const = 0;
    // The rigid body that moves this collider: on its object or the nearest parent; null if static.
    Rigidbody* attachedRigidbody() const;
    // The nearest point of the shape to `p` (p itself when inside).
    Vector3 ClosestPoint(Vector3 p) const;

  private:
    friend class PhysicsWorld;
    int slot_ = -1;  // index in the physics world's table
};

class BoxCollider : public Collider {
  public:
    ShapeField<Vector3> center{};
    ShapeField<Vector3> size{Vector3{1, 1, 1}};
    WorldShape worldShape() const override;
    ShapeParams shapeParams() const override;
};

class SphereCollider : public Collider {
  public:
    ShapeField<Vector3> center{};
    ShapeField<float> radius = 0.5f;
    WorldShape worldShape() const override;
    ShapeParams shapeParams() const override;
};

class CapsuleCollider : public Collider {
  public:
    ShapeField<Vector3> center{};
    ShapeField<float> radius = 0.5f;
    ShapeField<float> height = 2.0f;
    ShapeField<int> direction = 1;  // local axis of the capsule: 0 x, 1 y, 2 z
    WorldShape worldShape() const override;
    ShapeParams shapeParams() const override;
};

enum class ForceMode { Force, Acceleration, Impulse, VelocityChange };

class Rigidbody : public Component {
  public:
    Rigidbody();
    ~Rigidbody() override;

    bool isKinematic = false;
    bool useGravity = true;
    float mass = 1.0f;
    float drag = 0.0f;                       // linear damping per second
    float angularDrag = 0.05f;               // angular damping per second
    float maxAngularVelocity = 7.0f;         // radians per second
    float maxDepenetrationVelocity = 1e32f;  // kept for callers; push-out is positional
    Vector3 velocity{};
    Vector3 angularVelocity{};  // radians per second, world axes
    // Layers whose colliders this body's colliders do not touch physically.
    int excludeLayers = 0;

    // Forces and torques gather until the next fixed step; impulses and velocity changes apply at once.
    void AddForce(Vector3 force, ForceMode mode = ForceMode::Force);
    void AddTorque(Vector3 torque, ForceMode mode = ForceMode::Force);
    Vector3 position() const;
    void MovePosition(Vector3 p);
    void Sleep() { velocity = angularVelocity = Vector3::zero(); }

    void Integrate(float dt);  // physics step

  private:
    Vector3 force_{};
    Vector3 torque_{};
};

// Which sides a character controller's last move touched (bits).
struct CollisionFlags {
    static constexpr int None = 0, Sides = 1, Above = 2, Below = 4;
};

// A capsule moved by displacements that slides along solid colliders (static ones and kinematic
// bodies; dynamic bodies are not pushed) and knows whether it stands on something.
class CharacterController : public Collider {
  public:
    ShapeField<Vector3> center{};
    ShapeField<float> radius = 0.5f;
    ShapeField<float> height = 2.0f;
    float skinWidth = 0.01f;

    // Moves by `motion` (world space) and returns the sides touched.
    int Move(Vector3 motion);
    bool isGrounded() const { return grounded_; }
    int collisionFlags() const { return flags_; }
    Vector3 velocity() const { return velocity_; }
    WorldShape worldShape() const override;
    ShapeParams shapeParams() const override;

  private:
    bool grounded_ = false;
    int flags_ = 0;
    Vector3 velocity_{};
};

struct Collision {
    Collider* collider = nullptr;      // the other collider
    GameObject* gameObject = nullptr;  // its object
    Transform* transform = nullptr;
    Rigidbody* rigidbody = nullptr;  // its body, if any
    Vector3 point{};                 // a contact point
    Vector3 normal{};                // from the other collider towards this one
    Vector3 relativeVelocity{};
};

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
    // Takes the current poses of every collider (queries and steps do this themselves).
    static void SyncTransforms();
    // One physics step of `dt` seconds: bodies, contacts, callbacks (the frame loop calls it).
    static void Simulate(float dt);
};

}  // namespace engine
