// The player data asset: carried items, speed and hunger rules, coins, and the "playerData" round trip.
#include <functional>
#include <limits>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "EngineFixture.h"
#include "Events/GameEvents.h"
#include "ScriptableObject/FoodDataScriptableObject.h"
#include "ScriptableObject/PlayerScriptableObject.h"

using engine::SaveFiles;

namespace {
// Checks the rules of the player data asset by changing a PlayerScriptableObject directly and
// reading back its fields, the messages it raises, the log and the save file. The fixture listens
// to the message event for the whole test, so refusals and pick-ups can be compared as an ordered
// list in `messages`. Save tests write through one asset and read through another, which shows
// that the values travelled by the save file and not by memory. The table tests reset what an
// earlier row could leave behind, such as the messages, the save key or the asset itself.
class PlayerDataTest : public EngineTest {
  protected:
    // The base set-up runs first, and the listener is added after it. The two items get different
    // names because the messages quote them, which is how a test tells which item was moved.
    void SetUp() override {
        EngineTest::SetUp();
        GameEvents::OnShowMessageEvent.AddStatic(this,
                                                 [this](std::string t) { messages.push_back(std::move(t)); });
        apple.itemName = "苹果";
        pear.itemName = "梨";
    }
    void TearDown() override { EngineTest::TearDown(); }
    std::vector<std::string> messages;
    // The inventory holds plain pointers to these items. They are declared before `player`, so
    // they are destroyed after it.
    FoodDataScriptableObject apple, pear;
    PlayerScriptableObject player;
};
// Saving from an asset that has not read its save first takes over the stored values: `fresh`
// starts with 0 coins, yet holds 250 after its own save. Without that, its editor values would
// overwrite the player's progress.
TEST_F(PlayerDataTest, SavingAnAssetThatNeverReadItsSaveKeepsTheSavedData) {
    player.currentCoin = 250;
    player.SavePlayerData();
    PlayerScriptableObject fresh;  // editor values only: nothing read yet
    fresh.SavePlayerData();
    EXPECT_EQ(fresh.currentCoin, 250);
    PlayerScriptableObject reader;
    reader.LoadPlayerData();
    EXPECT_EQ(reader.currentCoin, 250);
}

}  // namespace

TEST_F(PlayerDataTest, InventoryAddsUpToFiveAndRemovesNewestFirst) {
    // The limit is tested before adding: 4 held becomes 5, while 5 is refused. An overfull stack
    // of 7 is refused too but not trimmed, so it stays at 7.
    struct Case {
        int held;
        bool added;
        const char* message;
    };
    for (Case c :
         {Case{0, true, "哇哦，梨"}, Case{4, true, "哇哦，梨"}, Case{5, false, "太重了，我拿不了更多物品！"},
          Case{7, false, "太重了，我拿不了更多物品！"}}) {
        SCOPED_TRACE(c.held);
        player.Inventory.assign(static_cast<size_t>(c.held), &apple);
        // Cleared for each row, since the whole list is compared and must hold exactly one
        // message.
        messages.clear();
        EXPECT_EQ(player.AddMyInventory(&pear), c.added);
        EXPECT_EQ(player.Inventory.size(), static_cast<size_t>(c.held + (c.added ? 1 : 0)));
        EXPECT_EQ(messages, std::vector<std::string>{c.message});
    }

    engine::LogCapture log;
    messages.clear();
    // A null item is a programming error and not a full bag, so it goes to the log and the player
    // is told nothing.
    EXPECT_FALSE(player.AddMyInventory(nullptr));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "尝试添加空的物品数据"));
    EXPECT_TRUE(messages.empty());

    // The back of the list is the newest item: pear leaves before apple, and GetLastItem gives
    // null once both are gone.
    player.Inventory = {&apple, &pear};
    EXPECT_EQ(player.GetLastItem(), &pear);
    EXPECT_TRUE(player.RemoveMyInventory());
    EXPECT_TRUE(player.RemoveMyInventory());
    EXPECT_EQ(messages, (std::vector<std::string>{"我丢掉了一个 梨", "我丢掉了一个 苹果"}));
    EXPECT_TRUE(player.Inventory.empty());
    EXPECT_EQ(player.GetLastItem(), nullptr);
    EXPECT_FALSE(player.RemoveMyInventory());
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "背包为空，无法移除物品"));
}

TEST_F(PlayerDataTest, SpeedUpgradeTestsTheCapBeforeAddingAndSavesOnlyWhenRaised) {
    struct Case {
        float speed, add;
        bool raised;
        float after;
    };
    // The cap of 20 only decides whether an upgrade may start. From 19 an upgrade of 2 is allowed
    // and ends at 21, and a speed already at 25 is neither raised nor pulled back.
    for (Case c :
         {Case{20, 2, false, 20}, Case{18, 2, true, 20}, Case{19, 2, true, 21}, Case{25, 1, false, 25}}) {
        SCOPED_TRACE(c.speed);
        // Without this the key written by the row for 18 would still exist at the row for 25, and
        // the check for no save would fail.
        SaveFiles::DeleteKey(PlayerScriptableObject::kSaveKey);
        player.playerSpeed = c.speed;
        EXPECT_EQ(player.AddPlayerSpeed(c.add), c.raised);
        EXPECT_FLOAT_EQ(player.playerSpeed, c.after);
        EXPECT_EQ(SaveFiles::KeyExists(PlayerScriptableObject::kSaveKey), c.raised);
    }
}

TEST_F(PlayerDataTest, HungerCoinsAndAttack) {
    player.playerMaxHunger = 10;
    player.currentHunger = 8;
    // 8 + 5 would be 13, so the maximum of 10 holds. The drain of 4 then leaves 6, and 6 of 10
    // gives the slider 0.6.
    player.AddHunger(5);
    EXPECT_EQ(player.currentHunger, 10);
    player.AddMyHunger(-4);
    EXPECT_EQ(player.currentHunger, 6);
    EXPECT_FLOAT_EQ(player.GetHungerSliderValue(), 0.6f);

    player.currentHunger = 2;
    // 99 is a value the drain cannot produce here, so a callback that never ran would show.
    int seen = 99;
    player.UpdateHunger(3, [&] { seen = player.currentHunger; });
    EXPECT_EQ(seen, -1);  // the callback sees the result before it is set to 0
    EXPECT_EQ(player.currentHunger, 0);
    player.currentHunger = 5;
    bool called = false;
    player.UpdateHunger(1, [&] { called = true; });
    EXPECT_FALSE(called);
    EXPECT_EQ(player.currentHunger, 4);
    player.UpdateHunger(9, nullptr);  // no callback given
    EXPECT_EQ(player.currentHunger, 0);

    player.currentCoin = 0;
    // An empty purse ignores the removal, but a purse with 3 coins pays all 5 and ends at -2: the
    // amount is not compared with what is held.
    player.RemoveCurrentCoin(5);
    EXPECT_EQ(player.currentCoin, 0);
    player.AddCurrentCoin(3);
    player.RemoveCurrentCoin(5);  // callers check the amount; the purse may go below zero
    EXPECT_EQ(player.currentCoin, -2);

    player.AddBaseAttack(2);
    EXPECT_EQ(player.currentAttack, 3);
    // Replaces the attack instead of adding to it: 3 becomes 7, not 10.
    player.UpdateStrengthAttack(7);
    EXPECT_EQ(player.currentAttack, 7);
}

// Counts read from a save or an asset may sit at int's limits: one more holds there, never wraps.
TEST_F(PlayerDataTest, CountsAtTheLimitsHoldThere) {
    constexpr int kMax = std::numeric_limits<int>::max(), kMin = std::numeric_limits<int>::min();
    struct Case {
        const char* what;
        int start;
        std::function<void(PlayerScriptableObject&)> change;
        // A pointer to member lets one loop set and check a different field for each row.
        int PlayerScriptableObject::*field;
        int expected;
    };
    const Case cases[] = {
        {"coin at the top", kMax, [](auto& p) { p.AddCurrentCoin(1); }, &PlayerScriptableObject::currentCoin,
         kMax},
        {"coin spent at the top", kMax, [](auto& p) { p.RemoveCurrentCoin(kMin); },
         &PlayerScriptableObject::currentCoin, kMax},
        {"attack at the top", kMax, [](auto& p) { p.AddBaseAttack(2); },
         &PlayerScriptableObject::currentAttack, kMax},
        {"food at the top", kMax, [](auto& p) { p.AddHunger(1); }, &PlayerScriptableObject::currentHunger,
         kMax},
        {"hunger drain at the bottom", kMin, [](auto& p) { p.UpdateHunger(1, nullptr); },
         &PlayerScriptableObject::currentHunger, 0},
    };
    for (const Case& c : cases) {
        PlayerScriptableObject p;
        // Raised to the top so that the ordinary hunger cap of 100 does not hide the limit under
        // test in the food row.
        p.playerMaxHunger = kMax;
        p.*c.field = c.start;
        c.change(p);
        EXPECT_EQ(p.*c.field, c.expected) << c.what;
    }
}

// Saved player data outside its sound range keeps the asset's value, with a warning naming the field:
// a saved speed of 2147483647 would throw her 2e9 m in one step. The edges of the ranges are kept.
TEST_F(PlayerDataTest, SavedValuesOutsideTheirRangesKeepTheAssetsValues) {
    constexpr int kMax = std::numeric_limits<int>::max(), kMin = std::numeric_limits<int>::min();
    constexpr int kTop = PlayerScriptableObject::kMaxCount;
    using nlohmann::json;
    struct Case {
        json saved;
        // The values expected after loading. A field that is refused or absent keeps what the
        // asset had: coin 7, hunger 100 of 100, attack 1, speed 10.
        int coin, hunger, maxHunger, attack;
        float speed;
        const char* warned;  // the field named in the warning; none when all are kept
    };
    const json lowest = {{"playerSpeed", 1.0},
                         {"currentCoin", 0},
                         {"currentAttack", 1},
                         {"playerMaxHunger", 1},
                         {"currentHunger", 0}};
    // Current hunger at the top is accepted only together with the saved maximum, as it may not
    // exceed it.
    const json highest = {{"playerSpeed", 50.0},
                          {"currentCoin", kTop},
                          {"currentAttack", kTop},
                          {"playerMaxHunger", kTop},
                          {"currentHunger", kTop}};
    // In the row with hunger 81 of 80, the maximum is accepted and 81 is refused against it. The
    // asset's own hunger of 100 no longer fits either, so it comes down to 80.
    const Case cases[] = {
        {{{"playerSpeed", 2147483647.0}}, 7, 100, 100, 1, 10.0f, "playerSpeed"},
        {{{"playerSpeed", 0.5}}, 7, 100, 100, 1, 10.0f, "playerSpeed"},
        {{{"playerSpeed", -10.0}}, 7, 100, 100, 1, 10.0f, "playerSpeed"},
        {{{"currentCoin", -1}}, 7, 100, 100, 1, 10.0f, "currentCoin"},
        {{{"currentCoin", kMax}}, 7, 100, 100, 1, 10.0f, "currentCoin"},
        {{{"currentAttack", 0}}, 7, 100, 100, 1, 10.0f, "currentAttack"},
        {{{"currentAttack", kMin}}, 7, 100, 100, 1, 10.0f, "currentAttack"},
        {{{"playerMaxHunger", 0}}, 7, 100, 100, 1, 10.0f, "playerMaxHunger"},
        {{{"currentHunger", -1}}, 7, 100, 100, 1, 10.0f, "currentHunger"},
        {{{"currentHunger", 81}, {"playerMaxHunger", 80}}, 7, 80, 80, 1, 10.0f, "currentHunger"},
        {lowest, 0, 0, 1, 1, 1.0f, nullptr},
        {highest, kTop, kTop, kTop, kTop, 50.0f, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.saved.dump());
        PlayerScriptableObject p;  // hunger 100 of 100, attack 1, speed 10
        // Differs from the default of 0, so a kept purse cannot be mistaken for a reset one.
        p.currentCoin = 7;
        engine::LogCapture log;
        p.LoadFields(c.saved);
        EXPECT_EQ(p.currentCoin, c.coin);
        EXPECT_EQ(p.currentHunger, c.hunger);
        EXPECT_EQ(p.playerMaxHunger, c.maxHunger);
        EXPECT_EQ(p.currentAttack, c.attack);
        EXPECT_FLOAT_EQ(p.playerSpeed, c.speed);
        // Accepted rows must log no range warning at all; refused rows must also name the right
        // field.
        EXPECT_EQ(log.Contains(engine::LogLevel::Warning, "超出范围"), c.warned != nullptr);
        if (c.warned) {
            EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, std::string(c.warned) + " 超出范围"));
        }
    }
}

TEST_F(PlayerDataTest, PlayerDataRoundTripKeepsTheCarriedItemsOutOfTheSave) {
    // A fresh install: nothing saved, the asset keeps its editor values.
    player.LoadPlayerData();
    EXPECT_EQ(player.currentCoin, 0);
    EXPECT_EQ(player.currentAttack, 1);
    EXPECT_FLOAT_EQ(player.playerSpeed, 10.0f);

    // Each saved value differs from the asset's default, so a field dropped on either side of the
    // trip would show.
    player.currentCoin = 42;
    player.currentHunger = 7;
    player.playerMaxHunger = 80;
    player.currentAttack = 4;
    player.playerSpeed = 12.5f;
    player.Inventory = {&apple};
    player.maxSlots = 9;
    player.SavePlayerData();

    PlayerScriptableObject other;
    // Two pears against the saved asset's one apple: a load that touched the carried items would
    // change the count.
    other.Inventory = {&pear, &pear};
    other.LoadPlayerData();
    EXPECT_EQ(other.currentCoin, 42);
    EXPECT_EQ(other.currentHunger, 7);
    EXPECT_EQ(other.playerMaxHunger, 80);
    EXPECT_EQ(other.currentAttack, 4);
    EXPECT_FLOAT_EQ(other.playerSpeed, 12.5f);
    EXPECT_EQ(other.Inventory.size(), 2u);  // loading does not touch what is carried now
    EXPECT_EQ(other.maxSlots, 5);
    auto fields = player.SaveFields();
    // The exact count guards the save format: a newly saved field has to be added here and to the
    // round trip above.
    EXPECT_EQ(fields.size(), 5u);
    EXPECT_FALSE(fields.contains("Inventory"));
    EXPECT_FALSE(fields.contains("maxSlots"));
}
