/*
 * Simulates particle systems: a loop system advances each registered component, which emits by
 * bursts and by rate, moves its particles and bounces them off what the collision query reports.
 * The query is one function shared by all systems and set through SetCollisionQuery. Particles are
 * stored in the system's simulation space and converted to world space for the query and the
 * events. Events stay readable until the next Advance of an active system or a Clear.
 */
#include "engine/particles.h"

#include <algorithm>
#include <cmath>

#include "engine/loop.h"
#include "engine/time.h"
#include "facilities.h"
#include "registry.h"

namespace engine {

namespace {
Registry<ParticleSystem>& Systems() {
    // Never destroyed: components still alive at exit unregister themselves after static destruction.
    static auto* r = new Registry<ParticleSystem>;
    return *r;
}
ParticleCollisionQuery& Query() {
    static ParticleCollisionQuery q;
    return q;
}
}  // namespace

void detail::InstallParticles() {
    Loop::AddSystem(Phase::Advance, 30, [] {
        float dt = Time::deltaTime;
        Systems().ForEach([dt](ParticleSystem& p) { p.Advance(dt); });
    });
}

namespace {
constexpr Vector3 kGravity{0.0f, -9.81f, 0.0f};
}  // namespace

// Seeding from the instance id gives each system its own sequence, repeated whenever the id is the
// same.
ParticleSystem::ParticleSystem() : rng_(static_cast<unsigned>(GetInstanceID())) {
    Systems().Add(this);
}
ParticleSystem::~ParticleSystem() {
    Systems().Remove(this);
}

void ParticleSystem::SetCollisionQuery(ParticleCollisionQuery query) {
    Query() = std::move(query);
}

void ParticleSystem::Play() {
    // A system that has stopped emitting but still has particles in flight passes this test: it
    // starts again from time zero and keeps them.
    if (playing_ && emitting_) return;
    playing_ = emitting_ = true;
    time_ = 0.0f;
    emitDebt_ = 0.0f;
    nextBurst_ = 0;
}

// Stops emission and nothing more: Advance goes on moving particles in flight until they expire,
// unless they are cleared here.
void ParticleSystem::Stop(ParticleStopBehavior behavior) {
    playing_ = emitting_ = false;
    if (behavior == ParticleStopBehavior::StopEmittingAndClear) Clear();
}

void ParticleSystem::Clear() {
    particles_.clear();
    events_.clear();
}

void ParticleSystem::Emit(int count) {
    Spawn(count);
}

void ParticleSystem::Spawn(int count) {
    std::uniform_real_distribution<float> unit(-1.0f, 1.0f);
    Vector3 origin =
        main.simulationSpace == ParticleSimulationSpace::World ? transform()->position() : Vector3{};
    // Particles over maxParticles are dropped, not put off to a later frame.
    for (int i = 0; i < count && static_cast<int>(particles_.size()) < main.maxParticles; ++i) {
        Vector3 dir;
        // Draws from a cube until the point lies in the unit ball, which makes all directions
        // equally likely; using the corners would favour the diagonals. Points within 0.01 of the
        // centre are too short to normalize well.
        do dir = {unit(rng_), unit(rng_), unit(rng_)};
        while (dir.sqrMagnitude() > 1.0f || dir.sqrMagnitude() < 1e-4f);
        Particle p;
        p.position = origin;
        p.velocity = dir.normalized() * main.startSpeed;
        p.remainingLifetime = p.startLifetime = main.startLifetime;
        p.startSize = main.startSize;
        p.startColor = main.startColor;
        particles_.push_back(p);
    }
}

int ParticleSystem::GetParticles(std::vector<Particle>& out) const {
    // An empty vector is sized to fit; a filled one is used as a buffer of fixed size, and entries
    // past the returned count keep their old values.
    if (out.empty()) out.resize(particles_.size());
    size_t n = std::min(out.size(), particles_.size());
    std::copy_n(particles_.begin(), n, out.begin());
    return static_cast<int>(n);
}

void ParticleSystem::SetParticles(const std::vector<Particle>& in, int count) {
    count = std::clamp(count, 0, std::min(static_cast<int>(in.size()), main.maxParticles));
    particles_.assign(in.begin(), in.begin() + count);
}

int ParticleSystem::GetCollisionEvents(const GameObject& other,
                                       std::vector<ParticleCollisionEvent>& out) const {
    out.clear();
    for (const auto& e : events_)
        if (e.other == &other) out.push_back(e);
    return static_cast<int>(out.size());
}

void ParticleSystem::OnEnable() {
    if (main.playOnAwake) Play();
}

Vector3 ParticleSystem::ToWorld(Vector3 p) const {
    return main.simulationSpace == ParticleSimulationSpace::Local ? transform()->TransformPoint(p) : p;
}
Vector3 ParticleSystem::ToLocalDirection(Vector3 d) const {
    return main.simulationSpace == ParticleSimulationSpace::Local ? transform()->InverseTransformDirection(d)
                                                                  : d;
}

void ParticleSystem::Advance(float dt) {
    if (!isActiveAndEnabled()) return;
    events_.clear();
    if (emitting_) {
        time_ += dt;
        float end = std::min(time_, main.duration);
        auto& bursts = emission.bursts;
        auto earlier = [](const Burst& a, const Burst& b) { return a.time < b.time; };
        // Scripts may edit the bursts at any time, and the loop below stops at the first one still
        // to come, so the order is checked on each pass. The stable sort keeps bursts of equal
        // time as listed.
        if (!std::is_sorted(bursts.begin(), bursts.end(), earlier))
            std::stable_sort(bursts.begin(), bursts.end(), earlier);
        for (; nextBurst_ < bursts.size() && bursts[nextBurst_].time <= end; ++nextBurst_)
            Spawn(bursts[nextBurst_].count);
        if (emission.enabled) {
            // The fraction carries over: at rate 10 and dt 0.25 the debt of 2.5 spawns 2 and
            // leaves 0.5, so the next frame reaches 3.0 and spawns 3.
            emitDebt_ += emission.rateOverTime * dt;
            int n = static_cast<int>(std::floor(emitDebt_));
            emitDebt_ -= static_cast<float>(n);
            Spawn(n);
        }
        if (time_ >= main.duration) {
            if (main.loop && main.duration > 0.0f) {
                // Keeps the overshoot, so loops do not drift: 5.1 with a duration of 5 goes on
                // from 0.1.
                time_ = std::fmod(time_, main.duration);
                nextBurst_ = 0;
            } else {
                time_ = main.duration;
                emitting_ = false;
            }
        }
    }
    Simulate(dt);
    if (playing_ && !emitting_ && particles_.empty()) playing_ = false;
}

void ParticleSystem::Simulate(float dt) {
    std::erase_if(particles_, [](const Particle& p) { return p.remainingLifetime <= 0.0f; });
    if (particles_.empty()) return;  // an idle system: nothing to move or collide
    before_.clear();
    Vector3 gravity = ToLocalDirection(kGravity) * main.gravityModifier;
    for (auto& p : particles_) {
        // before_ runs parallel to particles_, so nothing may be erased or added until Collide has
        // used it.
        before_.push_back(p.position);
        p.remainingLifetime -= dt;
        p.velocity += gravity * dt;
        p.position += p.velocity * dt;
    }
    if (collision.enabled && Query()) Collide(before_);
    std::erase_if(particles_, [](const Particle& p) { return p.remainingLifetime <= 0.0f; });
}

void ParticleSystem::Collide(std::vector<Vector3>& before) {
    bool local = main.simulationSpace == ParticleSimulationSpace::Local;
    for (size_t i = 0; i < particles_.size(); ++i) {
        Particle& p = particles_[i];
        ParticleHit hit;
        if (!Query()(ToWorld(before[i]), ToWorld(p.position), collision.collidesWith, hit) || !hit.object)
            continue;
        Vector3 worldVelocity = local ? transform()->TransformDirection(p.velocity) : p.velocity;
        events_.push_back({hit.point, hit.normal, worldVelocity, hit.object});
        Vector3 n = hit.normal;
        // Turns the part along the normal around: (3, -4, 0) on a floor with normal (0, 1, 0)
        // gives (3, 4, 0), and a bounce of 0.5 then leaves (1.5, 2, 0).
        Vector3 reflected = worldVelocity - n * (2.0f * Vector3::Dot(worldVelocity, n));
        p.position = local ? transform()->InverseTransformPoint(hit.point) : hit.point;
        p.velocity = ToLocalDirection(reflected * collision.bounce);
        // The loss is a share of the full lifetime, so 1 ends the particle at the erase that
        // follows in Simulate.
        p.remainingLifetime -= collision.lifetimeLoss * p.startLifetime;
    }
    if (!collision.sendCollisionMessages || events_.empty()) return;
    // Each object hit this frame hears once, and so does this system's object about it.
    std::vector<Ref<GameObject>> hitObjects;
    for (auto& e : events_)
        if (std::none_of(hitObjects.begin(), hitObjects.end(), [&](auto& r) { return r.Get() == e.other; }))
            hitObjects.emplace_back(e.other);
    // A callback may destroy either object, so both are held by Ref and tested again before each
    // call.
    Ref<GameObject> self(gameObject());
    for (auto& other : hitObjects) {
        for (auto* c : self ? self->GetComponents<Component>() : std::vector<Component*>{})
            if (other && c->isActiveAndEnabled()) c->OnParticleCollision(*other);
        for (auto* c : other ? other->GetComponents<Component>() : std::vector<Component*>{})
            if (self && c->isActiveAndEnabled()) c->OnParticleCollision(*self);
    }
}

}  // namespace engine
