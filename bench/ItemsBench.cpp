// The girl's bump detection in steady play: a contact with an object already looked up, with or
// without the interface, costs one lookup of the cache, however many objects it holds.
#include <benchmark/benchmark.h>

#include <vector>

#include "InterFace/ICollisionInteraction.h"
#include "Player/CollisionInteractionControl.h"
#include "engine/loop.h"
#include "engine/object.h"

namespace {
class Bumped : public engine::Component, public ICollisionInteraction {
  public:
    int bumps = 0;
    void OnSceneCollisionEnter() override { ++bumps; }
};
}  // namespace

// One contact with each of N touched objects, half of them answering.
static void BM_BumpContacts(benchmark::State& state) {
    engine::Loop::ResetWorld();
    auto* bumps = engine::GameObject::Create("Girl")->AddComponent<CollisionInteractionControl>();
    std::vector<engine::GameObject*> touched;
    for (int i = 0; i < state.range(0); ++i) {
        engine::GameObject* go = engine::GameObject::Create("touched");
        if (i % 2 == 0) go->AddComponent<Bumped>();
        touched.push_back(go);
    }
    for (auto _ : state)
        for (engine::GameObject* go : touched) bumps->HandleCollision(go);
    state.SetItemsProcessed(state.iterations() * state.range(0));
    engine::Loop::ResetWorld();
}
BENCHMARK(BM_BumpContacts)->Arg(10)->Arg(1000);
