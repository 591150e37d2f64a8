#pragma once
// Colliders: box, sphere and capsule shapes on scene objects, and the physics world's grid of them.
//
// - Colliders join the physics world when made and leave it when destroyed, so it never holds a
//   dangling pointer; whether one takes part (component enabled, object active) is read at each use.
//   Poses are taken whenever any transform has moved; shape fields (center, size, radius, height)
//   changed later are taken at the next fixed step or Physics::SyncTransforms().
// - A collider without a rigid body on its object or a parent is static ground or an obstacle. It
//   may still be moved by its transform; queries and contacts always see current poses.
#include <array>
#include <cstdint>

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
    bool Intersects(const Bounds& o) const {  // inline: the contact search asks it of every neighbour
        Vector3 a0 = min(), a1 = max(), b0 = o.min(), b1 = o.max();
        return a0.x <= b1.x && b0.x <= a1.x && a0.y <= b1.y && b0.y <= a1.y && a0.z <= b1.z && b0.z <= a1.z;
    }
    void Encapsulate(const Bounds& b);
    void Expand(float amount) { size += Vector3{amount, amount, amount}; }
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

}  // namespace engine
