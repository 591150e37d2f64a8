// One frame of the girl walking with the stick held through a field like the wild area: 1 000
// static colliders (trees, rocks, walls) on a ground, her body, capsule, actor and dig hit.
#include <benchmark/benchmark.h>

#include <cmath>

#include "ObstacleField.h"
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
    bench::BuildObstacleField(1000);
    auto* stick = GameObject::Create("摇杆")->AddComponent<TouchStick>();
    SimpleActor* actor = BuildPlayer(stick);
    Loop::Frames(2);
    // After a point running round a circle of 20 m, so that she stays on the field, keeps meeting
    // obstacles and keeps turning.
    long frame = 0;
    for (auto _ : state) {
        float a = static_cast<float>(frame++) * 0.01f;
        Vector3 to = Vector3{20.0f * std::cos(a), 0, 20.0f * std::sin(a)} - actor->transform()->position();
        Vector2 dir = Vector2{to.x, to.z}.normalized();
        stick->Drag(dir * stick->radius());
        Loop::Frame(1.0f / 60.0f);
    }
    // Her speed and height at the end, to show she is still walking on the ground.
    state.counters["speed"] = actor->rb ? actor->rb->velocity.magnitude() : 0.0;
    state.counters["height"] = actor->transform()->position().y;
    Loop::ResetWorld();
    Log::SetSink(previousSink);
}
BENCHMARK(BM_PlayerWalkFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
