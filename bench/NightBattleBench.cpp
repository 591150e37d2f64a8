// One frame of the heaviest night in scene "Main": day 12's wave (14 minions, 5 bosses) marching on
// and striking 20 walls round the home, three top-level dragons firing at it, the girl attacking as
// often as her button allows (the timing bar stopped, the orb firing), and souls in flight to her.
#include <benchmark/benchmark.h>

#include <cmath>
#include <string>

#include "Home/HomeItem.h"
#include "InterFace/IItemTakeDamage.h"
#include "Items/BaoZhu.h"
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
#include "engine/loop.h"

using namespace engine;

namespace {

constexpr float kFrame = 1.0f / 60.0f;
constexpr int kPressFrames = 68;  // the attack button frees itself after 1.1 s
constexpr int kDeathFrames = 60;  // an enemy's worth of souls every second
constexpr int kSoulsPerDeath = 5;

// A wall that never falls, so that the wave keeps striking the walls for the whole measurement.
class StandingWall : public Component, public IItemTakeDamage {
  public:
    void OnITakeDamage(int /*damage*/, const std::string& /*type*/) override {}
    bool OnDeath() override { return false; }
};

void AddWalls(int count, float radius) {
    for (int i = 0; i < count; ++i) {
        float a = static_cast<float>(i) / static_cast<float>(count) * 6.2831853f;
        GameObject* wall = GameObject::Create("土墙");
        wall->SetTag("Wall");
        wall->transform()->SetPosition(Vector3{std::cos(a) * radius, 0.5f, std::sin(a) * radius});
        wall->AddComponent<StandingWall>();
        GameManager::Instance->AddToPlayerBattleList(wall);
    }
}

// The day's wave, taken from the pool as the spawner does, outliving every shot.
void SpawnSturdyWave(int day) {
    EnemySpawner* spawner = EnemySpawner::Instance.Get();
    const int minions = spawner->GetEnemyCountForDay(day);
    const int bosses = spawner->GetBossCountForDay(day);
    for (int i = 0; i < minions + bosses; ++i) {
        Vector3 p = spawner->GetSpawnPosition();
        Quaternion facing = EnemySpawner::GetFacingRotation(p, spawner->homeCenter);
        GameObject* go = i < minions ? EnemyPool::Instance->SpawnEnemy(p, facing)
                                     : EnemyPool::Instance->SpawnBoss(p, facing);
        bench::ListSturdyEnemy(go);
    }
}

void BM_Day12NightFrame(benchmark::State& state) {
    bench::QuietMainScene scene(12, 12);
    for (Vector3 at : {Vector3{4, 0, 3}, Vector3{-4, 0, 3}, Vector3{0, 0, 5}}) {  // round the stump
        auto* dragon = Instantiate("普通龙", at, Quaternion::identity())->GetComponent<Dragon>();
        dragon->InitData();
        dragon->ReceiveCoinsAndUpgrade(430);  // level 5: a shot a second
    }
    AddWalls(20, 7.0f);
    Loop::RunFor(1.0f);

    // The battle as nightfall starts it; its own wave is replaced by one that stays on the field.
    SeasonTimeSystem* clock = SeasonTimeSystem::Instance.Get();
    clock->StartCoroutine(GameManager::Instance->StartTheBattle(12));
    Loop::Frames(3);
    EnemySpawner::Instance->StopEnemySpawner();
    SpawnSturdyWave(12);

    auto* attack = FindObjectOfType<PlayerAttackState>();
    const VFXItemSO* soul = VFXManager::Instance->GetVFXItemSO(VfxListSO::kSouls);
    GameObject* dying = GameManager::Instance->EnemyItemGameObjects.front().Get();
    long frame = 0;
    // One frame of the night: the girl's press when her button is free, souls when an enemy dies.
    // She is kept fed: at 0 hunger the home would lose health until it fell, and the defeat would
    // clear the wave, leaving most of a long measurement an empty field.
    PlayerScriptableObject& girl = GameAssets::Player();
    auto nightFrame = [&] {
        girl.currentHunger = girl.playerMaxHunger;
        if (frame % kPressFrames == 0) attack->ExecuteAttack();
        if (frame % kDeathFrames == 0)
            for (int i = 0; i < kSoulsPerDeath; ++i)
                VfxFxPool::Instance->SpawnExplosion(soul, dying->transform()->position());
        ++frame;
        Loop::Frame(kFrame);
    };
    // The wave walks to the walls, the pools grow to their peak and souls start to arrive.
    while (frame < 10 * 60) nightFrame();
    const int before = VfxFxPool::Instance->transform()->childCount();
    const int coinsBefore = girl.currentCoin;
    frame = 0;
    for (auto _ : state) nightFrame();

    const double seconds = static_cast<double>(state.iterations()) * kFrame;
    state.counters["enemies"] = static_cast<double>(GameManager::Instance->EnemyItemGameObjects.size());
    state.counters["coins_per_s"] = (girl.currentCoin - coinsBefore) / seconds;
    state.counters["effect_objects"] = static_cast<double>(VfxFxPool::Instance->transform()->childCount());
    state.counters["new_effect_objects"] =
        static_cast<double>(VfxFxPool::Instance->transform()->childCount() - before);
    state.counters["home_health"] = HomeItem::Instance ? HomeItem::Instance->currentHealth : 0;
    state.counters["orb_streak"] = static_cast<double>(FindObjectOfType<BaoZhu>()->criticalStrikeNumber);
}
BENCHMARK(BM_Day12NightFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
