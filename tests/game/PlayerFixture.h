#pragma once
// The player's corner of scene "Main" without the clock, the battle and the waves: the display root
// with the status panel, the audio service with the game's sound list, the home stump, the dig-block
// pool, and then the scene's own player and wild parts (the stick, the five buttons, the girl, the
// ground, the home area, the dig area and the catcher spawner), the stump at the origin unless told
// otherwise. Player-visible events are recorded.
#include <nlohmann/json.hpp>
#include <string>

#include "Dig/DigManager.h"
#include "GameTestSupport.h"
#include "MainScene.h"
#include "Manager/AudoManager.h"
#include "Manager/EnemyWildManager.h"
#include "Player/AttackCooldownSystem.h"
#include "Player/SimpleActor.h"
#include "Pool/UndergroundItemPool.h"
#include "ScriptableObject/GameAssets.h"
#include "Trigger/WildTrigger.h"
#include "UI/PlayerStatePanel.h"
#include "engine/log.h"
#include "engine/physics.h"
#include "engine/scene.h"
#include "engine/touch.h"
#include "engine/ui.h"

inline MainWildPart BuildPlayerWorld(engine::Vector3 stumpAt = {}) {
    using engine::GameObject;
    MainClockPart clock;
    clock.hud = GameObject::Create("Canvas");
    MainBattlePart battle;
    battle.statusPanel =
        GameObject::Create("玩家状态", clock.hud->transform())->AddComponent<PlayerStatePanel>();
    auto* audio = GameObject::Create("AudioManager")->AddComponent<AudoManager>();
    audio->musicAndSoundEffects = MusicAndSoundEffectsSO::LoadFile(
        (GameAssets::DefaultDirectory() / "MusicAndSoundEffects.json").string());
    battle.stump = GameObject::Create("家树墩");
    battle.stump->transform()->SetPosition(stumpAt);
    auto* pool = GameObject::Create("UndergroundItemPool")->AddComponent<UndergroundItemPool>();
    pool->UndergroundItem = &GameAssets::WallList();
    MainPlayerPart player = BuildMainPlayer(clock, battle, MainEffectsPart{});
    return BuildMainWild(battle, player);
}

class PlayerWorld : public GameTest {
  protected:
    static constexpr float kFrame = 1.0f / 60.0f;
    // Spots of the scene: in the home area, in the wild on the dig area, and in the wild beside it.
    static constexpr engine::Vector3 kHome{0.0f, 1.0f, -5.8f};
    static constexpr engine::Vector3 kDigSpot{0.0f, 1.0f, -25.0f};
    static constexpr engine::Vector3 kBareWild{30.0f, 1.0f, 0.0f};

    void SetUp() override {
        GameTest::SetUp();
        GameAssets::LoadFrom(GameAssets::DefaultDirectory());
        engine::SceneManager::RegisterScene("PlayerWorld", [] { BuildPlayerWorld(); });
    }
    // Loads the world and lets its first frames run (the girl stands in the home area).
    void Load(const std::string& scene = "PlayerWorld") {
        ASSERT_TRUE(engine::SceneManager::LoadScene(scene));
        Step(3, kFrame);
        actor = SimpleActor::Instance.Get();
        ASSERT_NE(actor, nullptr);
        stick = engine::FindObjectOfType<engine::TouchStick>();
        grid = engine::FindObjectOfType<DigManager>();
        spawner = engine::FindObjectOfType<EnemyWildManager>();
    }
    static void Run(float seconds) { engine::Loop::RunFor(seconds, kFrame); }

    // Puts the girl somewhere at once; the home area's volume notices at the next physics step.
    void Place(engine::Vector3 at) {
        actor->transform()->SetPosition(at);
        if (actor->rb) actor->rb->velocity = engine::Vector3::zero();
        Step(2, kFrame);
    }
    // A press on the action button of that name, delivered at the next frame like a touch.
    static bool Press(const std::string& name) {
        bool found = engine::TouchInput::Press(name);
        Step(1, kFrame);
        return found;
    }
    static engine::TouchButton* Button(const std::string& name) {
        engine::Transform* t = engine::GameObject::Find("Canvas")->transform()->Find("动作按钮/" + name);
        return t ? t->gameObject()->GetComponent<engine::TouchButton>() : nullptr;
    }

    ReportLines events;
    engine::LogCapture log;
    SimpleActor* actor = nullptr;
    engine::TouchStick* stick = nullptr;
    DigManager* grid = nullptr;
    EnemyWildManager* spawner = nullptr;
};
