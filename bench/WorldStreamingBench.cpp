// The world's streaming while the player walks round the meadow of scene "Main", as the scene's
// world builder makes it: 100 ground plots, 50 scattered trees and 1 000 flower records.
//  - BM_WorldStreamingPasses: the streaming passes alone, each on the frames it is due at 60 frames a
//    second (plots every 0.5 s, trees every 1 s, the flower check every 0.2 s), averaged per frame.
//  - BM_WorldStreamingFrame: whole frames of that world (physics steps, routines, all components).
#include <benchmark/benchmark.h>

#include <cmath>
#include <nlohmann/json.hpp>

#include "Game.h"
#include "MainScene.h"
#include "Manager/HideTheDisplayPlotManager.h"
#include "Manager/PlantSettingManager_Optimized.h"
#include "engine/log.h"
#include "engine/loop.h"
#include "engine/object.h"
#include "engine/physics.h"
#include "engine/random.h"
#include "engine/report.h"
#include "engine/scene.h"

using namespace engine;

namespace {

constexpr float kWalkSpeed = 5.0f;    // metres per second
constexpr float kWalkRadius = 55.0f;  // a round through the meadow, outside the home square
constexpr float kFrame = 1.0f / 60.0f;

// The world part of scene "Main" round a stand-in player, with its first second run.
struct World {
    Transform* player = nullptr;
    HideTheDisplayPlotManager* streaming = nullptr;
    PlantSettingManager_Optimized* field = nullptr;
    float angle = 0.0f;
    Log::Sink previousSink;

    World() {
        game::RegisterGame();
        Loop::ResetWorld();
        Random::InitState(19);
        previousSink = Log::SetSink([](LogLevel, const std::string&) {});
        SceneManager::RegisterScene("WorldStreamingBench", [] {
            MainPlayerPart standIn;
            standIn.girl = GameObject::Create("Player");
            standIn.girl->SetTag("Player");
            standIn.girl->transform()->SetPosition({kWalkRadius, 0, 0});
            BuildMainWorld(MainBattlePart{}, standIn);
        });
        SceneManager::LoadScene("WorldStreamingBench");
        player = GameObject::FindWithTag("Player")->transform();
        streaming = FindObjectOfType<HideTheDisplayPlotManager>();
        for (int i = 0; i < 120; ++i) {
            Step();
            Loop::Frame(kFrame);
        }
        field = PlantSettingManager_Optimized::instance.Get();  // set before the field's first frame
    }
    ~World() {
        Loop::ResetWorld();
        Log::SetSink(previousSink);
    }
    void Step() {
        angle += kWalkSpeed * kFrame / kWalkRadius;
        player->SetPosition({std::cos(angle) * kWalkRadius, 0.0f, std::sin(angle) * kWalkRadius});
    }
    void Report(benchmark::State& state) const {
        auto dump = StateDump::Collect();
        state.counters["flowers_shown"] = dump["flowers"]["shown"].get<double>();
        state.counters["trees_shown"] = dump["world"]["treesShown"].get<double>();
        state.counters["plots_shown"] = dump["world"]["plotsShown"].get<double>();
        state.counters["colliders"] =
            static_cast<double>(GameObject::FindObjectsOfType<Collider>(true).size());
    }
};

void BM_WorldStreamingPasses(benchmark::State& state) {
    World world;
    long frame = 0;
    for (auto _ : state) {
        world.Step();
        // Game time stands still here, so each pass is opened on the frames it would be due.
        if (frame % 30 == 0) world.streaming->lastUpdateTime = -1e9f;
        if (frame % 60 == 0) world.streaming->lastUpdateTreeTime = -1e9f;
        world.streaming->Update();
        if (frame % 12 == 0) world.field->CheckForUpdate();
        ++frame;
    }
    world.Report(state);
}
BENCHMARK(BM_WorldStreamingPasses)->Unit(benchmark::kMicrosecond)->MinTime(2.0);

void BM_WorldStreamingFrame(benchmark::State& state) {
    World world;
    for (auto _ : state) {
        world.Step();
        Loop::Frame(kFrame);
    }
    world.Report(state);
}
BENCHMARK(BM_WorldStreamingFrame)->Unit(benchmark::kMicrosecond)->MinTime(2.0);

}  // namespace
