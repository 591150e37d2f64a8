// The templates of the effect list: the dragons' shots by level, the orb's normal and critical
// shots, the coin shower, the earth-block debris and the souls.
#include <string>

#include "GameScenes.h"
#include "Items/ExplosionVfx.h"
#include "Items/GoldParticle.h"
#include "Items/Soul.h"
#include "ScriptableObject/AssetSlots.h"
#include "Vfxs/Dragon_ProjectileMover.h"
#include "engine/object.h"
#include "engine/particles.h"
#include "engine/physics.h"
#include "engine/render.h"
#include "engine/scene.h"

using namespace engine;

namespace {

GameObject* Model(GameObject* parent, const std::string& name, Vector3 size) {
    GameObject* model = GameObject::Create(name, parent->transform());
    model->AddComponent<MeshRenderer>()->SetLocalBounds({0, 0, 0}, size);
    return model;
}

ParticleSystem* Burst(GameObject* go, int count, float lifetime) {
    auto* ps = go->AddComponent<ParticleSystem>();
    ps->main.loop = false;
    ps->main.duration = lifetime;
    ps->main.startLifetime = lifetime;
    ps->emission.rateOverTime = 0.0f;
    ps->emission.bursts = {{0.0f, count}};
    return ps;
}

// The shot's projectile: it flies the shot and damages the enemy it meets, and takes the visible
// projectile (`bullet`) and the hit effect (`hitPS`) built here. The effect pool hands it its pool
// and the pool's damage. Every shot reaches 24 m, past the enemies' spawn ring (15 to 17 m) from
// anywhere at home. A dragon's shot takes 1.2 s for it; the orb's, fired from beside the girl at
// enemies that walk past her towards the stump, twice as fast, so that an enemy crossing its line
// does not step out of its way (its side step during the flight stays under 0.5 m).
constexpr float kDragonShotSpeed = 20.0f;
constexpr float kOrbShotSpeed = 40.0f;
constexpr float kShotDistance = 24.0f;

void AddProjectileMover(GameObject* shot, GameObject* bullet, ParticleSystem* hitPS, float speed) {
    auto* mover = shot->AddComponent<Dragon_ProjectileMover>();
    mover->bullet = bullet;
    mover->hitPS = hitPS;
    mover->speed = speed;
    mover->moveDistance = kShotDistance;
}

// A damaging shot: a trigger volume that meets enemies, the visible projectile and its hit effect.
GameObject* BuildShot(const std::string& name, float size, float speed) {
    GameObject* shot = GameObject::Create(name);
    auto* body = shot->AddComponent<Rigidbody>();
    body->isKinematic = true;
    body->useGravity = false;
    auto* volume = shot->AddComponent<SphereCollider>();
    volume->isTrigger = true;
    volume->radius = size;
    GameObject* bullet = Model(shot, "bullet", {size, size, size * 2.0f});
    GameObject* hit = GameObject::Create("hitPS", shot->transform());
    ParticleSystem* hitPS = Burst(hit, 12, 0.5f);
    hitPS->main.playOnAwake = false;
    AddProjectileMover(shot, bullet, hitPS, speed);
    return shot;
}

// A coin spray that drifts to the player; taken by the enemies but never spawned.
GameObject* BuildCoinShower() {
    GameObject* go = GameObject::Create("金币雨");
    ParticleSystem* ps = Burst(go, 20, 5.0f);
    ps->main.playOnAwake = false;
    ps->main.simulationSpace = ParticleSimulationSpace::World;
    ps->collision.enabled = true;
    go->AddComponent<GoldParticle>()->particleSystemItem = ps;
    return go;
}

// The pieces of a broken earth block: a burst that returns to its pool after its lifetime.
GameObject* BuildDebris() {
    GameObject* go = GameObject::Create("土块碎片");
    ParticleSystem* ps = Burst(go, 16, 1.0f);
    ps->main.gravityModifier = 1.0f;
    go->AddComponent<ExplosionVfx>();
    return go;
}

// A soul: a small glowing body that the fling throws about before it flies to the player.
GameObject* BuildSoul() {
    GameObject* go = GameObject::Create("灵魂");
    Model(go, "model", {0.3f, 0.3f, 0.3f});
    auto* body = go->AddComponent<Rigidbody>();
    body->useGravity = false;
    body->drag = 2.0f;
    go->AddComponent<Soul>()->rb = body;
    return go;
}

}  // namespace

void RegisterEffectTemplates() {
    for (int level = 1; level <= 5; ++level) {
        std::string name = "龙的子弹" + std::to_string(level);
        float size = 0.2f + 0.05f * static_cast<float>(level);
        Templates::Register(
            name, [name, size] { return BuildShot(name, size, kDragonShotSpeed); }, "",
            AssetSlots::kProjectile);
    }
    Templates::Register(
        "玩家的子弹攻击", [] { return BuildShot("玩家的子弹攻击", 0.45f, kOrbShotSpeed); }, "",
        AssetSlots::kProjectile);
    Templates::Register(
        "玩家的子弹暴击攻击", [] { return BuildShot("玩家的子弹暴击攻击", 0.55f, kOrbShotSpeed); }, "",
        AssetSlots::kProjectile);
    Templates::Register("金币雨", BuildCoinShower, "", AssetSlots::kEffect);
    Templates::Register("土块碎片", BuildDebris, "", AssetSlots::kEffect);
    Templates::Register("灵魂", BuildSoul, "", AssetSlots::kSoul);
}
