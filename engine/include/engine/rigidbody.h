#pragma once
// Rigid bodies and the character controller.
//
// - Each fixed step (right after the fixed-step calls): dynamic bodies get gravity, forces and
//   damping, move, and are pushed out of the solid colliders they overlap, losing the velocity that
//   points into them. Kinematic bodies follow their transform and push dynamic ones.
// - A body's excluded layers drop physical contact (push-out and collision callbacks) with
//   colliders on those layers, for both sides; triggers are not affected.
#include "engine/collider.h"

namespace engine {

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
    Vector3 velocity() const { return velocity_; }
    WorldShape worldShape() const override;
    ShapeParams shapeParams() const override;

  private:
    bool grounded_ = false;
    Vector3 velocity_{};
};

}  // namespace engine
