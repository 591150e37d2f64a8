// Pet birds in the night battle in scene "Main": one frame of N birds at home chasing and pecking
// nineteen enemies, with the dragons and the rest of the scene running beside them.
#include <benchmark/benchmark.h>

#include <cmath>

#include "Events/GameEvents.h"
#include "Items/Enemy.h"
#include "Manager/GameManager.h"
#include "Manager/SeasonTimeSystem.h"
#include "Pet/PetBird.h"
#include "Player/SimpleActor.h"
#include "Pool/EnemyPool.h"
#include "ScriptableObject/GameAssets.h"
#include "Trigger/WildTrigger.h"
#include "engine/log.h"
#include "engine/loop.h"
#include "engine/prefs.h"
#include "engine/random.h"
#include "engine/save.h"
#include "engine/scene.h"

using namespace engine;

namespace {

void BM_PetBirdsBattleFrame(benchmark::State& state) {
    Loop::ResetWorld();
    Random::InitState(7);
    auto previousSink = Log::SetSink([](LogLevel, const std::string&) {});
    PlayerPrefs::UseMemoryBackend();
    SaveFiles::UseMemoryBackend();
    GameAssets::LoadFrom(GameAssets::DefaultDirectory());
    SceneManager::LoadScene("Main");
    Loop::Frames(3);
    SeasonTimeSystem::Instance->SetEnabled(false);  // no nightfall: this night is the one set up here
    WildTrigger::PlayerInSceneName = WildTrigger::kHomeArea;
    Transform* hands = SimpleActor::Instance->transform();
    for (int i = 0; i < state.range(0); ++i) {
        GameObject* go = Instantiate("宠物鸟", Vector3{2.0f * i - 4.0f, 0.0f, 3.0f}, Quaternion::identity());
        auto* bird = go->GetComponent<PetBird>();
        bird->CreatePetBirdData();
        bird->PickUp(hands);
        bird->Drop(hands);
    }
    GameEvents::OnStartTheBattleEvent.Invoke(StartStopBattle::开始战斗);
    for (int i = 0; i < 19; ++i) {
        float a = static_cast<float>(i) / 19.0f * 6.2831853f;
        GameObject* go =
            EnemyPool::Instance->SpawnEnemy(Vector3{std::cos(a) * 10.0f, 0.0f, std::sin(a) * 10.0f});
        go->GetComponent<Enemy>()->currentHealth = 100000000;
        GameManager::Instance->AddToEnemyBattleList(go);
    }
    Loop::RunFor(10.0f);  // the wave walks in and the birds find their targets
    int fighting = 0;
    for (PetBird* bird : GameObject::FindObjectsOfType<PetBird>()) fighting += bird->currentTarget ? 1 : 0;
    for (auto _ : state) Loop::Frame(1.0f / 60.0f);
    state.counters["birds_with_target"] = fighting;
    Loop::ResetWorld();
    Log::SetSink(previousSink);
}
// Without birds, the same night for comparison.
BENCHMARK(BM_PetBirdsBattleFrame)->Arg(0)->Arg(5)->Unit(benchmark::kMicrosecond);

}  // namespace
