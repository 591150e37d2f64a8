// Scene "Main" carries the effect pool and manager with the effect list's templates, the coin
// transfer, the message feed, the tutorial tips and the morning upgrade, all wired and in the dump.
#include <nlohmann/json.hpp>
#include <string>

#include "Events/GameEvents.h"
#include "GameTestSupport.h"
#include "Home/HomeItem.h"
#include "Items/CoinTransferManager.h"
#include "Items/ExplosionVfx.h"
#include "Items/Furniture.h"
#include "Items/GoldParticle.h"
#include "Items/Soul.h"
#include "MainSceneFixture.h"
#include "Manager/SeasonTimeSystem.h"
#include "Manager/TeachingManager.h"
#include "Manager/UpLevelAddPropertyManager.h"
#include "Manager/VFXManager.h"
#include "Pool/VfxFxPool.h"
#include "ScriptableObject/VFXItemSO.h"
#include "UI/MessScrollingPromptPanel.h"
#include "UI/MyUIManager.h"
#include "Vfxs/Dragon_ProjectileMover.h"
#include "engine/particles.h"
#include "engine/prefs.h"

using namespace engine;

using MainServicesScene = MainSceneTest;

TEST_F(MainServicesScene, TheEffectListSpawnsItsTemplatesFromThePool) {
    ASSERT_TRUE(VFXManager::Instance && VfxFxPool::Instance);
    // Each row sets exactly one flag, and the loop checks all four components, so a spawned
    // template must carry its own component and none of the other three.
    struct Entry {
        int index;
        const char* name;
        bool shot, soul, debris, coins;
    };
    const Entry entries[] = {
        {1, "龙的子弹1", true, false, false, false},
        {5, "龙的子弹5", true, false, false, false},
        {6, "金币雨", false, false, false, true},
        {7, "土块碎片", false, false, true, false},
        {8, "玩家的子弹攻击", true, false, false, false},
        {9, "灵魂", false, true, false, false},
        {10, "玩家的子弹暴击攻击", true, false, false, false},
    };
    for (const Entry& e : entries) {
        SCOPED_TRACE(e.name);
        VFXItemSO* so = VFXManager::Instance->GetVFXItemSO(e.index);
        ASSERT_NE(so, nullptr);
        EXPECT_EQ(so->name, e.name);
        // Nothing spawned in this loop is handed back, so the objects of earlier rows are still
        // about when later rows run and when the souls are counted.
        GameObject* go = VfxFxPool::Instance->SpawnExplosion(so, {1, 0, 1});
        ASSERT_NE(go, nullptr);
        auto* mover = go->GetComponent<Dragon_ProjectileMover>();
        EXPECT_EQ(mover != nullptr, e.shot);
        if (mover) {
            // Compared with the asset rather than a number, so rebalancing the damage range does
            // not break this test.
            EXPECT_EQ(mover->damage, so->Damage());
            // A shot refers to its pool weakly; an expired reference would leave it nowhere to
            // return to.
            EXPECT_FALSE(mover->Pool.expired());
        }
        EXPECT_EQ(go->GetComponent<Soul>() != nullptr, e.soul);
        EXPECT_EQ(go->GetComponent<ExplosionVfx>() != nullptr, e.debris);
        EXPECT_EQ(go->GetComponent<GoldParticle>() != nullptr, e.coins);
    }
    // One row is a soul, so a count of 1 also shows that the scene brought none of its own.
    EXPECT_EQ(StateDump::Collect()["souls"], 1);

    VFXManager::Instance->PlayExplosionPS({2, 0.7f, 2});
    ParticleSystem* explosion = VFXManager::Instance->ExplosionPS.Get();
    ASSERT_NE(explosion, nullptr);
    EXPECT_TRUE(explosion->gameObject()->activeSelf());
    // No call stops the effect: it has to switch its object off by itself within 2.1 s.
    Loop::RunFor(2.1f);
    EXPECT_FALSE(explosion->gameObject()->activeSelf());

    auto* transfer = FindObjectOfType<CoinTransferManager>();
    ASSERT_NE(transfer, nullptr);
    EXPECT_TRUE(transfer->sportCoin);
}

TEST_F(MainServicesScene, MessagesScrollInTheFeedAndTipsShowInTheDialog) {
    ASSERT_TRUE(MessScrollingPromptPanel::Instance);
    EXPECT_EQ(MessScrollingPromptPanel::Instance->transform()->parent(), MyUIManager::Instance->transform());
    Loop::RunFor(4.0f);  // the girl's arrival in the home area at the start has left the feed
    GameEvents::OnShowMessageEvent.Invoke("金币不足");
    GameEvents::OnShowMessageEvent.Invoke("太重了，我拿不了更多物品！");
    // Long enough for both lines to finish rising and well short of the 2.5 s at which a line
    // starts to leave. The first has then been pushed up one place of 30 and the second rests at
    // 0.
    Loop::RunFor(0.6f);
    auto feed = StateDump::Collect()["feed"];
    ASSERT_EQ(feed.size(), 2u);
    EXPECT_EQ(feed[0]["text"], "金币不足");
    EXPECT_EQ(feed[0]["height"], 30.0);
    EXPECT_EQ(feed[1]["height"], 0.0);
    EXPECT_EQ(feed[1]["alpha"], 1.0);

    ASSERT_TRUE(TeachingManager::Instance);
    // With the 4.0 and 0.6 s above, about 6.6 s have passed since the fixture's three frames.
    Loop::RunFor(2.0f);  // the first tip fell due and shows in the scene's dialog
    EXPECT_EQ(StateDump::Collect()["tips"]["TeachingMode"], 1);
    EXPECT_TRUE(StateDump::Collect()["dialog"]["open"]);
}

TEST_F(MainServicesScene, TheMorningUpgradeIsWiredAndAnnounced) {
    auto* upgrades = FindObjectOfType<UpLevelAddPropertyManager>();
    ASSERT_NE(upgrades, nullptr);
    EXPECT_EQ(upgrades->homeItem, HomeItem::Instance);
    ASSERT_NE(upgrades->vfxItemSO, nullptr);
    EXPECT_EQ(upgrades->vfxItemSO->name, VFXItemSO::kCriticalShotName);
    // The addresses are compared, not the contents: an upgrade must change the shared player data,
    // not a copy of it.
    EXPECT_EQ(upgrades->playerScriptableObject, &GameAssets::Player());
    ReportLines report;
    // Day 2 is the first day that brings an upgrade; day 1 gives none.
    SeasonTimeSystem::OnDayChanged.Invoke(2, 0);
    int announced = 0;
    // rfind with position 0 is a starts-with test. The check stops before the property's name
    // because that is drawn at random.
    for (auto& line : report.lines)
        announced += line.text.rfind("dialog 恭喜！您的 <color=red>", 0) == 0 ? 1 : 0;
    EXPECT_EQ(announced, 1);
}

TEST_F(MainServicesScene, AFurnitureRewardJumpsOutWithItsSound) {
    const Template* chuang = Resources::Load("Prefabs/家具/chuang");
    ASSERT_NE(chuang, nullptr);
    ReportLines report;
    GameObject* prop = Instantiate(*chuang);
    ASSERT_NE(prop->GetComponent<Furniture>(), nullptr);
    // The jump is over by then, and the prop rests for several seconds before it would fly to the
    // player, so the height below is read at rest.
    Loop::RunFor(1.5f);
    EXPECT_EQ(report.Count("sound 龙蛋种下"), 1);
    EXPECT_NEAR(prop->transform()->position().y, 0.0f, 1e-3f);  // on the meadow
}
