// Scene "Main" carries the battle manager with the home in its target list, the home and the
// player data in the state dump.
#include <nlohmann/json.hpp>

#include "EngineFixture.h"
#include "Events/GameEvents.h"
#include "Home/HomeItem.h"
#include "MainSceneFixture.h"
#include "Manager/GameManager.h"
#include "ScriptableObject/GameAssets.h"
#include "engine/report.h"

using namespace engine;

using MainBattleScene = MainSceneTest;

TEST_F(MainBattleScene, HomeIsATargetAndTheDumpShowsHomeAndPlayer) {
    ASSERT_TRUE(GameManager::Instance);
    ASSERT_TRUE(HomeItem::Instance);
    bool homeListed = false;
    for (auto& r : GameManager::Instance->PlayerItemGameObjects)
        homeListed |= r && r->CompareTag("Home") && r->GetComponent<HomeItem>() == HomeItem::Instance.Get();
    EXPECT_TRUE(homeListed);
    EXPECT_TRUE(GameManager::Instance->sliderAttackPanel);
    EXPECT_TRUE(GameManager::Instance->btnStartBattle);
    auto dump = StateDump::Collect();
    EXPECT_EQ(dump["homeHealth"], 50);
    EXPECT_EQ(dump["homeMaxHealth"], 50);
    EXPECT_EQ(dump["coins"], 0);
    EXPECT_EQ(dump["hunger"], 100);
    EXPECT_EQ(dump["inventory"], nlohmann::json::array());
}
