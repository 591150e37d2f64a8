// Scene "Main": a fruit tree out in the wild struck until it drops a pet bird, which lies in the wild;
// the dump's trees and birds show it.
#include <cmath>
#include <nlohmann/json.hpp>

#include "GameTestSupport.h"
#include "Items/TreeItem.h"
#include "MainSceneFixture.h"
#include "Pet/PetBird.h"
#include "Player/SimpleActor.h"
#include "Pool/FoodPool.h"
#include "Trigger/WildTrigger.h"
#include "engine/physics.h"
#include "engine/report.h"

using namespace engine;

namespace {

class TreeToBirdTest : public MainSceneTest {
  protected:
    // A fruit tree well outside the home area.
    static TreeItem* WildTree() {
        for (TreeItem* tree : GameObject::FindObjectsOfType<TreeItem>(true)) {
            Vector3 p = tree->transform()->position();
            if (tree->dropPosition && std::fabs(p.x) > 15 && std::fabs(p.z) > 15) return tree;
        }
        return nullptr;
    }
    static nlohmann::json DumpOf(TreeItem* tree) {
        const nlohmann::json dump = StateDump::Collect();
        for (auto& t : dump["trees"])
            if (std::fabs(t["position"][0].get<float>() - tree->transform()->position().x) < 1e-3f &&
                std::fabs(t["position"][2].get<float>() - tree->transform()->position().z) < 1e-3f)
                return t;
        return {};
    }
    ReportLines events;
};

TEST_F(TreeToBirdTest, ATreeStruckEmptyInTheWildDropsABirdThatLiesThereAndRegrows) {
    TreeItem* tree = WildTree();
    ASSERT_NE(tree, nullptr);
    SimpleActor* girl = SimpleActor::Instance.Get();
    ASSERT_NE(girl, nullptr);
    girl->transform()->SetPosition(tree->transform()->position() + Vector3{2, 1, 0});
    Loop::Frames(3);
    ASSERT_EQ(WildTrigger::PlayerInSceneName, "野外区域");
    FoodPool::Instance->drawPercent = [] { return 0.0f; };  // within the bird chance

    const int hearts = tree->currentHearts;
    ASSERT_GE(hearts, 3);
    for (int i = 0; i < hearts; ++i) {
        tree->OnITakeDamage(1, "Player");  // one swing every 2 s, as the attack button's cooldown allows
        Loop::RunFor(2.0f);
    }
    EXPECT_EQ(events.Count("sound 树被攻击"), hearts);
    EXPECT_EQ(events.Count("drop 宠物鸟"), 1);
    EXPECT_NEAR(events.TimeOf("drop 宠物鸟") - events.TimeOf("sound 树被攻击"), 2.0 * (hearts - 1) + 2.0,
                0.05);
    nlohmann::json entry = DumpOf(tree);
    EXPECT_EQ(entry["hearts"], 0);
    EXPECT_EQ(entry["dead"], true);

    Loop::RunFor(1.5f);
    nlohmann::json birds = StateDump::Collect()["birds"];
    ASSERT_EQ(birds.size(), 1u);
    EXPECT_EQ(birds[0]["atHome"], false);
    EXPECT_EQ(birds[0]["state"], "Idle");
    EXPECT_EQ(birds[0]["lifeTimeLeft"], PetBird::kLifeSeconds);
    PetBird* bird = FindObjectOfType<PetBird>();
    EXPECT_EQ(bird->ItemDataBase()->inScene, InScene::野外);
    EXPECT_TRUE(bird->DeleteTimerRunning());
    EXPECT_FALSE(bird->ItemRigidbody()->isKinematic);
    EXPECT_EQ(PlayerPrefs::GetInt("FirstDropPetBird", 0), 1);

    Loop::RunFor(2.0f);  // 5 s after it fell empty
    entry = DumpOf(tree);
    EXPECT_EQ(entry["dead"], false);
    EXPECT_GE(entry["hearts"].get<int>(), 3);
}

}  // namespace
