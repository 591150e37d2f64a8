// Hunger and eating in scene "Main": the hunger clock and the home's starvation drain, a meal bite
// by bite at the mouth through the eat window, and the arrow that points home.
#include <gtest/gtest.h>

#include <string>

#include "Events/GameEvents.h"
#include "GameTestSupport.h"
#include "Home/HomeItem.h"
#include "ItemSceneFixture.h"
#include "Items/Food.h"
#include "Player/EatingControl.h"
#include "Player/PlayerState.h"
#include "Player/SimpleActor.h"
#include "ScriptableObject/GameAssets.h"
#include "UI/EatPanel.h"
#include "engine/physics.h"
#include "engine/report.h"
#include "engine/save.h"
#include "engine/ui.h"

using namespace engine;

namespace {

// These tests run hunger from its clock to the home's starvation drain, and a meal from the item
// panel's event to the last bite. The player's hunger value is the shared state: ticks lower it,
// bites raise it, and reaching 0 starts the drain on the home. A meal begins with the "吃掉" event,
// which moves the food to the mouth and opens the eat window, and goes on through presses of the
// mouth button. Only the Loop calls advance time, so a run of presses without them is not
// disturbed by a hunger tick.
class Eating : public ItemSceneTest {
  protected:
    void SetUp() override {
        ItemSceneTest::SetUp();
        hunger = actor->GetComponent<PlayerState>();
        meal = actor->GetComponent<EatingControl>();
        panel = FindObjectOfType<EatPanel>();
        ASSERT_TRUE(hunger && meal && panel);
    }
    // This is a reference into the player's data, so a test can set hunger without running the
    // code that starts or ends starvation. That is why tests set 1 and let a tick reach 0.
    int& Hunger() const { return actor->playerData->currentHunger; }
    static bool Draining() { return HomeItem::Instance->DrainRunning(); }
    // One hunger tick from now (the clock ticks every 5 s from the first frame).
    static void NextTick() { Loop::RunFor(5.0f); }
    // The object starts as an apple and then gets the given asset, so it stays a Food even when
    // that asset is not one. Current and maximum health are both set to the number of bites.
    static Food* FoodOf(int bites, const char* asset = "苹果") {
        Food* food = Apple({0.5f, 0.2f, -4.0f});
        food->itemData = GameAssets::Item(asset);
        food->currentFoodData->currentHealth = food->currentFoodData->maxHealth = bites;
        return food;
    }
    // Raising the panel's closing event takes the same route as a choice made in the item panel,
    // so the listeners are tested too.
    static void Eat(Food* food) {
        GameEvents::OnItemInteractionPanelClosedEvent.Invoke(food->gameObject(), "吃掉");
    }
    // The tap itself is checked, so a missing or unusable button fails here and not later as a
    // wrong hunger value.
    static void PressMouth() { EXPECT_TRUE(Button::Tap("吃/嘴")); }
    bool EatWindowShown() const { return panel->eatPanel->activeSelf(); }

    PlayerState* hunger = nullptr;
    EatingControl* meal = nullptr;
    EatPanel* panel = nullptr;
};

TEST_F(Eating, HungerFallsOnItsClockAndAtZeroTheHomeStarves) {
    struct Case {
        bool battle;
        int start, after;
        bool starving;
    };
    // A tick costs 1 in peace and 2 in battle. Battle from 1 would give -1 and must stop at 0.
    for (const Case& c : {Case{false, 50, 49, false}, Case{false, 1, 0, true}, Case{true, 50, 48, false},
                          Case{true, 1, 0, true}}) {
        // A case that starves leaves the drain running, so starvation is cleared before the next
        // case begins.
        hunger->ResetHungerState();
        GameEvents::OnStartTheBattleEvent.Invoke(c.battle ? StartStopBattle::开始战斗
                                                          : StartStopBattle::结束战斗);
        Hunger() = c.start;
        NextTick();
        EXPECT_EQ(Hunger(), c.after) << c.battle << " " << c.start;  // never below 0
        EXPECT_EQ(hunger->isHungerOver, c.starving);
        EXPECT_EQ(Draining(), c.starving);
        EXPECT_NEAR(Dump("hud")["hungerBar"].get<float>(), c.after / 100.0f, 1e-5f);
        // The belly's width runs from 0.8 when empty to 1.0 when full. At 49 it is 0.8 + 0.2 *
        // 0.49 = 0.898.
        EXPECT_NEAR(hunger->Belly->localScale().x, 0.8f + 0.2f * c.after / 100.0f, 1e-5f);
    }
    EXPECT_EQ(Dump("hungerMax"), 100);
    // The drain takes the home's health while she starves.
    int health = HomeItem::Instance->currentHealth;
    // The last case ended at 0, so the drain is already running here. The message count covers the
    // whole test, hence a lower bound and not an exact number.
    Loop::RunFor(2.1f);
    EXPECT_LT(HomeItem::Instance->currentHealth, health);
    EXPECT_GE(report.Count("message 过于饥饿！家园血量降低1点"), 2);
}

TEST_F(Eating, EatingLiftsHungerUpToTheMaximumAndEndsStarvation) {
    // One tick takes hunger from 1 to 0 and starts the drain. Adding 13 then lifts it to 13 and
    // must stop the drain at once, without waiting for a tick.
    Hunger() = 1;
    NextTick();
    ASSERT_TRUE(Draining());
    hunger->AddHunger(13);
    EXPECT_EQ(Hunger(), 13);
    EXPECT_FALSE(Draining());
    EXPECT_FALSE(hunger->isHungerOver);
    Hunger() = 95;
    // 95 + 13 would be 108, so the value is held at 100.
    hunger->AddHunger(13);
    EXPECT_EQ(Hunger(), 100);
    EXPECT_FLOAT_EQ(hunger->Belly->localScale().x, 1.0f);
    // A defeat clears starving; still at 0, the next tick starts the drain again.
    Hunger() = 1;
    NextTick();
    ASSERT_TRUE(Draining());
    // The reset stops the drain but does not feed her, which is why the next tick finds hunger at
    // 0 and starts it again.
    hunger->ResetHungerState();
    EXPECT_FALSE(Draining());
    NextTick();
    EXPECT_TRUE(Draining());
}

TEST_F(Eating, AFoodOfThreeBitesIsEatenOnEveryOtherPressAndItsCoreIsPutDown) {
    Hunger() = 40;
    Food* food = FoodOf(3);
    Eat(food);
    // The food hangs on the mouth position and is kinematic, so physics can't pull it away during
    // the meal.
    EXPECT_EQ(food->transform()->parent(), meal->eatPosition.Get());
    EXPECT_TRUE(food->ItemRigidbody()->isKinematic);
    EXPECT_TRUE(EatWindowShown());
    // Presses 1, 3 and 5 open the mouth and take a bite worth 13: 40, 53, 66, 79. Presses 2, 4 and
    // 6 only close it.
    const int expected[] = {53, 53, 66, 66, 79, 79};
    for (int press = 0; press < 6; ++press) {
        PressMouth();
        EXPECT_EQ(Hunger(), expected[press]) << "press " << press + 1;
    }
    EXPECT_EQ(report.Count("sound 吃苹果"), 3);
    // The last bite does not end the meal. The food stays at the mouth with 0 bites left until the
    // seventh press.
    EXPECT_EQ(Dump("meal"), nlohmann::json({{"food", "苹果"}, {"bitesLeft", 0}}));
    PressMouth();  // nothing left: the meal ends without more hunger
    EXPECT_EQ(Hunger(), 79);
    EXPECT_EQ(food->transform()->parent(), nullptr);
    EXPECT_TRUE(food->EatenModelShown());
    EXPECT_FALSE(EatWindowShown());
    EXPECT_EQ(Dump("meal")["food"], nullptr);
    EXPECT_EQ(report.Count("sound 丢下"), 1);
}

TEST_F(Eating, AFoodThrownAwayKeepsItsBitesAndTheNextMealStartsWithABite) {
    Food* food = FoodOf(5);
    Eat(food);
    PressMouth();  // a bite, and the mouth stays open
    // The food is thrown away with the mouth open, the state that could leak into the next meal.
    ASSERT_TRUE(panel->isOnEat);
    EXPECT_TRUE(Button::Tap("吃/吃的丢掉"));
    EXPECT_EQ(food->transform()->parent(), nullptr);
    EXPECT_EQ(food->CurrentFoodData()->currentHealth, 4);
    // Four of five bites are left, so the food must still look whole. The core is shown only for
    // eaten food.
    EXPECT_FALSE(food->EatenModelShown());
    EXPECT_FALSE(EatWindowShown());
    Eat(food);
    // A new meal starts with the mouth closed. If it were still open, the first press would only
    // close it and the food would stay at 4.
    EXPECT_FALSE(panel->isOnEat);
    PressMouth();
    EXPECT_EQ(food->CurrentFoodData()->currentHealth, 3);
}

TEST_F(Eating, ASecondFoodAndAFoodThatCannotBeEatenStayWhereTheyLie) {
    Food* first = FoodOf(3);
    Food* second = FoodOf(3);
    Eat(first);
    Vector3 at = second->transform()->position();
    Eat(second);
    EXPECT_EQ(report.Count("message 当前有正在吃的物品，不能再吃了！"), 1);
    // No frame has run since the position was read, so an exact comparison is enough to show that
    // the refusal did not move the food.
    EXPECT_EQ(second->transform()->position(), at);
    // The first food has to leave the mouth. Otherwise the next one would be refused because a
    // meal is on, not because it can't be eaten.
    EXPECT_TRUE(Button::Tap("吃/吃的丢掉"));

    Food* odd = FoodOf(3, "普通土块");  // a food whose asset is not a food asset
    Transform* parent = odd->transform()->parent();
    Eat(odd);
    EXPECT_EQ(report.Count("message 这个物品不能吃！"), 1);
    // The refusal must come before the food is attached or made kinematic, or it would be left
    // hanging or frozen in place.
    EXPECT_EQ(odd->transform()->parent(), parent);
    EXPECT_FALSE(odd->ItemRigidbody()->isKinematic);
    EXPECT_EQ(Dump("meal")["food"], nullptr);
    EXPECT_FALSE(EatWindowShown());
    // A null item is called directly and must end in a warning, not a crash.
    meal->OnEatingTransfrom(nullptr);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "尝试与空物品交互"));
}

TEST_F(Eating, TheEatPanelStillWorksAfterADisableAndReEnable) {
    // The panel must pick up both the meal event and its button again. The first shows in the
    // window opening, the second in the bite.
    panel->SetEnabled(false);
    panel->SetEnabled(true);
    Food* food = FoodOf(3);
    Eat(food);
    EXPECT_TRUE(EatWindowShown());
    PressMouth();
    EXPECT_EQ(report.Count("sound 吃苹果"), 1);  // one listener: one bite per press
    EXPECT_EQ(food->CurrentFoodData()->currentHealth, 2);
    // The button's picture follows the mouth: open after a bite, closed after the press that
    // follows.
    EXPECT_EQ(panel->eatBtn->GetComponent<Image>()->sprite(), "嘴张");
    PressMouth();
    EXPECT_EQ(panel->eatBtn->GetComponent<Image>()->sprite(), "嘴闭");
}

TEST_F(Eating, ASaveThatEndedStarvingStarvesAsTheSceneStarts) {
    GameAssets::Player().currentHunger = 0;
    // Hunger is written to the save before the scene loads, so the new scene starts from 0.
    GameAssets::Player().SavePlayerData();
    ASSERT_TRUE(SceneManager::LoadScene("Main"));
    // Two frames are far shorter than the 5 s tick, so the drain must come from the scene's start
    // and not from the hunger clock.
    Loop::Frames(2);
    EXPECT_TRUE(HomeItem::Instance->DrainRunning());
}

TEST_F(Eating, TheArrowPointsHome) {
    actor->transform()->SetPosition({20.0f, 1.0f, 0.0f});
    // A kinematic body keeps physics from moving the actor, so the direction home stays fixed
    // while the arrow turns.
    if (actor->rb) actor->rb->isKinematic = true;
    Loop::RunFor(0.6f);
    Vector3 f = hunger->goHomeDirection->forward();
    EXPECT_NEAR(f.x, -1.0f, 1e-3f);
    // The actor stands at height 1, yet the arrow must stay level and show only the direction over
    // the ground.
    EXPECT_NEAR(f.y, 0.0f, 1e-3f);
}

}  // namespace
