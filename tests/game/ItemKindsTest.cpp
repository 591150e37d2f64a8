// The item kinds in scene "Main": earth blocks and walls, foods, the toy and the wandering figure.
#include <gtest/gtest.h>

#include <vector>

#include "Events/GameEvents.h"
#include "GameTestSupport.h"
#include "ItemSceneFixture.h"
#include "Items/Food.h"
#include "Items/Npc.h"
#include "Items/Toy.h"
#include "Items/Wall.h"
#include "Manager/GameManager.h"
#include "Pool/UndergroundItemPool.h"
#include "Pool/VfxFxPool.h"
#include "ScriptableObject/GameAssets.h"
#include "Tools/AutoSaveUtils.h"
#include "Trigger/WildTrigger.h"
#include "engine/animation.h"
#include "engine/autosave.h"
#include "engine/physics.h"
#include "engine/prefs.h"
#include "engine/save.h"
#include "engine/time.h"
#include "engine/tween.h"

using namespace engine;

namespace {

class ItemKinds : public ItemSceneTest {
  protected:
    void TearDown() override {
        WildTrigger::PlayerInSceneName = WildTrigger::kHomeArea;
        Time::timeScale = 1.0f;
        ItemSceneTest::TearDown();
    }
    static Npc* Figure() { return FindObjectOfType<Npc>(); }
    // Real seconds pass while game time stands still.
    static void RealSeconds(float seconds) {
        for (float t = 0; t < seconds; t += 1.0f / 60.0f) Loop::FrameApart(0.0f, 1.0f / 60.0f);
    }
};

TEST_F(ItemKinds, ABlockGetsAFreshRecordEveryTimeItIsTakenFromItsPool) {
    Wall* wall = Block(0);
    ASSERT_NE(wall, nullptr);
    ASSERT_NE(wall->WallData(), nullptr);
    EXPECT_EQ(wall->CompareTag("Wall"), true);
    EXPECT_NE(wall->GetComponent<AutoSave>(), nullptr);
    EXPECT_GE(wall->WallData()->currentHealth, 20);
    EXPECT_LT(wall->WallData()->currentHealth, 25);
    EXPECT_EQ(wall->WallData()->inScene, InScene::野外);
    wall->OnITakeDamage(15, "");
    ASSERT_GT(wall->WallData()->currentHealth, 0);
    wall->Pool.lock()->Release(wall->gameObject());
    EXPECT_EQ(wall->WallData(), nullptr);  // cleared when disabled
    EXPECT_EQ(Block(0), wall);             // the same object again, whole
    EXPECT_GE(wall->WallData()->currentHealth, 20);
    // Freshly dug, it never sinks away by itself.
    Loop::RunFor(25.0f);
    EXPECT_TRUE(wall->gameObject()->activeSelf());
    EXPECT_FALSE(wall->DeleteTimerRunning());
}

// A wall struck down goes back to its pool; the block it hands out next is the same object, and a
// wall built from it is saved like one built from a fresh block, however often that happens.
TEST_F(ItemKinds, AWallBuiltFromAReusedBlockIsInTheAutoSaveSet) {
    Transform* hand = GameObject::Create("hand")->transform();
    auto savedWalls = [] {
        int n = 0;
        const nlohmann::json set = AutoSaveManager::Capture();
        for (const auto& o : set["objects"])
            if (o.value("template", "") == "中等土块") ++n;
        return n;
    };
    Wall* first = nullptr;
    for (int taken = 1; taken <= 3; ++taken) {
        SCOPED_TRACE(taken);
        Wall* wall = Block(1);
        ASSERT_NE(wall, nullptr);
        if (!first) first = wall;
        EXPECT_EQ(wall, first);  // the pool hands out the struck-down block again
        wall->Drop(hand);
        EXPECT_EQ(savedWalls(), 1);
        wall->OnITakeDamage(wall->WallData()->currentHealth, "");
        ASSERT_FALSE(wall->gameObject()->activeSelf());  // back in its pool
        EXPECT_EQ(savedWalls(), 0);
    }
}

TEST_F(ItemKinds, PlayerBlowsOnlyReplayTheHitClipAndEnemyBlowsBreakTheWall) {
    Wall* wall = Block(1);
    ASSERT_NE(wall, nullptr);
    GameManager::Instance->AddToPlayerBattleList(wall->gameObject());
    auto* clip = wall->GetComponent<Animation>();
    int health = wall->WallData()->currentHealth;
    int samples = clip->sampleCount();
    wall->OnITakeDamage(100, "Player");
    EXPECT_EQ(wall->WallData()->currentHealth, health);
    EXPECT_TRUE(clip->IsPlaying(Wall::kHitClip));
    EXPECT_EQ(clip->sampleCount(), samples + 1);  // shown from its first frame at once

    int effects = VfxFxPool::Instance->HandedOutCount();
    wall->OnITakeDamage(health, "");
    EXPECT_EQ(report.Count("sound 墙碎裂"), 1);
    EXPECT_EQ(VfxFxPool::Instance->HandedOutCount(), effects + 1);  // the debris
    EXPECT_FALSE(wall->gameObject()->activeSelf());                 // back in its pool
    for (auto& target : GameManager::Instance->PlayerItemGameObjects)
        EXPECT_NE(target.Get(), wall->gameObject());
}

// Judged by where it lies, whatever area the player was last said to be in: a stack put down before
// the stump as the world starts again after a capture is at home, one put down from the flight home
// over the wild is not.
TEST_F(ItemKinds, ABlockPutDownInTheHomeAreaIsAWallAndInTheWildSinksAway) {
    struct Case {
        const char* what;
        Vector3 at;
        const char* playerArea;
        bool home;
    };
    const Case cases[] = {
        {"at home", {6, 0.5f, -6}, WildTrigger::kHomeArea, true},
        {"in the wild", {30, 0.5f, -6}, WildTrigger::kWildArea, false},
        {"at home, back from a capture", {0, 2.6f, -4.7f}, WildTrigger::kWildArea, true},
        {"over the wild, flying home", {0, 8, -30}, WildTrigger::kHomeArea, false},
    };
    Transform* hand = GameObject::Create("hand")->transform();
    std::vector<Wall*> walls;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Wall* wall = Block(0, c.at);
        WildTrigger::PlayerInSceneName = c.playerArea;
        wall->Drop(hand);
        EXPECT_EQ(wall->WallData()->inScene, c.home ? InScene::家园 : InScene::野外);
        EXPECT_EQ(wall->DeleteTimerRunning(), !c.home);
        walls.push_back(wall);
    }
    EXPECT_EQ(PlayerPrefs::GetInt("FirstWall"), 1);  // the first put-down's tip
    Loop::RunFor(24.0f);
    for (size_t i = 0; i < walls.size(); ++i)
        EXPECT_EQ(walls[i]->gameObject()->activeSelf(), cases[i].home) << cases[i].what;

    // Observed, a block says what it is and offers its buttons.
    walls[0]->Interaction(walls[0]->gameObject());
    EXPECT_EQ(report.Count("message 普通的土块，可以用来筑墙"), 1);
}

// A wall at home, once at rest, is not shoved along by what runs into it; a block in the wild is, and
// a wall taken up again is carried and thrown as before.
TEST_F(ItemKinds, AWallAtHomeHoldsItsPlaceOnceAtRestAndIsThrownAsBeforeWhenTakenUp) {
    Transform* hand = GameObject::Create("hand")->transform();
    Wall* wall = Block(0);
    Wall* wild = Block(0, {30, 0.5f, -6});
    wall->Drop(hand);
    ASSERT_EQ(wall->WallData()->inScene, InScene::家园);
    Loop::RunFor(3.0f);  // thrown down, it slides to rest
    ASSERT_TRUE(wall->ItemRigidbody()->isKinematic);
    for (Wall* block : {wall, wild}) {
        const Vector3 before = block->transform()->position();
        GameObject* runner = GameObject::Create("runner");
        runner->transform()->SetPosition(before + Vector3{-1.5f, 0, 0});
        runner->AddComponent<SphereCollider>()->radius = 0.5f;
        auto* body = runner->AddComponent<Rigidbody>();
        for (int i = 0; i < 30; ++i) {  // half a second running into it at 8 m/s
            body->velocity = {8, 0, 0};
            Loop::Frames(1, 1.0f / 60.0f);
        }
        const float moved = (block->transform()->position() - before).magnitude();
        if (block == wall)
            EXPECT_LT(moved, 0.01f);
        else
            EXPECT_GT(moved, 1.0f);
        Destroy(runner);
    }
    wall->PickUp(hand);
    wall->Drop(hand);
    EXPECT_FALSE(wall->ItemRigidbody()->isKinematic);
    EXPECT_GT(wall->ItemRigidbody()->velocity.magnitude(), 1.0f);
}

TEST_F(ItemKinds, WallsAndFoodsComeBackWithTheirRecordsWhenTheSceneLoadsAgain) {
    Wall* wall = Block(1);
    wall->Drop(GameObject::Create("hand")->transform());
    wall->OnITakeDamage(3, "");
    const int health = wall->WallData()->currentHealth;
    Food* apple = Apple();
    apple->CurrentFoodData()->currentHealth = 2;
    ASSERT_TRUE(AutoSaveUtils::SaveIfPresent());
    ASSERT_TRUE(SceneManager::LoadScene("Main"));
    Loop::Frames(2);
    nlohmann::json walls = Dump("walls");
    ASSERT_EQ(walls.size(), 1u);
    EXPECT_EQ(walls[0]["health"], health);
    EXPECT_EQ(walls[0]["home"], true);
    Food* back = FindObjectOfType<Food>();
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->CurrentFoodData()->currentHealth, 2);
}

TEST_F(ItemKinds, AWallWithoutAWallAssetIsLoggedAndHasNoRecord) {
    GameObject* go = Construct([] {
        GameObject* g = GameObject::Create("假墙");
        g->AddComponent<BoxCollider>();
        g->AddComponent<Wall>()->itemData = GameAssets::Item("苹果");
        return g;
    });
    EXPECT_EQ(go->GetComponent<Wall>()->WallData(), nullptr);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "墙体 假墙 的 ItemData 不是 WallDataScriptableObject 类型！"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "墙体 假墙 的 wallData 创建失败！"));
}

TEST_F(ItemKinds, AFoodThatStartsEatenVanishesAfterASecond) {
    Food* eaten = Apple({6, 0.2f, -6});
    Food* whole = Apple({8, 0.2f, -6});
    ASSERT_NE(eaten, nullptr);
    Ref<Food> eatenRef(eaten);
    ASSERT_EQ(eaten->itemModles.size(), 2u);
    eaten->CurrentFoodData()->isDead = true;  // before its first frame, as a saved core comes back
    Loop::Frames(1);
    EXPECT_TRUE(eaten->EatenModelShown());
    EXPECT_FALSE(eaten->itemModles[0]->activeSelf());
    Loop::RunFor(1.1f);
    EXPECT_FALSE(eatenRef);
    EXPECT_FALSE(whole->IsDestroyed());
    EXPECT_FALSE(whole->EatenModelShown());
}

TEST_F(ItemKinds, ADisabledFoodComesBackWholeAndClosesTheItemPanel) {
    Food* food = Apple();
    Wall* wall = Block(0);
    Loop::Frames(2);
    food->ShowItemModels();
    GameEvents::OnItemInteractedEvent.Invoke(wall->gameObject(), true);
    ASSERT_TRUE(Dump("panel")["open"]);
    food->gameObject()->SetActive(false);
    EXPECT_FALSE(Dump("panel")["open"]);
    food->gameObject()->SetActive(true);
    EXPECT_FALSE(food->EatenModelShown());
    EXPECT_TRUE(food->itemModles[0]->activeSelf());
    // The pool gives it a fresh record from its asset.
    food->CurrentFoodData()->isDead = true;
    food->CreateFoodData();
    EXPECT_FALSE(food->CurrentFoodData()->isDead);
    EXPECT_GE(food->CurrentFoodData()->currentHealth, 3);
}

TEST_F(ItemKinds, AToyIsCarriedSilentlyAndNeverHarmed) {
    Toy* toy = FindObjectOfType<Toy>();
    ASSERT_NE(toy, nullptr);
    ASSERT_NE(toy->ItemData(), nullptr);
    Transform* hand = GameObject::Create("hand")->transform();
    size_t before = report.lines.size();
    toy->PickUp(hand);
    EXPECT_EQ(toy->transform()->parent(), hand);
    EXPECT_TRUE(toy->ItemRigidbody()->isKinematic);
    toy->OnITakeDamage(1000, "");
    EXPECT_FALSE(toy->IsDestroyed());
    EXPECT_TRUE(toy->OnDeath());  // no record
    toy->Drop(hand);
    EXPECT_EQ(toy->transform()->parent(), nullptr);
    EXPECT_EQ(report.lines.size(), before);  // no sound, no panel, no message
    Loop::RunFor(25.0f);
    EXPECT_TRUE(toy->gameObject()->activeSelf());  // never sinks away
}

TEST_F(ItemKinds, AFigureWandersRoundTheSpotItWasLastPutDownAt) {
    Npc* npc = Figure();
    ASSERT_NE(npc, nullptr);
    EXPECT_EQ(npc->npcName, "小人");
    EXPECT_TRUE(npc->isPatrolling);
    EXPECT_TRUE(npc->moveTweener.IsActive());
    EXPECT_FLOAT_EQ(npc->transform()->position().y, npc->fixedYPosition);

    Transform* hand = GameObject::Create("hand")->transform();
    hand->SetPosition({3, 2, -8});
    npc->PickUp(hand);
    EXPECT_FALSE(npc->isPatrolling);
    EXPECT_FALSE(npc->moveTweener.IsActive());  // stopped mid-walk at once
    EXPECT_EQ(report.Count("sound 拿"), 1);
    npc->Drop(hand);
    Vector3 spot{3, npc->fixedYPosition, -8};
    EXPECT_EQ(npc->patrolCenter, spot);
    EXPECT_EQ(SaveFiles::Load<Vector3>("小人", Vector3{}), spot);
    EXPECT_TRUE(npc->isPatrolling);
    EXPECT_TRUE(npc->moveTweener.IsActive());
    EXPECT_LE(Vector3::Distance(npc->currentTarget, spot), npc->patrolRadius + 1e-4f);

    // Loaded again, it starts from the saved spot, not from its place in the scene.
    ASSERT_TRUE(SceneManager::LoadScene("Main"));
    Loop::Frames(2);
    EXPECT_EQ(Figure()->patrolCenter, spot);
}

TEST_F(ItemKinds, AFigurePausesOnRealTimeAndStopsItsPauseWhenTakenOrGone) {
    Npc* npc = Figure();
    ASSERT_NE(npc, nullptr);
    npc->minWaitTime = npc->maxWaitTime = 1.0f;
    npc->moveTweener.Complete();  // the walk arrives: the pause begins
    ASSERT_TRUE(npc->Pausing());
    // The pause counts real time: with game time stopped the next walk still comes.
    Time::timeScale = 0.0f;
    RealSeconds(1.1f);
    EXPECT_FALSE(npc->Pausing());
    EXPECT_TRUE(npc->moveTweener.IsActive());
    Time::timeScale = 1.0f;

    // Taken and put down again inside a pause: one walk, not the old chain beside the new one.
    npc->moveTweener.Complete();
    ASSERT_TRUE(npc->Pausing());
    Transform* hand = GameObject::Create("hand")->transform();
    npc->PickUp(hand);
    EXPECT_FALSE(npc->Pausing());
    npc->moveSpeed = 0.01f;  // the new walk outlasts the old pause
    npc->Drop(hand);
    RealSeconds(1.5f);
    Loop::RunFor(0.5f);  // the turn is over
    EXPECT_EQ(Tween::Kill(npc->transform()), 1);

    // Destroyed inside a pause: the pause dies with it and never calls back.
    npc->moveSpeed = 2.0f;
    npc->StartPatrolling();
    npc->moveTweener.Complete();
    ASSERT_TRUE(npc->Pausing());
    int tweens = Tween::ActiveCount();
    DestroyImmediate(npc->gameObject());
    EXPECT_LT(Tween::ActiveCount(), tweens);
    RealSeconds(1.5f);
}

}  // namespace
