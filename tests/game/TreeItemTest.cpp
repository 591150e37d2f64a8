// Fruit trees: blows take hearts, an emptied tree drops from the food pool 2 s later and regrows 5 s
// after it fell empty; the camera's volume turns trees see-through while it passes them.
#include <algorithm>
#include <nlohmann/json.hpp>

#include "Camera/CameraTrigger.h"
#include "Items/TreeItem.h"
#include "Items/TreeTriggerMat.h"
#include "Pool/FoodPool.h"
#include "WorldFixture.h"
#include "WorldTemplates.h"
#include "engine/animation.h"
#include "engine/report.h"
#include "engine/scene.h"
#include "engine/time.h"

using namespace engine;

namespace {

// Puts trees from the scene's templates through blows and camera contact in simulated time. In the
// first half a blow goes in through OnITakeDamage, Loop::RunFor carries the tree past its drop and
// regrow delays, and the collected report lines tell which sounds, drops and messages came and
// when. Hearts and the pool's draw are fixed when a tree is made, so chance does not decide how
// many blows it takes or whether a bird falls. The second half moves a trigger volume by hand and
// reads the cutoff back from each tree's material.
class FruitTreeTest : public WorldTest {
  protected:
    // A fruit tree from the scene's template, with `hearts` hearts, and optionally the food pool.
    TreeItem* MakeTree(int hearts, bool withPool = true) {
        if (withPool) {
            auto* pool = GameObject::Create("FoodPool")->AddComponent<FoodPool>();
            pool->food = {"宠物鸟", "苹果", "蘑菇"};
            // Only the choice between bird and food is fixed. Which food falls stays open, so the
            // tests accept an apple or a mushroom.
            pool->drawPercent = [] { return 50.0f; };  // above the bird chance: food
        }
        GameObject* go = Instantiate(WorldTemplates::kFruitTree, Vector3{5, 0, 5}, Quaternion::identity());
        auto* tree = go->GetComponent<TreeItem>();
        // Replaces the count rolled at load, which lies between 3 and 8, so that a test knows how
        // many blows empty the tree.
        tree->currentHearts = hearts;
        Step();
        return tree;
    }
    int Sounds() const { return report.Count("sound 树被攻击"); }
    // The message that observing the tree shows.
    std::string Observed(TreeItem* tree) {
        size_t before = report.lines.size();
        tree->Interaction(tree->gameObject());
        // Exactly one new line that begins with "message " counts as an answer; no line, several
        // lines or another kind give an empty result. The 8 below is the length of that prefix.
        if (report.lines.size() != before + 1 || report.lines.back().text.rfind("message ", 0) != 0)
            return {};
        return report.lines.back().text.substr(8);
    }
};

}  // namespace

TEST_F(FruitTreeTest, ThreeBlowsEmptyATreeThatDropsTwoSecondsLaterAndRegrowsAfterFive) {
    TreeItem* tree = MakeTree(3);
    EXPECT_EQ(Observed(tree), TreeItem::kFullText);
    for (int i = 0; i < 3; ++i) {
        EXPECT_FALSE(tree->OnDeath());
        tree->OnITakeDamage(1, "Player");
        EXPECT_TRUE(tree->anim->IsPlaying(TreeItem::kHitClip));
    }
    EXPECT_EQ(Sounds(), 3);
    EXPECT_TRUE(tree->OnDeath());
    EXPECT_EQ(tree->currentHearts, 0);
    EXPECT_EQ(Observed(tree), TreeItem::kEmptyText);

    // The checks at 1.9 s and 2.1 s bracket the drop, and those at 4.9 s and 5.1 s bracket the
    // regrowth, all measured from the last blow.
    Loop::RunFor(1.9f);
    EXPECT_EQ(report.Count("drop 苹果") + report.Count("drop 蘑菇"), 0);
    Loop::RunFor(0.2f);
    EXPECT_EQ(report.Count("drop 苹果") + report.Count("drop 蘑菇"), 1);
    // A dropped item becomes a child of the pool, so the child count gives the number of drops.
    EXPECT_EQ(FoodPool::Instance->transform()->childCount(), 1);

    Loop::RunFor(2.8f);  // 4.9 s after the fatal blow
    EXPECT_TRUE(tree->OnDeath());
    Loop::RunFor(0.2f);
    EXPECT_FALSE(tree->OnDeath());
    // Regrowing rolls a new count from 3 to 8; it need not bring back the 3 hearts set at the
    // start.
    EXPECT_GE(tree->currentHearts, 3);
    EXPECT_LE(tree->currentHearts, 8);
    // Regrown before anything dropped is picked up.
    EXPECT_EQ(Observed(tree), TreeItem::kFullText);
}

// The events of examples/tree-to-bird.txt: a blow each 2-s cooldown, the drop 2 s after the third.
TEST_F(FruitTreeTest, StruckOncePerCooldownItDropsFoodOrABirdTwoSecondsAfterTheLastHeart) {
    struct Case {
        float draw;  // the pool's bird-or-food draw, in percent
        std::vector<std::string> drops;
    };
    for (Case c : {Case{50.0f, {"drop 苹果", "drop 蘑菇"}}, Case{0.0f, {"drop 宠物鸟"}}}) {
        SCOPED_TRACE(c.draw);
        // Clears away the previous case's tree and pool before MakeTree builds new ones, so that
        // FoodPool::Instance below is this case's pool and old lines do not shift the expected
        // times.
        Loop::ResetWorld();
        report.lines.clear();
        TreeItem* tree = MakeTree(3);
        FoodPool::Instance->drawPercent = [&c] { return c.draw; };
        const double t = Time::time;
        for (int blow = 0; blow < 3; ++blow) {
            tree->OnITakeDamage(1, "Player");
            // Blows land at 0, 2 and 4 s and the loop ends at 6 s, just when the drop is due. The
            // extra 0.1 s after the loop carries the clock safely past it.
            Loop::RunFor(2.0f);
        }
        Loop::RunFor(0.1f);
        std::vector<std::string> texts;
        for (auto& l : report.lines) {
            texts.push_back(l.text);
            // The size is read after the push, so the four lines are expected at 0, 2, 4 and 6 s.
            EXPECT_NEAR(l.time - t, 2.0 * static_cast<double>(texts.size() - 1), 0.05) << l.text;
        }
        ASSERT_EQ(texts.size(), 4u);
        EXPECT_EQ(texts[0], "sound 树被攻击");
        EXPECT_EQ(texts[2], "sound 树被攻击");
        EXPECT_NE(std::find(c.drops.begin(), c.drops.end(), texts[3]), c.drops.end()) << texts[3];
    }
}

TEST_F(FruitTreeTest, BlowsOnADeadTreeDoNothingAndHeartsNeverGoBelowZero) {
    TreeItem* tree = MakeTree(3);
    // Ten damage against three hearts stops at 0 and makes one sound, since sounds go by blow and
    // not by heart lost.
    tree->OnITakeDamage(10, "");
    EXPECT_TRUE(tree->OnDeath());
    EXPECT_EQ(tree->currentHearts, 0);
    EXPECT_EQ(Sounds(), 1);
    tree->OnITakeDamage(1, "Player");
    tree->OnITakeDamage(1, "鸟");
    EXPECT_EQ(Sounds(), 1);
    EXPECT_EQ(tree->currentHearts, 0);
    Loop::RunFor(2.1f);
    EXPECT_EQ(FoodPool::Instance->transform()->childCount(), 1);  // one drop for one emptying
}

TEST_F(FruitTreeTest, WithoutAFoodPoolNothingDropsButTheTreeStillRegrows) {
    TreeItem* tree = MakeTree(2, false);
    tree->OnITakeDamage(2, "Player");
    Loop::RunFor(5.1f);
    EXPECT_FALSE(tree->OnDeath());
    EXPECT_EQ(report.Count("drop 苹果") + report.Count("drop 蘑菇") + report.Count("drop 宠物鸟"), 0);
}

TEST_F(FruitTreeTest, ThePoolGoneDuringTheWaitMeansNoDrop) {
    TreeItem* tree = MakeTree(1);
    tree->OnITakeDamage(1, "Player");
    // The pool goes after the blow, while the drop is already pending, and 2.5 s then runs past
    // the moment it falls due.
    Destroy(FoodPool::Instance->gameObject());
    Loop::RunFor(2.5f);
    EXPECT_EQ(report.Count("drop 苹果") + report.Count("drop 蘑菇"), 0);
}

TEST_F(FruitTreeTest, EveryLoadGivesTreesAFreshCountOfHeartsInRange) {
    for (int i = 0; i < 40; ++i) {
        GameObject* go = Instantiate(WorldTemplates::kFruitTree, Vector3{}, Quaternion::identity());
        // No step is run first: the count is already rolled when Instantiate returns.
        int hearts = go->GetComponent<TreeItem>()->currentHearts;
        EXPECT_GE(hearts, 3);
        EXPECT_LE(hearts, 8);
    }
    auto dump = StateDump::Collect()["trees"];
    ASSERT_EQ(dump.size(), 40u);
    EXPECT_FALSE(dump[0]["dead"].get<bool>());
}

namespace {

class SeeThroughTest : public WorldTest {
  protected:
    // The camera's volume: a kinematic trigger box, as the scene gives it.
    Transform* MakeCameraVolume(Vector3 at) {
        GameObject* go = GameObject::Create("CameraTrigger");
        go->transform()->SetPosition(at);
        auto* box = go->AddComponent<BoxCollider>();
        box->isTrigger = true;
        box->size = {1, 1, 1};
        auto* body = go->AddComponent<Rigidbody>();
        // Kinematic and without gravity, the volume stays where a test puts it and does not fall
        // between steps.
        body->isKinematic = true;
        body->useGravity = false;
        go->AddComponent<CameraTrigger>();
        return go->transform();
    }
    // Nothing in this chain is checked for null, so the tree must have a direct "TreeTrigger"
    // child that carries the component.
    static float Cutoff(GameObject* tree) {
        return tree->transform()
            ->Find("TreeTrigger")
            ->gameObject()
            ->GetComponent<TreeTriggerMat>()
            ->firstMaterial->GetFloat(TreeTriggerMat::kAlphaCutoff);
    }
};

}  // namespace

TEST_F(SeeThroughTest, EachOverlappingTreeIsCutAwayAndRestoredByItsOwnContact) {
    GameObject* a = Instantiate(WorldTemplates::kPine, Vector3{0, 0, 0}, Quaternion::identity());
    GameObject* b = Instantiate(WorldTemplates::kFruitTree, Vector3{2, 0, 0}, Quaternion::identity());
    Transform* volume = MakeCameraVolume({20, 2, 0});
    Step(3);
    EXPECT_FLOAT_EQ(Cutoff(a), TreeTriggerMat::kNormal);

    // The box is 1 wide, so here it spans x 0.5 to 1.5, between the trees at 0 and 2.
    volume->SetPosition({1, 2, 0});  // inside both crowns
    Step(3);
    EXPECT_FLOAT_EQ(Cutoff(a), TreeTriggerMat::kCutAway);
    EXPECT_FLOAT_EQ(Cutoff(b), TreeTriggerMat::kCutAway);

    // The box now spans x 2.7 to 3.7, beyond the first tree's trigger but still within the
    // second's.
    volume->SetPosition({3.2f, 2, 0});  // out of the first only
    Step(3);
    EXPECT_FLOAT_EQ(Cutoff(a), TreeTriggerMat::kNormal);
    EXPECT_FLOAT_EQ(Cutoff(b), TreeTriggerMat::kCutAway);

    // Each tree changed only its own material copy.
    EXPECT_NE(a->transform()->GetChild(0)->gameObject()->GetComponent<Renderer>()->sharedMaterial(),
              b->transform()->GetChild(0)->gameObject()->GetComponent<Renderer>()->sharedMaterial());
}

TEST_F(SeeThroughTest, ATreeTriggerWithoutItsSwitchIsLoggedAndLeftAlone) {
    GameObject* bare = GameObject::Create("bare");
    // The tag alone marks this object as a tree trigger; it gets no TreeTriggerMat, which is what
    // the warning reports.
    bare->SetTag("TreeTrigger");
    bare->AddComponent<BoxCollider>()->isTrigger = true;
    GameObject* other = GameObject::Create("rock");
    other->AddComponent<BoxCollider>();
    MakeCameraVolume({0, 0, 0});
    Step(3);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "没有 TreeTriggerMat 组件"));
    // A count of 1 after three steps of contact also shows that the warning is not repeated on
    // every step.
    EXPECT_EQ(log.Count(LogLevel::Warning), 1);  // the untagged rock is ignored
}
