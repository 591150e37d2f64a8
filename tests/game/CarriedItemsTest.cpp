// The carried stack and the item commands in scene "Main": up to five taken onto the stack, put
// down last in first out, the two halves kept in step, everything dropped at a battle's start; the
// item panel's command names; the bump detection.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Events/GameEvents.h"
#include "GameTestSupport.h"
#include "Home/HomeItem.h"
#include "ItemSceneFixture.h"
#include "Items/Plant.h"
#include "Items/Seed.h"
#include "Items/Toy.h"
#include "Items/Wall.h"
#include "Player/CollisionInteractionControl.h"
#include "Player/InventroyControl.h"
#include "Player/SimpleActor.h"
#include "Pool/UndergroundItemPool.h"
#include "ScriptableObject/GameAssets.h"
#include "UI/MyUIManager.h"
#include "engine/animation.h"
#include "engine/physics.h"
#include "engine/report.h"

using namespace engine;

namespace {

class CarriedItems : public ItemSceneTest {
  protected:
    void SetUp() override {
        ItemSceneTest::SetUp();
        stack = actor->inventoryControl.Get();
        ASSERT_NE(stack, nullptr);
    }
    static GameObject* Block(int level = 0) { return ItemSceneTest::Block(level)->gameObject(); }
    const std::vector<BaseItemScriptableObject*>& Records() const { return actor->playerData->Inventory; }
    static nlohmann::json Carried() { return Dump("carried"); }
    // A button of the item panel pressed on that item, as the panel passes it on.
    static void Command(GameObject* item, const std::string& button) {
        GameEvents::OnItemInteractionPanelClosedEvent.Invoke(item, button);
    }
    InventroyControl* stack = nullptr;
};

TEST_F(CarriedItems, FiveGoOnTheStackAndTheSixthIsTooHeavy) {
    std::vector<GameObject*> blocks;
    for (int i = 0; i < 6; ++i) blocks.push_back(Block());
    for (int i = 0; i < 5; ++i) {
        stack->OnTakeItem(blocks[static_cast<size_t>(i)]);
        EXPECT_EQ(blocks[static_cast<size_t>(i)]->transform()->parent(), stack->inventoryParent.Get());
        EXPECT_NEAR(blocks[static_cast<size_t>(i)]->transform()->localPosition().y,
                    1.2f * static_cast<float>(i), 1e-5f);
        EXPECT_FALSE(blocks[static_cast<size_t>(i)]->GetComponent<BoxCollider>()->enabled());
    }
    EXPECT_EQ(report.Count("message 哇哦，普通土块"), 5);
    Vector3 at = blocks[5]->transform()->position();
    stack->OnTakeItem(blocks[5]);
    EXPECT_EQ(report.Count("message 太重了，我拿不了更多物品！"), 1);
    EXPECT_NE(blocks[5]->transform()->parent(), stack->inventoryParent.Get());
    EXPECT_EQ(blocks[5]->transform()->position(), at);
    EXPECT_EQ(Records().size(), 5u);
    EXPECT_EQ(Carried().size(), 5u);
}

TEST_F(CarriedItems, PutDownGoesLastInFirstOutAndTheUpperOfTwoAlike) {
    GameObject* first = Block(0);
    GameObject* medium = Block(1);
    GameObject* last = Block(0);
    for (GameObject* go : {first, medium, last}) stack->OnTakeItem(go);
    EXPECT_EQ(Carried(), nlohmann::json({"普通土块", "中等土块", "普通土块"}));
    GameEvents::OnItemInteractedEvent.Invoke(medium, true);  // a panel open: each put-down closes it
    actor->HandleButtonPressed("放下");
    EXPECT_EQ(last->transform()->parent(), nullptr);
    EXPECT_EQ(first->transform()->parent(), stack->inventoryParent.Get());
    EXPECT_FALSE(Dump("panel")["open"]);
    actor->HandleButtonPressed("放下");
    EXPECT_EQ(medium->transform()->parent(), nullptr);
    actor->HandleButtonPressed("放下");
    EXPECT_EQ(first->transform()->parent(), nullptr);
    EXPECT_EQ(report.Count("message 我丢掉了一个 普通土块"), 2);
    EXPECT_EQ(report.Count("message 我丢掉了一个 中等土块"), 1);
    EXPECT_EQ(report.Count("sound 丢下"), 3);
    // Put down at home, they are walls.
    EXPECT_EQ(last->GetComponent<Wall>()->WallData()->inScene, InScene::家园);
    actor->HandleButtonPressed("放下");
    EXPECT_EQ(report.Count("message 背包是空的，没有物品可以丢弃！"), 1);
}

TEST_F(CarriedItems, AnItemWithoutAnAssetIsRefusedWithAWarningAndStaysWhereItLies) {
    GameObject* plain = Construct([] {
        GameObject* g = GameObject::Create("无名玩具");
        g->AddComponent<BoxCollider>();
        g->AddComponent<Toy>();
        return g;
    });
    stack->OnTakeItem(plain);
    EXPECT_EQ(plain->transform()->parent(), nullptr);
    EXPECT_TRUE(Records().empty());
    EXPECT_EQ(report.Count("message 太重了，我拿不了更多物品！"), 0);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "无名玩具"));
    // An object that is no item at all.
    stack->OnTakeItem(GameObject::Create("石头"));
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "拾取的物品缺少Item组件"));
    EXPECT_EQ(Carried().size(), 0u);
}

TEST_F(CarriedItems, HalvesThatDisagreeAreBothEmptied) {
    GameObject* a = Block();
    GameObject* b = Block();
    stack->OnTakeItem(a);
    stack->OnTakeItem(b);
    actor->playerData->Inventory.push_back(GameAssets::Item("苹果"));  // a record with no object
    actor->HandleButtonPressed("放下");
    EXPECT_TRUE(log.Contains(LogLevel::Error, "苹果"));
    EXPECT_TRUE(Records().empty());
    EXPECT_EQ(stack->StackCount(), 0);
    EXPECT_EQ(a->transform()->parent(), nullptr);
    EXPECT_EQ(b->transform()->parent(), nullptr);
}

TEST_F(CarriedItems, ABattleStartDropsEverythingWhereSheStandsAndAFlowerStaysThere) {
    Plant* flower = FindObjectOfType<Plant>();
    ASSERT_NE(flower, nullptr);
    Ref<GameObject> carriedFlower(flower->gameObject());
    GameObject* block = Block();
    stack->OnTakeItem(flower->gameObject());
    stack->OnTakeItem(block);
    EXPECT_EQ(report.Count("message 哇哦，小花"), 1);
    size_t saved = Dump("flowers")["saved"].size();
    size_t messages = report.lines.size();
    GameEvents::OnStartTheBattleEvent.Invoke(StartStopBattle::开始战斗);
    EXPECT_TRUE(Records().empty());
    EXPECT_EQ(stack->StackCount(), 0);
    EXPECT_EQ(block->transform()->parent(), nullptr);
    int dropped = 0;
    for (size_t i = messages; i < report.lines.size(); ++i) {
        EXPECT_EQ(report.lines[i].text.rfind("message 我丢掉了一个", 0), std::string::npos);
        dropped += report.lines[i].text == "sound 丢下";
    }
    EXPECT_EQ(dropped, 2);
    Loop::Frames(5);
    EXPECT_FALSE(carriedFlower);  // the carried flower became a saved flower there
    EXPECT_EQ(Dump("flowers")["saved"].size(), saved + 1);
    // The end of a battle leaves the stack alone.
    stack->OnTakeItem(Block());
    GameEvents::OnStartTheBattleEvent.Invoke(StartStopBattle::结束战斗);
    EXPECT_EQ(stack->StackCount(), 1);
}

TEST_F(CarriedItems, QuittingLeavesWhatSheCarriesBelowHer) {
    GameObject* block = Block();
    stack->OnTakeItem(block);
    stack->ClearInventoryParentOnQuit();
    EXPECT_EQ(block->transform()->parent(), nullptr);
    EXPECT_EQ(block->transform()->position(), actor->transform()->position() - Vector3(0, 0.5f, 0));
    EXPECT_TRUE(Records().empty());
    EXPECT_EQ(report.Count("sound 丢下"), 0);
}

TEST_F(CarriedItems, PanelCommandsByNameAndTheEggQuestion) {
    GameObject* egg = MakeEgg({0, 0.5f, -4.5f})->gameObject();
    Loop::RunFor(1.2f);  // its area check: it lies at home
    struct Case {
        const char* button;
        const char* answer;  // to the planting question, if one is asked
        bool planted;
    };
    for (const Case& c :
         {Case{"使用", nullptr, false}, Case{"跳舞", nullptr, false}, Case{"关闭", nullptr, false},
          Case{"种下", "no", false}, Case{"种下", "yes", true}}) {
        actor->itemTarget = egg;
        Command(egg, c.button);
        EXPECT_EQ(actor->ItemTarget(), nullptr) << c.button;  // forgotten after every button
        if (c.answer) {
            EXPECT_EQ(Dump("dialog")["text"], "你确定龙蛋在这里孵化吗?");
            EXPECT_TRUE(ScriptHooks::Invoke("answer", c.answer));
        }
        EXPECT_EQ(egg->GetComponent<Seed>()->Growing(), c.planted)
            << c.button << " " << (c.answer ? c.answer : "");
    }
    // "升级" shows the coin panel; "拿走" takes, a pet bird too, through its own pick-up.
    Command(egg, "升级");
    EXPECT_TRUE(MyUIManager::Instance->FindChild("输入金币UI")->activeSelf());
    Command(egg, "拿走");
    GameObject* bird = Instantiate("宠物鸟", Vector3{6, 0.5f, -6}, Quaternion::identity());
    Command(bird, "拿走");
    EXPECT_EQ(Carried(), nlohmann::json({"龙蛋", "宠物鸟"}));
    actor->HandleButtonPressed("放下");
    EXPECT_EQ(bird->transform()->parent(), nullptr);
    EXPECT_EQ(Carried(), nlohmann::json({"龙蛋"}));
}

TEST_F(CarriedItems, BumpsAreLookedUpOncePerObjectAndPurgedWhenTheObjectIsGone) {
    auto* bumps = actor->GetComponent<CollisionInteractionControl>();
    ASSERT_NE(bumps, nullptr);
    GameObject* wall = Block();
    auto* clip = wall->GetComponent<Animation>();
    for (int i = 0; i < 2; ++i) {
        clip->Stop();
        bumps->HandleCollision(wall);
        EXPECT_TRUE(clip->IsPlaying("玩家碰撞到我"));  // on every contact
    }
    int cached = bumps->CacheSize();
    GameObject* stone = GameObject::Create("石头");
    bumps->HandleCollision(stone);
    bumps->HandleCollision(stone);
    EXPECT_EQ(bumps->CacheSize(), cached + 1);  // looked up once, remembered as having none
    DestroyImmediate(stone);
    // An object made after it is a stranger to the cache, whatever memory it takes.
    GameObject* other = Block();
    other->GetComponent<Animation>()->Stop();
    bumps->HandleCollision(other);
    EXPECT_TRUE(other->GetComponent<Animation>()->IsPlaying("玩家碰撞到我"));
    int before = bumps->CacheSize();
    bumps->ForceCleanup();                      // what the purge does every 300 s
    EXPECT_EQ(bumps->CacheSize(), before - 1);  // the stone's entry is gone
}

TEST_F(CarriedItems, WalkingIntoTheStumpShowsTheGoHomeButton) {
    ASSERT_TRUE(HomeItem::Instance && HomeItem::Instance->homeBtnGo);
    EXPECT_FALSE(HomeItem::Instance->homeBtnGo->activeSelf());
    actor->transform()->SetPosition({0.0f, 1.0f, -2.4f});  // against the stump's face
    Loop::Frames(3);
    EXPECT_TRUE(HomeItem::Instance->homeBtnGo->activeSelf());
}

}  // namespace
