#pragma once
// Particle systems: emission over time and in bursts, a main duration with or without looping,
// live particles that the game may read and rewrite, and collisions with scene objects. Nothing is
// drawn headless. Systems advance with game time at frame step 6.
#include <functional>
#include <random>
#include <vector>

#include "engine/object.h"

namespace engine {

struct Particle {
    Vector3 position{};  // in the system's simulation space
    Vector3 velocity{};
    float remainingLifetime = 0.0f;  // 0 or less: removed at the next step
    float startLifetime = 0.0f;
    float startSize = 1.0f;
    Color startColor = Color::white();
};

struct ParticleCollisionEvent {
    Vector3 intersection{};  // world space
    Vector3 normal{};
    Vector3 velocity{};  // of the particle when it hit
    GameObject* other = nullptr;
};

// What a particle's path from `from` to `to` (world space) runs into: the object and the point.
struct ParticleHit {
    GameObject* object = nullptr;
    Vector3 point{};
    Vector3 normal{};
};
using ParticleCollisionQuery = std::function<bool(Vector3 from, Vector3 to, int layerMask, ParticleHit& hit)>;

enum class ParticleSimulationSpace { Local, World };
enum class ParticleStopBehavior { StopEmitting, StopEmittingAndClear };

class ParticleSystem : public Component {
  public:
    struct Burst {
        float time = 0.0f;
        int count = 0;
    };
    // The settings the game and its templates use; plain values.
    struct Main {
        float duration = 5.0f;
        bool loop = true;
        float startLifetime = 5.0f;
        float startSpeed = 5.0f;
        float startSize = 1.0f;
        Color startColor = Color::white();
        float gravityModifier = 0.0f;
        int maxParticles = 1000;
        bool playOnAwake = true;
        ParticleSimulationSpace simulationSpace = ParticleSimulationSpace::Local;
    };
    struct Emission {
        bool enabled = true;
        float rateOverTime = 10.0f;
        std::vector<Burst> bursts;
    };
    struct Collision {
        bool enabled = false;
        int collidesWith = ~0;      // layer mask
        float bounce = 0.0f;        // share of the velocity kept, reflected, on a hit
        float lifetimeLoss = 0.0f;  // share of the start lifetime lost on a hit (1 kills)
        bool sendCollisionMessages = true;
    };
    Main main;
    Emission emission;
    Collision collision;

    ParticleSystem();
    ~ParticleSystem() override;

    // The physics layer supplies how particle paths meet colliders; without one nothing is hit.
    static void SetCollisionQuery(ParticleCollisionQuery query);

    void Play();
    void Stop(ParticleStopBehavior behavior = ParticleStopBehavior::StopEmitting);
    void Clear();
    void Emit(int count);
    // True from Play until stopped, or, when not looping, until the duration has run and the last
    // particle has died.
    bool isPlaying() const { return playing_; }
    bool isEmitting() const { return emitting_; }
    bool isStopped() const { return !playing_ && particles_.empty(); }
    float time() const { return time_; }
    int particleCount() const { return static_cast<int>(particles_.size()); }

    // Copies up to out.size() live particles (all of them when `out` is empty, resizing it);
    // returns how many were copied.
    int GetParticles(std::vector<Particle>& out) const;
    // Replaces the live particles with the first `count` of `in`.
    void SetParticles(const std::vector<Particle>& in, int count);
    void SetParticles(const std::vector<Particle>& in) { SetParticles(in, static_cast<int>(in.size())); }

    // This frame's hits of `other` by this system's particles; returns how many were written.
    int GetCollisionEvents(const GameObject& other, std::vector<ParticleCollisionEvent>& out) const;

    void OnEnable() override;
    void Advance(float dt);  // frame loop

  private:
    void Spawn(int count);
    void Simulate(float dt);
    void Collide(std::vector<Vector3>& before);
    Vector3 ToWorld(Vector3 p) const;
    Vector3 ToLocalDirection(Vector3 d) const;

    std::vector<Particle> particles_;
    std::vector<ParticleCollisionEvent> events_;  // this frame's, in order of hits
    std::vector<Vector3> before_;  // the positions before this frame's move (kept: no allocation a frame)
    bool playing_ = false;
    bool emitting_ = false;
    float time_ = 0.0f;
    float emitDebt_ = 0.0f;
    size_t nextBurst_ = 0;
    std::minstd_rand rng_;  // its own stream, so that effects never shift the game's random draws
};

}  // namespace engine
