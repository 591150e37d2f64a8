/*
 * Moves bodies by their velocities and sweeps character controllers through solid colliders.
 * Pushes either gather in a body's force and torque sums or change its velocities at once;
 * Integrate then spends the sums and writes the transform. A controller ignores those sums: Move
 * asks the physics world how far it can go, then applies that offset to its transform.
 * Constructing or destroying a body also tells the world that its set of bodies changed.
 */
#include <algorithm>
#include <cmath>

#include "engine/time.h"
#include "physics_shapes.h"
#include "physics_world.h"

// Rigid bodies and the character controller.
namespace engine {

Registry<Rigidbody>& Bodies() {
    static Registry<Rigidbody> r;
    return r;
}

// ---- Rigid bodies ----
Rigidbody::Rigidbody() {
    Bodies().Add(this);
    PhysicsWorld::Get().BodyChanged();
}
Rigidbody::~Rigidbody() {
    Bodies().Remove(this);
    PhysicsWorld::Get().BodyChanged();
}

namespace {
// A push of either kind: forces and accelerations gather until the step (`pending`), impulses and
// velocity changes act on the velocity at once; forces and impulses are divided by the mass.
void Push(Vector3 v, ForceMode mode, float mass, Vector3& pending, Vector3& velocity) {
    // Zero or negative mass counts as 1, so the division below stays finite.
    float m = mass > 0.0f ? mass : 1.0f;
    bool byMass = mode == ForceMode::Force || mode == ForceMode::Impulse;
    bool atOnce = mode == ForceMode::Impulse || mode == ForceMode::VelocityChange;
    (atOnce ? velocity : pending) += byMass ? v / m : v;
}
}  // namespace

void Rigidbody::AddForce(Vector3 f, ForceMode mode) {
    if (isKinematic) return;  // moved by its transform only
    Push(f, mode, mass, force_, velocity);
}
// One scalar inertia (the mass) for every axis: spins stay predictable for any shape.
void Rigidbody::AddTorque(Vector3 t, ForceMode mode) {
    if (isKinematic) return;
    Push(t, mode, mass, torque_, angularVelocity);
}
Vector3 Rigidbody::position() const {
    return transform()->position();
}

void Rigidbody::Integrate(float dt) {
    Vector3 acc = force_, ang = torque_;
    // Cleared before the kinematic check, so forces gathered earlier can't burst out when the body
    // turns dynamic again.
    force_ = torque_ = Vector3::zero();
    if (isKinematic) return;  // follows its transform
    if (useGravity) acc += Physics::gravity;
    velocity += acc * dt;
    angularVelocity += ang * dt;
    // The floor at zero keeps strong drag from reversing the motion: drag 60 with dt 0.02 would
    // give a factor of -0.2.
    velocity *= std::max(0.0f, 1.0f - drag * dt);
    angularVelocity *= std::max(0.0f, 1.0f - angularDrag * dt);
    angularVelocity = Vector3::ClampMagnitude(angularVelocity, maxAngularVelocity);
    Transform* t = transform();
    if (velocity.sqrMagnitude() > 0.0f) t->SetPosition(t->position() + velocity * dt);
    float w = angularVelocity.magnitude();
    if (w > 1e-6f)
        t->SetRotation((Quaternion::AngleAxis(w * dt * Mathf::Rad2Deg, angularVelocity / w) * t->rotation())
                           .normalized());
}

// ---- Character controller ----
int PhysicsWorld::MoveController(CharacterController& cc, Vector3 motion, Vector3& moved) {
    Sync();
    if (cc.slot_ < 0) return CollisionFlags::None;
    WorldShape shape = cc.worldShape();
    float radius = std::max(shape.radius, 0.01f);
    // Steps of at most half a radius keep thin solids from being jumped: radius 0.5 and motion 3
    // give 12 steps. Zero motion still takes one step, which resolves overlaps; past the cap of
    // 64, steps grow longer.
    int steps = std::clamp(static_cast<int>(std::ceil(motion.magnitude() / (radius * 0.5f))), 1, 64);
    Vector3 step = motion / static_cast<float>(steps);
    Bounds sweep = shapes::AabbOf(shape);
    sweep.Encapsulate(shapes::AabbOf(shapes::Translated(shape, motion)));
    sweep.Expand(2 * cc.skinWidth);
    // Solid colliders it may meet: static ones, kinematic bodies and other controllers.
    std::vector<int> solids;
    const Entry& self = entries_[cc.slot_];
    Candidates(sweep, [&](int j, Entry& o) {
        if (j == cc.slot_ || !Live(o) || o.c->isTrigger || SameBody(self, o) || !o.box.Intersects(sweep))
            return;
        if (Dynamic(o.body) && !dynamic_cast<CharacterController*>(o.c)) return;
        solids.push_back(j);
    });
    int flags = CollisionFlags::None;
    Vector3 offset{};
    for (int s = 0; s < steps; ++s) {
        offset += step;
        // A push out of one solid may lead into another, so the solids are tried again, up to four
        // times.
        for (int iter = 0; iter < 4; ++iter) {
            bool pushed = false;
            WorldShape now = shapes::Translated(shape, offset);
            for (int j : solids) {
                Vector3 n;
                float depth;
                shapes::Penetration(now, entries_[j].shape, n, depth);
                // Negative depth is a gap: solids within the skin width can raise flags, but only
                // real overlap pushes.
                if (depth <= -cc.skinWidth) continue;
                // Near contact counts only when the motion heads into the surface, so walking away
                // from a wall reports no side hit.
                if (depth > 1e-4f || Vector3::Dot(motion, n) < 0.0f)
                    flags |= n.y > 0.7f ? CollisionFlags::Below
                                        : (n.y < -0.7f ? CollisionFlags::Above : CollisionFlags::Sides);
                if (depth <= 0.0f) continue;
                offset += n * depth;
                now = shapes::Translated(now, n * depth);
                pushed = true;
            }
            if (!pushed) break;
        }
    }
    moved = offset;
    return flags;
}

int CharacterController::Move(Vector3 motion) {
    Vector3 moved;
    const int flags = PhysicsWorld::Get().MoveController(*this, motion, moved);
    grounded_ = (flags & CollisionFlags::Below) != 0;
    transform()->SetPosition(transform()->position() + moved);
    // Taken from the distance really covered, pushes included, so a blocked controller reads
    // slower than it was asked to go.
    velocity_ = Time::deltaTime > 0.0f ? moved / Time::deltaTime : Vector3::zero();
    return flags;
}

}  // namespace engine
