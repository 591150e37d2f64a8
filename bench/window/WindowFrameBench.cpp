// One frame of the game in its 1280x720 window on this machine's renderer: scene Main in the day-12
// night with every shape and effect of a battle on screen. The day-12 wave (14 minions and 5
// bosses, too sturdy to fall) marches on and strikes 20 home walls; three level-5 dragons, one of
// each rarity, fire at it; the girl presses the attack button as often as it allows, so that the orb
// fires beside her; an enemy's worth of souls flies to her every second; shots, hits, sparks and
// their flashes come with them; and the full display (banner, calendar, bars, stick, buttons).
// Each iteration is what the program does a frame: events, the game's frame, sound, drawing and
// presenting (no pacing). Reported: wall milliseconds and frames a second, the main thread's own
// CPU milliseconds a frame (the software renderer's threads not counted) and the shapes drawn.
// Needs a display (xvfb-run -a build/bench/window_benchmarks); WINDOW_BENCH_SHOT=FILE writes the
// measured picture.
#include <benchmark/benchmark.h>
#include <time.h>

#include <algorithm>
#include <chrono>
#include <string>

#include "Day12Wave.h"
#include "DragonTemplates.h"
#include "Home/HomeItem.h"
#include "Items/Dragon.h"
#include "MainSceneBench.h"
#include "Manager/EnemySpawner.h"
#include "Manager/GameManager.h"
#include "Manager/SeasonTimeSystem.h"
#include "Manager/VFXManager.h"
#include "Player/PlayerAttackState.h"
#include "Pool/EnemyPool.h"
#include "Pool/VfxFxPool.h"
#include "ScriptableObject/GameAssets.h"
#include "ScriptableObject/VfxListSO.h"
#include "UI/MyUIManager.h"
#include "Window.h"
#include "engine/loop.h"
#include "engine/render.h"

using namespace engine;

namespace {

constexpr float kFrame = 1.0f / 60.0f;
constexpr int kPressFrames = 68;  // the attack button frees itself after 1.1 s
constexpr int kDeathFrames = 60;  // an enemy's worth of souls every second
constexpr int kSoulsPerDeath = 5;

double ThreadSeconds() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

// An earth block put down as a wall: its body and the model the window draws.
GameObject* VisibleWall() {
    GameObject* wall = GameObject::Create("普通土块");
    wall->transform()->SetPosition({0, 0.5f, 0});
    wall->AddComponent<BoxCollider>();
    GameObject* model = GameObject::Create("Model", wall->transform());
    model->AddComponent<MeshFilter>()->SetMesh(Mesh::Create("普通土块", {1, 1, 1}));
    model->AddComponent<MeshRenderer>();
    return wall;
}

// The night being measured, from the battle's start with its wave on the field.
class Night {
  public:
    Night() : scene_(12, 12) {
        float x = -4.0f;
        for (const DragonLook& look : DragonTemplates::Looks()) {  // before the stump
            auto* dragon = Instantiate(look.templateName, Vector3{x, 0, -4.5f}, Quaternion::identity())
                               ->GetComponent<Dragon>();
            dragon->InitData();
            dragon->ReceiveCoinsAndUpgrade(430);  // level 5: a shot a second
            x += 4.0f;
        }
        GameManager* manager = GameManager::Instance.Get();
        day12::AddWalls(*manager, VisibleWall);
        Loop::RunFor(1.0f);
        SeasonTimeSystem::Instance->StartCoroutine(manager->StartTheBattle(12));
        Loop::Frames(3);
        EnemySpawner* spawner = EnemySpawner::Instance.Get();
        spawner->StopEnemySpawner();
        const int minions = spawner->GetEnemyCountForDay(12), bosses = spawner->GetBossCountForDay(12);
        for (int i = 0; i < minions + bosses; ++i) {
            Vector3 p = spawner->GetSpawnPosition();
            Quaternion facing = EnemySpawner::GetFacingRotation(p, spawner->homeCenter);
            bench::ListSturdyEnemy(i < minions ? EnemyPool::Instance->SpawnEnemy(p, facing)
                                               : EnemyPool::Instance->SpawnBoss(p, facing));
        }
        if (MyUIManager::Instance)
            MyUIManager::Instance->ShowTextMessage("夜晚马上降临，战斗准备开始！", 1000.0f);
        // Night: the sun as the clock leaves it after nightfall.
        for (Light* sun : GameObject::FindObjectsOfType<Light>()) {
            sun->SetIntensity(0.0f);
            sun->SetColor({0, 0, 1});
        }
        attack_ = FindObjectOfType<PlayerAttackState>();
        soul_ = VFXManager::Instance->GetVFXItemSO(VfxListSO::kSouls);
        dying_ = GameManager::Instance->EnemyItemGameObjects.front();
    }
    // The game's frame: the girl's press when her button is free, souls when an enemy dies. She is
    // kept fed: at 0 hunger the home would lose health until it fell and the defeat cleared the wave.
    void Frame() {
        PlayerScriptableObject& girl = GameAssets::Player();
        girl.currentHunger = girl.playerMaxHunger;
        if (frame_ % kPressFrames == 0 && attack_) attack_->ExecuteAttack();
        if (frame_ % kDeathFrames == 0 && dying_)
            for (int i = 0; i < kSoulsPerDeath; ++i)
                VfxFxPool::Instance->SpawnExplosion(soul_, dying_->transform()->position());
        ++frame_;
        Loop::Frame(kFrame);
    }

  private:
    bench::QuietMainScene scene_;
    Ref<PlayerAttackState> attack_;
    const VFXItemSO* soul_ = nullptr;
    Ref<GameObject> dying_;
    long frame_ = 0;
};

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
    Night night;
    // The wave walks to the walls and the shots start; then the text and mesh caches warm.
    for (int i = 0; i < 8 * 60; ++i) night.Frame();
    for (int i = 0; i < 30; ++i) {
        win->PollEvents();
        night.Frame();
        win->Draw();
        win->Present();
    }
    // What is measured, as a picture, when asked for.
    if (const char* shot = std::getenv("WINDOW_BENCH_SHOT")) win->SaveScreenshot(shot);
    double cpu0 = ThreadSeconds();
    double shapes = 0;
    auto wall0 = std::chrono::steady_clock::now();
    for (auto _ : state) {
        win->PollEvents();
        night.Frame();
        win->PlaySound();
        win->Draw();
        win->Present();
        shapes += static_cast<double>(win->shapeCount());
    }
    double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - wall0).count();
    double frames = static_cast<double>(state.iterations());
    state.counters["main_thread_ms"] = (ThreadSeconds() - cpu0) / frames * 1e3;
    state.counters["fps"] = frames / wall;
    state.counters["shapes"] = shapes / frames;
    state.counters["home_health"] = HomeItem::Instance ? HomeItem::Instance->currentHealth : 0;
    state.counters["enemies"] =
        GameManager::Instance ? static_cast<double>(GameManager::Instance->EnemyItemGameObjects.size()) : 0;
}
BENCHMARK(BM_WindowNightFrame)
    ->Unit(benchmark::kMillisecond)
    ->MinTime(3.0)
    ->ComputeStatistics("min",
                        [](const std::vector<double>& v) { return *std::min_element(v.begin(), v.end()); })
    ->ComputeStatistics("max",
                        [](const std::vector<double>& v) { return *std::max_element(v.begin(), v.end()); });

}  // namespace
