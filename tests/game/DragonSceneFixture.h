#pragma once
// Scene "Main" with dragons and eggs put in directly (no player yet): a dragon of a chosen kind
// hatched at a spot, enemies taken from the enemy pool into the battle, the egg generator's counters
// and the player-visible events as lines.
#include <string>

#include "GameTestSupport.h"
#include "Items/Dragon.h"
#include "Items/Enemy.h"
#include "Items/Seed.h"
#include "MainSceneFixture.h"
#include "Manager/DragonEggControlerManager.h"
#include "Manager/GameManager.h"
#include "Pool/EnemyPool.h"
#include "engine/physics.h"
#include "engine/scene.h"

class DragonSceneTest : public MainSceneTest {
  protected:
    ReportLines report;

    // A dragon of that template, hatched as the hatcher does: fresh record, placed, at home.
    static Dragon* Hatch(engine::Vector3 at = {3, 0, -4}, const char* kind = "普通龙") {
        const engine::Template* tpl = engine::Templates::Find(kind);
        if (!tpl) return nullptr;
        engine::GameObject* go = engine::Instantiate(*tpl, at, engine::Quaternion::identity());
        auto* dragon = go->GetComponent<Dragon>();
        dragon->InitData();
        dragon->SetInScene(InScene::家园);
        return dragon;
    }
    // A minion from the pool at `at`, listed in the battle (the dragons aim at the listed enemies);
    // a sturdy one outlives any number of shots.
    static Enemy* SpawnEnemy(engine::Vector3 at, bool sturdy = false) {
        engine::GameObject* go = EnemyPool::Instance->SpawnEnemy(at);
        GameManager::Instance->AddToEnemyBattleList(go);
        auto* enemy = go->GetComponent<Enemy>();
        if (sturdy) enemy->currentHealth = 1000000;
        return enemy;
    }
    static Seed* MakeEgg(engine::Vector3 at) {
        engine::GameObject* go = engine::Instantiate("龙蛋", at, engine::Quaternion::identity());
        return go ? go->GetComponent<Seed>() : nullptr;
    }
    static DragonEggControlerManager& Generator() { return *DragonEggControlerManager::Instance; }
    static bool Listed(const engine::GameObject* go) {
        for (auto& r : GameManager::Instance->PlayerItemGameObjects)
            if (r.Get() == go) return true;
        return false;
    }
    int Count(const std::string& line) const { return report.Count(line); }
};
