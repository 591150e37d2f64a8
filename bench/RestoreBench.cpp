// Starting scene "Main" from the largest auto-save sets a save file can hand the game: one start is
// the scene's load (the set restored) and its first second of play (60 frames, every restored
// object's first frame among them), its save files written for real into a fresh data directory (in
// /dev/shm where there is one). The sets: 200 saved objects of each of 30 templates (more than the
// restore makes again), and 200 apples each saved under the one before. Beside them, what a world
// pose query costs at the end of a chain of transforms, asked many times between two moves of the
// chain's root (the pose is kept from the first query until the chain moves again).
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "ScriptableObject/GameAssets.h"
#include "engine/log.h"
#include "engine/loop.h"
#include "engine/object.h"
#include "engine/prefs.h"
#include "engine/random.h"
#include "engine/save.h"
#include "engine/scene.h"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// Every template a saved set can name: dragons, eggs, enemies, the bulldozer, trees, flowers, the pet
// bird, shots, effects, souls, earth blocks and food.
const char* const kTemplates[] = {"普通龙",         "稀有龙",
                                  "史诗龙",         "龙蛋",
                                  "小兵",           "首领",
                                  "chache",         "果树",
                                  "松树",           "小精灵",
                                  "白桦",           "红色花朵",
                                  "黄色花朵",       "紫色花朵",
                                  "红色",           "黄色",
                                  "紫色",           "宠物鸟",
                                  "龙的子弹1",      "龙的子弹5",
                                  "玩家的子弹攻击", "玩家的子弹暴击攻击",
                                  "金币雨",         "土块碎片",
                                  "灵魂",           "普通土块",
                                  "中等土块",       "高级土块",
                                  "苹果",           "蘑菇"};

json Entry(const std::string& name, float x, float z) {
    return {{"template", name},   {"position", {x, 1.0f, z}}, {"rotation", {0, 0, 0, 1}},
            {"scale", {1, 1, 1}}, {"active", true},           {"components", json::array()}};
}

// 200 of each template, spread over the meadow, in the order of the list.
json EveryTemplate() {
    json objects = json::array();
    for (const char* name : kTemplates)
        for (int i = 0; i < 200; ++i)
            objects.push_back(
                Entry(name, static_cast<float>(i % 20) * 3 - 30, static_cast<float>(i / 20) * 3 - 30));
    return objects;
}

// 200 apples, each under the one before.
json Chain() {
    json objects = json::array();
    std::string parent;
    for (int i = 0; i < 200; ++i) {
        json e = Entry("苹果", 1, 1);
        if (!parent.empty()) e["parent"] = parent;
        parent = parent.empty() ? std::string("苹果") : parent + "/苹果";
        objects.push_back(std::move(e));
    }
    return objects;
}

fs::path FreshDataDirectory(const json& objects) {
    const fs::path base = fs::exists("/dev/shm") ? fs::path("/dev/shm") : fs::temp_directory_path();
    const fs::path dir = base / "stump-restore-bench";
    fs::remove_all(dir);
    fs::create_directories(dir);
    json set = {{"kept", json::array()}, {"objects", objects}};
    std::ofstream(dir / "SaveFileAudo.json") << json{{"Main", {{"type", "json"}, {"value", set}}}}.dump();
    return dir;
}

void StartFrom(benchmark::State& state, const json& objects) {
    using namespace engine;
    auto previous = Log::SetSink([](LogLevel, const std::string&) {});
    double worst = 0;
    for (auto _ : state) {
        state.PauseTiming();
        Loop::ResetWorld();
        Random::InitState(1);
        GameAssets::LoadFrom(GameAssets::DefaultDirectory());
        const fs::path dir = FreshDataDirectory(objects);
        PlayerPrefs::UseDirectory(dir);
        SaveFiles::SetDataDirectory(dir);
        const auto begin = std::chrono::steady_clock::now();
        state.ResumeTiming();

        SceneManager::LoadScene("Main");
        for (int i = 0; i < 60; ++i) Loop::Frame(1.0f / 60.0f);

        state.PauseTiming();
        worst =
            std::max(worst, std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count());
        state.ResumeTiming();
    }
    Loop::ResetWorld();
    SaveFiles::UseMemoryBackend();
    PlayerPrefs::UseMemoryBackend();
    Log::SetSink(previous);
    state.counters["worst_s"] = worst;
}

void BM_StartFromEveryTemplate(benchmark::State& state) {
    StartFrom(state, EveryTemplate());
}
BENCHMARK(BM_StartFromEveryTemplate)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

void BM_StartFromChain(benchmark::State& state) {
    StartFrom(state, Chain());
}
BENCHMARK(BM_StartFromChain)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

// Ten queries of the leaf's world position, rotation and scale after each move of the root of a
// chain `depth` transforms long; the figure is per query.
void BM_PoseQueriesAtChainEnd(benchmark::State& state) {
    using namespace engine;
    Loop::ResetWorld();
    const int depth = static_cast<int>(state.range(0));
    Transform* root = GameObject::Create("root")->transform();
    Transform* leaf = root;
    for (int i = 1; i < depth; ++i) {
        leaf = GameObject::Create("link", leaf)->transform();
        leaf->SetLocalPosition({0.5f, 0.25f, 0.0f});
        leaf->SetLocalEulerAngles({0.0f, 7.0f, 0.0f});
    }
    float x = 0;
    for (auto _ : state) {
        root->SetLocalPosition({x += 0.001f, 0, 0});
        for (int q = 0; q < 10; ++q) {
            benchmark::DoNotOptimize(leaf->position());
            benchmark::DoNotOptimize(leaf->rotation());
            benchmark::DoNotOptimize(leaf->lossyScale());
        }
    }
    state.counters["ns_per_query"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * 30,
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    Loop::ResetWorld();
}
BENCHMARK(BM_PoseQueriesAtChainEnd)->Arg(2)->Arg(16)->Arg(200);

}  // namespace
