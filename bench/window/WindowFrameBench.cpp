// One frame of the game in its 1280x720 window on this machine's renderer: scene Main at night
// with the day-12 wave (14 minions and 5 bosses) on the field striking 20 home walls, 3 dragons
// (one of each rarity), the girl and the full display (banner, calendar, home bar, stick and five
// action buttons).
// Each iteration is what the program does a frame: events, the game's frame, sound, drawing and
// presenting (no pacing). Reported: wall milliseconds and frames a second, and the main thread's
// own CPU milliseconds a frame (the software renderer's threads not counted). Needs a display
// (xvfb-run -a build/bench/window_benchmarks); WINDOW_BENCH_SHOT=FILE writes the measured picture.
#include <benchmark/benchmark.h>
#include <time.h>

#include <chrono>
#include <string>

#include "Day12Wave.h"
#include "DragonTemplates.h"
#include "Manager/EnemySpawner.h"
#include "Manager/GameManager.h"
#include "Pool/EnemyPool.h"
#include "ScriptableObject/GameAssets.h"
#include "UI/MyUIManager.h"
#include "Window.h"
#include "engine/log.h"
#include "engine/loop.h"
#include "engine/prefs.h"
#include "engine/random.h"
#include "engine/render.h"
#include "engine/save.h"
#include "engine/scene.h"

using namespace engine;

namespace {

double ThreadSeconds() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

void BuildNight() {
    Loop::ResetWorld();
    Random::InitState(12);
    PlayerPrefs::UseMemoryBackend();
    SaveFiles::UseMemoryBackend();
    GameAssets::LoadFrom(GameAssets::DefaultDirectory());
    SceneManager::LoadScene("Main");
    Loop::Frame(1.0f / 60.0f);
    // One dragon of each rarity placed in front of the stump.
    float x = -4.0f;
    for (const DragonLook& look : DragonTemplates::Looks()) {
        Instantiate(look.templateName, Vector3{x, 0, -4.5f}, Quaternion::identity());
        x += 4.0f;
    }
    GameManager* manager = GameManager::Instance.Get();
    EnemyPool* pool = EnemyPool::Instance.Get();
    EnemySpawner* spawner = EnemySpawner::Instance.Get();
    if (pool && spawner && manager) {
        // Earth blocks put down as walls: boxes of one metre on the ground.
        day12::AddWalls(*manager, [] {
            GameObject* wall = GameObject::Create("普通土块");
            wall->transform()->SetPosition({0, 0.5f, 0});
            wall->AddComponent<BoxCollider>();
            return wall;
        });
        day12::SpawnWave(*manager, *pool, *spawner);
    }
    if (MyUIManager::Instance)
        MyUIManager::Instance->ShowTextMessage("夜晚马上降临，战斗准备开始！", 1000.0f);
    // Let the wave reach the walls so that the measured frames mix marching and striking.
    Loop::RunFor(6.0f);
    // Night: the sun as the clock leaves it after nightfall.
    for (Light* sun : GameObject::FindObjectsOfType<Light>()) {
        sun->SetIntensity(0.0f);
        sun->SetColor({0, 0, 1});
    }
}

void BM_WindowNightFrame(benchmark::State& state) {
    static window::Window* win = [] {
        std::string error;
        auto w = window::Window::Open({1280, 720}, error);
        if (!w) std::fprintf(stderr, "window: %s\n", error.c_str());
        return w.release();
    }();
    if (!win) {
        state.SkipWithError("no window");
        return;
    }
    auto previousSink = Log::SetSink([](LogLevel, const std::string&) {});
    BuildNight();
    for (int i = 0; i < 30; ++i) {  // warm the text and mesh caches
        win->PollEvents();
        Loop::Frame(1.0f / 60.0f);
        win->Draw();
        win->Present();
    }
    // What is measured, as a picture, when asked for.
    if (const char* shot = std::getenv("WINDOW_BENCH_SHOT")) win->SaveScreenshot(shot);
    double cpu0 = ThreadSeconds();
    auto wall0 = std::chrono::steady_clock::now();
    for (auto _ : state) {
        win->PollEvents();
        Loop::Frame(1.0f / 60.0f);
        win->PlaySound();
        win->Draw();
        win->Present();
    }
    double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - wall0).count();
    double frames = static_cast<double>(state.iterations());
    state.counters["main_thread_ms"] = (ThreadSeconds() - cpu0) / frames * 1e3;
    state.counters["fps"] = frames / wall;
    state.counters["enemies"] =
        GameManager::Instance ? static_cast<double>(GameManager::Instance->EnemyItemGameObjects.size()) : 0;
    Loop::ResetWorld();
    Log::SetSink(previousSink);
}
BENCHMARK(BM_WindowNightFrame)->Unit(benchmark::kMillisecond)->MinTime(3.0);

}  // namespace
