// One frame of the girl walking with the stick held through a field like the wild area: 1 000
// static colliders (trees, rocks, walls) on a ground, her body, capsule, actor and dig hit.
#include <benchmark/benchmark.h>

#include <random>

#include "Player/DigState.h"
#include "Player/SimpleActor.h"
#include "ScriptableObject/GameAssets.h"
#include "engine/animation.h"
#include "engine/log.h"
#include "engine/loop.h"
#include "engine/object.h"
#include "engine/physics.h"
#include "engine/random.h"
#include "engine/touch.h"

using namespace engine;

namespace {
constexpr float kField = 120.0f;

void BuildObstacles(int count) {
    std::minstd_rand rng(7);
    std::uniform_real_distribution<float> pos(-kField / 2, kField / 2);
    auto* ground = GameObject::Create("ground")->AddComponent<BoxCollider>();
    ground->transform()->SetPosition({0, -5.0f, 0});
    ground->size = {kField * 2, 10, kField * 2};
    for (int i = 0; i < count; ++i) {
        auto* go = GameObject::Create("obstacle");
        go->transform()->SetPosition({pos(rng), 1.0f, pos(rng)});
        if (i % 3 == 0) {
            go->AddComponent<SphereCollider>()->radius = 0.8f;
        } else if (i % 3 == 1) {
            go->AddComponent<BoxCollider>()->size = {1.5f, 2.0f, 1.5f};
            go->transform()->SetEulerAngles({0, 37.0f * i, 0});
        } else {
            go->AddComponent<CapsuleCollider>()->radius = 0.4f;
        }
    }
}

SimpleActor* BuildPlayer(TouchStick* stick) {
    GameObject* player = GameObject::Create("Girl");
    player->SetTag("Player");
    player->SetLayer(LayerMask::NameToLayer("Player"));
    player->transform()->SetPosition({0, 1.0f, 0});
    player->AddComponent<Rigidbody>();
    player->AddComponent<CapsuleCollider>();
    player->AddComponent<DigState>();
    auto* actor = player->AddComponent<SimpleActor>();
    auto* animator = GameObject::Create("Player", player->transform())->AddComponent<Animator>();
    for (const char* s : {"Idle", "Walk"}) animator->AddState(s, 1.0f, true);
    actor->animator = animator;
    actor->playerData = &GameAssets::Player();
    actor->inputMove = stick;
    return actor;
}

void BM_PlayerWalkFrame(benchmark::State& state) {
    Loop::ResetWorld();
    Random::InitState(3);
    auto previousSink = Log::SetSink([](LogLevel, const std::string&) {});
    BuildObstacles(1000);
    auto* stick = GameObject::Create("摇杆")->AddComponent<TouchStick>();
    SimpleActor* actor = BuildPlayer(stick);
    Loop::Frames(2);
    // Round and round a circle of about 16 m, so that she keeps meeting obstacles and turning.
    long frame = 0;
    for (auto _ : state) {
        float a = static_cast<float>(frame++) * 0.01f;
        stick->Drag(Vector2{std::cos(a), std::sin(a)} * stick->radius());
        Loop::Frame(1.0f / 60.0f);
    }
    state.counters["speed"] = actor->rb ? actor->rb->velocity.magnitude() : 0.0;
    Loop::ResetWorld();
    Log::SetSink(previousSink);
}
BENCHMARK(BM_PlayerWalkFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
