#pragma once
// The field the physics and player benchmarks share, like the wild area: a ground and static
// colliders (trees, rocks, walls and a few trigger volumes) scattered over a square, the same on
// every run.
#include <random>

#include "engine/object.h"
#include "engine/physics.h"

namespace bench {

constexpr float kField = 120.0f;  // side of the square field

// Builds the ground and the colliders; returns the random stream for whatever comes next.
inline std::minstd_rand BuildObstacleField(int statics) {
    using namespace engine;
    std::minstd_rand rng(7);
    std::uniform_real_distribution<float> pos(-kField / 2, kField / 2);
    auto* ground = GameObject::Create("ground")->AddComponent<BoxCollider>();
    ground->transform()->SetPosition({0, -0.5f, 0});
    ground->size = Vector3{kField, 1, kField};
    for (int i = 0; i < statics; ++i) {
        auto* go = GameObject::Create("obstacle");
        go->transform()->SetPosition({pos(rng), 1.0f, pos(rng)});
        if (i % 3 == 0) {
            go->AddComponent<SphereCollider>()->radius = 0.8f;
        } else if (i % 3 == 1) {
            go->AddComponent<BoxCollider>()->size = Vector3{1.5f, 2.0f, 1.5f};
            go->transform()->SetEulerAngles({0, 37.0f * i, 0});
        } else {
            auto* c = go->AddComponent<CapsuleCollider>();
            c->radius = 0.4f;
            c->isTrigger = i % 6 == 2;  // some trigger volumes among them
        }
    }
    return rng;
}

}  // namespace bench
