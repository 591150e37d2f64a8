#pragma once
// Scene "Main" for the night benchmarks: loaded fresh with stored data in memory, the shipped assets
// and a seeded random stream, the log silenced while the object lives; the world is cleared when it
// goes. Enemies from the pool can be made to outlive every shot, so that the measured frames keep the
// whole wave on the field.
#include <cstdint>

#include "Items/Enemy.h"
#include "Manager/GameManager.h"
#include "Manager/SeasonTimeSystem.h"
#include "ScriptableObject/GameAssets.h"
#include "engine/log.h"
#include "engine/loop.h"
#include "engine/prefs.h"
#include "engine/random.h"
#include "engine/save.h"
#include "engine/scene.h"

namespace bench {

class QuietMainScene {
  public:
    // `day`: the saved day the clock starts on (0 keeps a new game's).
    explicit QuietMainScene(uint32_t seed, int day = 0) {
        using namespace engine;
        Loop::ResetWorld();
        Random::InitState(seed);
        previous_ = Log::SetSink([](LogLevel, const std::string&) {});
        PlayerPrefs::UseMemoryBackend();
        SaveFiles::UseMemoryBackend();
        GameAssets::LoadFrom(GameAssets::DefaultDirectory());
        SceneManager::LoadScene("Main");
        if (day > 0) SaveFiles::Save<int>(SeasonTimeSystem::SAVE_KEY_CURRENT_DAY, day);
        Loop::Frames(3);  // the clock reads its day a frame after the scene loads
    }
    ~QuietMainScene() {
        engine::Loop::ResetWorld();
        engine::Log::SetSink(previous_);
    }
    QuietMainScene(const QuietMainScene&) = delete;
    QuietMainScene& operator=(const QuietMainScene&) = delete;

  private:
    engine::Log::Sink previous_;
};

// Listed in the battle and too sturdy for any number of shots.
inline void ListSturdyEnemy(engine::GameObject* enemy) {
    enemy->GetComponent<Enemy>()->currentHealth = 100000000;
    GameManager::Instance->AddToEnemyBattleList(enemy);
}

}  // namespace bench
