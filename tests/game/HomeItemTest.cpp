// The home's health: loading, blows, the starvation drain, the maximum upgrade, the go-home button.
#include <limits>
#include <nlohmann/json.hpp>

#include "BattleFixture.h"
#include "engine/save.h"

using namespace engine;

namespace {
// Drives one home through the battle fixture: a test calls Build(), sets the home's fields
// directly, applies blows, drain ticks, upgrades or button calls, and lets the loop run for
// simulated seconds. It then compares the fields in memory with what stands under the home's save
// keys. The two can differ, since a health below zero stays in memory but is written as 0.
// Listeners are registered with the test object as owner and capture locals by reference, so a
// test that adds one removes it before it returns.
class HomeItemTest : public BattleTest {};
}  // namespace

// A saved maximum outside 1 to the upgrade's cap gives the default, with a warning: one of 0 or
// less would leave a home that is never alive, which every battle request refuses.
TEST_F(HomeItemTest, LoadsItsHealthFromTheSaveFile) {
    // Marks a key that is not in the save file. It also serves as the default given to Load, so a
    // health that was never written reads back as this same value.
    constexpr int kAbsent = std::numeric_limits<int>::max();
    constexpr int kMin = std::numeric_limits<int>::min();
    struct Case {
        const char* name;
        int savedMax;
        int savedHealth;
        int health, max;
        int savedAfter;  // "HomeHealth" after the start
        bool warned;     // of the maximum
    };
    // A saved health of 0 or less is replaced by the full maximum and written back: 70 and -3 give
    // 70, also in the file. A missing health is filled in memory only. A bad maximum does not
    // discard a good health: -5 and 20 give 20 of 50.
    const Case cases[] = {
        {"fresh install", kAbsent, kAbsent, 50, 50, kAbsent, false},
        {"maximum only", 60, kAbsent, 60, 60, kAbsent, false},
        {"both", 60, 30, 30, 60, 30, false},
        {"saved destroyed", kAbsent, 0, 50, 50, 50, false},
        {"saved below zero", 70, -3, 70, 70, 70, false},
        {"maximum at the cap", 200, kAbsent, 200, 200, kAbsent, false},
        {"maximum of zero", 0, kAbsent, 50, 50, kAbsent, true},
        {"maximum below zero", -5, 20, 20, 50, 20, true},
        {"maximum at int's least", kMin, kAbsent, 50, 50, kAbsent, true},
        {"maximum above the cap", 201, kAbsent, 50, 50, kAbsent, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Starts each case with no keys. It must come before Build(), because the home reads its
        // values while starting.
        SaveFiles::UseMemoryBackend();
        if (c.savedMax != kAbsent) SaveFiles::Save<int>(HomeItem::homeMaxHealthKey, c.savedMax);
        if (c.savedHealth != kAbsent) SaveFiles::Save<int>(HomeItem::homeKey, c.savedHealth);
        // Created before Build() so that it catches a warning given during the start.
        LogCapture log;
        Build();
        EXPECT_EQ(home->currentHealth, c.health);
        EXPECT_EQ(home->maxHealth, c.max);
        EXPECT_FALSE(home->OnDeath());
        EXPECT_EQ(SaveFiles::Load<int>(HomeItem::homeKey, kAbsent), c.savedAfter);
        EXPECT_EQ(log.Contains(LogLevel::Warning, "homeMaxHealth 超出范围"), c.warned);
        auto dump = StateDump::Collect();
        EXPECT_EQ(dump["homeHealth"], c.health);
        EXPECT_EQ(dump["homeMaxHealth"], c.max);
        Loop::ResetWorld();
    }
}

TEST_F(HomeItemTest, AFatalBlowSavesZeroAndStartsOneDefeat) {
    Build();
    home->currentHealth = 5;
    home->OnITakeDamage(3, "");
    // The default of -1000 is a health no step here produces, so a missing key cannot pass for a
    // saved value.
    EXPECT_EQ(SaveFiles::Load<int>(HomeItem::homeKey, -1000), 2);
    EXPECT_FALSE(home->OnDeath());
    home->OnITakeDamage(8, "");
    EXPECT_EQ(home->currentHealth, -6);  // below zero in memory, 0 in the save file
    EXPECT_EQ(SaveFiles::Load<int>(HomeItem::homeKey, -1000), 0);
    EXPECT_TRUE(home->OnDeath());
    EXPECT_TRUE(home->DefeatUnderWay());
    // Blows and drain ticks while the home is falling start no second defeat.
    Loop::RunFor(0.3f);
    home->OnITakeDamage(4, "");
    home->StartHomeHealthDecreaseCoroutine();
    // With the 0.3 s before it, this outlasts the whole defeat: by then the home is refilled to 50
    // and the flag is cleared.
    Loop::RunFor(6.0f);
    EXPECT_EQ(Count("banner", "守护失败！"), 1);
    EXPECT_EQ(home->currentHealth, 50);
    EXPECT_FALSE(home->DefeatUnderWay());
}

// A saved health at int's bottom takes a blow and a drain tick without wrapping round to full.
TEST_F(HomeItemTest, AHealthAtTheBottomFallsWithoutWrapping) {
    Build();
    home->currentHealth = std::numeric_limits<int>::min();
    home->OnITakeDamage(1, "");
    // One less than -2147483648 does not fit in an int, so the blow has to leave the health where
    // it is.
    EXPECT_EQ(home->currentHealth, std::numeric_limits<int>::min());
    EXPECT_EQ(SaveFiles::Load<int>(HomeItem::homeKey, -1000), 0);
    EXPECT_TRUE(home->DefeatUnderWay());
}

TEST_F(HomeItemTest, StarvationDrainTakesOnePerSecondUntilTheFall) {
    Build();
    home->currentHealth = 2;
    std::vector<std::string> messages;
    GameEvents::OnShowMessageEvent.AddStatic(this, [&](std::string m) { messages.push_back(m); });
    home->StopHomeHealthDecreaseCoroutine();  // not running: nothing happens
    home->StartHomeHealthDecreaseCoroutine();
    home->StartHomeHealthDecreaseCoroutine();  // keeps the one routine
    // Just past the first tick. A second routine would already have brought the health to 0 and
    // sent two messages here.
    Loop::RunFor(1.01f);
    EXPECT_EQ(home->currentHealth, 1);
    EXPECT_EQ(messages.size(), 1u);
    EXPECT_EQ(SaveFiles::Load<int>(HomeItem::homeKey, -1000), 1);
    Loop::RunFor(1.0f);
    EXPECT_EQ(home->currentHealth, 0);
    EXPECT_EQ(messages, (std::vector<std::string>(2, "过于饥饿！家园血量降低1点")));
    EXPECT_EQ(SaveFiles::Load<int>(HomeItem::homeKey, -1000), 0);
    // The tick that reaches 0 ends the routine itself, so three more seconds bring no third
    // message.
    EXPECT_FALSE(home->DrainRunning());
    EXPECT_TRUE(home->DefeatUnderWay());
    Loop::RunFor(3.0f);
    EXPECT_EQ(messages.size(), 2u);

    // Stopped before its first second is over, a drain takes nothing and says nothing.
    home->StartHomeHealthDecreaseCoroutine();
    home->StopHomeHealthDecreaseCoroutine();
    Loop::RunFor(1.5f);
    EXPECT_EQ(messages.size(), 2u);
    GameEvents::OnShowMessageEvent.Remove(this);
}

TEST_F(HomeItemTest, MaximumUpgradeStopsAtTwoHundred) {
    Build();
    home->maxHealth = 199;
    home->currentHealth = 120;
    // One step raises both numbers by one and saves them: 199 becomes 200 and 120 becomes 121. At
    // 200 the next call returns false and changes neither.
    EXPECT_TRUE(home->AddPropertyHomeHealth());
    EXPECT_EQ(home->maxHealth, 200);
    EXPECT_EQ(home->currentHealth, 121);
    EXPECT_EQ(SaveFiles::Load<int>(HomeItem::homeMaxHealthKey, 0), 200);
    EXPECT_EQ(SaveFiles::Load<int>(HomeItem::homeKey, 0), 121);
    EXPECT_FALSE(home->AddPropertyHomeHealth());
    EXPECT_EQ(home->maxHealth, 200);
    EXPECT_EQ(home->currentHealth, 121);
}

TEST_F(HomeItemTest, GoHomeButtonShowsThreeSecondsAfterTheLastBump) {
    Build();
    GameObject* button = GameObject::Create("回家");
    // Hidden first, so that it can only be the bump that shows it.
    button->SetActive(false);
    home->homeBtnGo = button;
    home->OnSceneCollisionEnter();
    EXPECT_TRUE(button->activeSelf());
    Loop::RunFor(2.0f);
    // Restarts the three seconds at 2.0 s, moving the hiding from 3.0 s to 5.0 s. The button is
    // therefore still there at 4.5 s and gone at 5.1 s.
    home->OnSceneCollisionEnter();
    Loop::RunFor(2.5f);
    EXPECT_TRUE(button->activeSelf());
    Loop::RunFor(0.6f);
    EXPECT_FALSE(button->activeSelf());
}

TEST_F(HomeItemTest, GoingHomeIsRefusedAtNightAndSavesByDay) {
    Build();
    std::vector<std::string> messages;
    GameEvents::OnShowMessageEvent.AddStatic(this, [&](std::string m) { messages.push_back(m); });
    clock->isDay = false;
    home->OnGoHomeBtn();
    // Some frames pass before the key is looked for, so a save made a little later would be
    // noticed too.
    Step(4);
    EXPECT_EQ(messages, std::vector<std::string>{"准备战斗不能回家！"});
    EXPECT_FALSE(SaveFiles::KeyExists(PlayerScriptableObject::kSaveKey));

    clock->isDay = true;
    GameAssets::Player().currentCoin = 17;
    home->OnGoHomeBtn();
    Step(1);
    // A separate object, not the shared player asset, so the 17 coins must have come through the
    // save file.
    PlayerScriptableObject saved;
    saved.LoadPlayerData();
    EXPECT_EQ(saved.currentCoin, 17);
    GameEvents::OnShowMessageEvent.Remove(this);
}
