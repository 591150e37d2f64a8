// Health records and their kinds: damage, healing, levels, bites, growth.
#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <nlohmann/json.hpp>

#include "Data/DataBase.h"
#include "Data/DragonData.h"
#include "Data/FoodData.h"
#include "Data/GlobalData.h"
#include "Data/SeedData.h"
#include "Data/WallData.h"
#include "EngineFixture.h"
#include "SavedFieldsCheck.h"
#include "ScriptableObject/PlayerScriptableObject.h"
#include "engine/save.h"

TEST(DataBaseTest, DeadRecordIgnoresDamageAndOnlyFullHealRevives) {
    DataBase r;
    r.currentHealth = r.maxHealth = 5;
    r.TakeDamage(5, "");
    EXPECT_EQ(r.currentHealth, 0);
    EXPECT_TRUE(r.isDead);
    r.TakeDamage(3, "");
    EXPECT_EQ(r.currentHealth, 0);
    // Healing raises the number but leaves the dead flag: at health 2 the record still reports
    // dead until FullHeal clears it.
    r.AddHeal(2);
    EXPECT_EQ(r.currentHealth, 2);
    EXPECT_TRUE(r.GetIsDead());
    r.FullHeal();
    EXPECT_EQ(r.currentHealth, 5);
    EXPECT_FALSE(r.GetIsDead());
}

// GetIsDead looks at the health as well as the flag. A new record starts at health 0 with the flag
// down and still counts as dead. It is not full either, as 0 is short of the maximum of 4.
TEST(DataBaseTest, ZeroHealthCountsAsDeadWithoutTheFlag) {
    DataBase r;
    r.maxHealth = 4;
    EXPECT_TRUE(r.GetIsDead());
    EXPECT_FALSE(r.GetIsFullHealth());
    r.FullHeal();
    EXPECT_TRUE(r.GetIsFullHealth());
}

// A full heal to a maximum of 0 leaves no health, so reviving the record would contradict the rule
// that zero health is dead.
TEST(DataBaseTest, FullHealWithZeroMaximumKeepsTheDeadFlag) {
    DataBase r;
    r.isDead = true;
    r.FullHeal();
    EXPECT_TRUE(r.isDead);
}

TEST(DataBaseTest, KindsDrawHealthAndChooseTheirOwnScene) {
    // A fixed seed makes the fifty draws the same on every run.
    engine::Random::InitState(7);
    for (int i = 0; i < 50; ++i) {
        FoodData f;
        f.InitData(3, 6, InScene::家园);
        EXPECT_GE(f.currentHealth, 3);
        // The upper bound is exclusive: bounds of 3 and 6 give 3, 4 or 5. The drawn value becomes
        // both the current and the maximum health.
        EXPECT_LE(f.currentHealth, 5);
        EXPECT_EQ(f.maxHealth, f.currentHealth);
        EXPECT_EQ(f.inScene, InScene::野外);
    }
    WallData w;
    w.InitData(4, 4, InScene::家园);  // equal bounds give the lower one
    EXPECT_EQ(w.currentHealth, 4);
    EXPECT_EQ(w.inScene, InScene::野外);
    DragonData d;
    // Each kind is asked for the scene it does not use, which shows that it overrides the
    // argument: food and walls go to 野外 and a dragon to 家园. Only the base record below keeps the
    // scene it is given.
    d.InitData(10, 11, InScene::野外);
    EXPECT_EQ(d.inScene, InScene::家园);
    EXPECT_TRUE(d.isPlaced);
    DataBase b;
    b.InitData(2, 3, InScene::家园);
    EXPECT_EQ(b.inScene, InScene::家园);
}

// Restored records may hold any int: a blow, a bite, a heal or an upgrade at the limit holds there.
TEST(DataBaseTest, CountsAtTheLimitsHoldThere) {
    constexpr int kMax = std::numeric_limits<int>::max(), kMin = std::numeric_limits<int>::min();
    struct Case {
        const char* what;
        std::function<int()> run;
        int expected;
    };
    // Each case builds its own record at a limit, makes one change and returns the count. Plain
    // int arithmetic would overflow in all of them, which is undefined for signed numbers, so the
    // limit has to be checked before or without the sum.
    const Case cases[] = {
        {"a blow at the bottom",
         [] {
             DataBase r;
             r.currentHealth = kMin;
             // Taking 1 from the lowest int has no valid result. The record is expected to come
             // out at 0, not to stay negative.
             r.TakeDamage(1, "");
             return r.currentHealth;
         },
         0},
        {"a bite at the bottom",
         [] {
             FoodData f;
             f.currentHealth = kMin;
             // No callback is passed, so the bite must cope with an empty one even though the food
             // has no health left.
             f.GetBeEaten(1, nullptr);
             return f.currentHealth;
         },
         0},
        {"a heal at the top",
         [] {
             DataBase r;
             r.currentHealth = r.maxHealth = kMax;
             r.AddHeal(1);
             return r.currentHealth;
         },
         kMax},
        {"a larger maximum at the top",
         [] {
             DataBase r;
             r.maxHealth = kMax;
             r.IncreaseMaxHealth(5);
             return r.maxHealth;
         },
         kMax},
        {"a dragon's damage upgrade at the top",
         [] {
             DragonData d;
             d.attackDamage = kMax;
             d.AddAttackDamage(3);
             return d.attackDamage;
         },
         kMax},
    };
    for (const Case& c : cases) EXPECT_EQ(c.run(), c.expected) << c.what;
}

TEST(DragonDataTest, ExperienceTable) {
    struct Case {
        std::vector<int> feeds;
        int level, exp, damage, maxHealth;
    };
    // Experience is spent on each level and the rest is kept. Feeding 200 pays 50 for level 1 and
    // 80 for level 2, leaving 70 at level 3. Damage goes 1, 3, 11 and maximum health 10, 30, 80 on
    // the way. The last two rows end alike because feeding at level 5 adds nothing.
    const Case cases[] = {
        {{49}, 1, 49, 1, 10},      {{49, 1}, 2, 0, 3, 30},        {{200}, 3, 70, 11, 80},
        {{1000}, 5, 500, 31, 260}, {{1000, 50}, 5, 500, 31, 260},
    };
    for (const auto& c : cases) {
        DragonData d;
        d.currentHealth = d.maxHealth = 10;
        for (int coins : c.feeds) d.AddExp(coins);
        EXPECT_EQ(d.currentLevel, c.level);
        EXPECT_EQ(d.currentExp, c.exp);
        EXPECT_EQ(d.attackDamage, c.damage);
        EXPECT_EQ(d.maxHealth, c.maxHealth);
        // The dragon starts at full health and must still be full after its maximum has grown.
        EXPECT_EQ(d.currentHealth, d.maxHealth);
    }
    DragonData d;
    d.AddExp(49);
    // Progress is the share of the current level's need: 49 of 50 is 0.98.
    EXPECT_FLOAT_EQ(d.GetLevelProgress(), 0.98f);
}

TEST(DragonDataTest, RequiredExpAndTopLevelUpgrade) {
    // Level 5 is the top and has no next step, and 0 is outside the table; both give -1, which
    // callers must not treat as an amount.
    const std::pair<int, int> cases[] = {{1, 50}, {4, 200}, {5, -1}, {0, -1}};
    for (auto [level, need] : cases) EXPECT_EQ(DragonData::GetRequiredExpForLevel(level), need) << level;

    engine::LogCapture log;
    DragonData d;
    d.currentLevel = 5;
    int called = 0;
    // At the top level the upgrade only warns: the level stays and the callback is not run, so a
    // caller cannot rely on it being called.
    d.UpgradeLevel([&] { ++called; });
    EXPECT_EQ(d.currentLevel, 5);
    EXPECT_EQ(called, 0);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "已达到最大等级，无法继续升级！"));
    EXPECT_FLOAT_EQ(d.GetLevelProgress(), 1.0f);
    d.currentLevel = 4;
    // UpgradeLevel does not ask for experience: this record has none and still goes from 4 to 5,
    // with the callback run once.
    d.UpgradeLevel([&] { ++called; });
    EXPECT_EQ(d.currentLevel, 5);
    EXPECT_EQ(called, 1);
}

// The end of eating is reported one call late. The third bite takes the health from 1 to 0 and
// marks the food dead, but counts as an ordinary bite; the fourth finds nothing left and runs the
// callback.
TEST(FoodDataTest, LastBiteCountsAndTheNextCallEndsTheEating) {
    FoodData f;
    f.currentHealth = f.maxHealth = 3;
    int over = 0;
    auto bite = [&] { f.GetBeEaten(1, [&] { ++over; }); };
    bite();
    EXPECT_EQ(f.currentHealth, 2);
    bite();
    EXPECT_EQ(f.currentHealth, 1);
    bite();
    EXPECT_EQ(f.currentHealth, 0);
    EXPECT_TRUE(f.isDead);
    EXPECT_EQ(over, 0);
    bite();
    EXPECT_EQ(over, 1);
    EXPECT_EQ(f.currentHealth, 0);
}

TEST(SeedDataTest, GrowthIsClampedAndZeroMaximumGivesNoProgress) {
    SeedData s(true, 0, 10, true);
    EXPECT_TRUE(s.isPlanted);
    EXPECT_FALSE(s.isMature);
    // The call sets the timer and does not add to it, and the value is held between 0 and the
    // maximum: 12 becomes 10. The later -3 becomes 0, where adding would have given 7.
    s.UpdateCurrentGrowthTimer(12);
    EXPECT_FLOAT_EQ(s.currentGrowthTimer, 10);
    EXPECT_FLOAT_EQ(s.GetGrowthProgress(), 100);
    s.UpdateCurrentGrowthTimer(-3);
    EXPECT_FLOAT_EQ(s.currentGrowthTimer, 0);
    SeedData empty(false, 5, 0, false);
    // With a maximum of 0 the division 5 / 0 must be avoided, so both forms of progress, the
    // normalised one and the one out of 100, give 0.
    EXPECT_FLOAT_EQ(empty.GetGrowthProgressNormalized(), 0);
    EXPECT_FLOAT_EQ(empty.GetGrowthProgress(), 0);
}

TEST(RecordJsonTest, DragonRecordRoundTrips) {
    DragonData d;
    d.currentHealth = 7;
    d.maxHealth = 9;
    // Of the 60 fed, 50 pay for level 2 and 10 remain, while damage rises from 1 to 3. These
    // values differ from those of a new record, so a field that was not restored would show.
    d.AddExp(60);
    DragonData back;
    back.FromJson(d.ToJson());
    EXPECT_EQ(back.currentLevel, 2);
    EXPECT_EQ(back.currentExp, 10);
    EXPECT_EQ(back.maxHealth, d.maxHealth);
    EXPECT_EQ(back.attackDamage, 3);
}

// A level read from outside is held to the level tables (1 to 5), with a warning: every look-up by
// level (the shot, the experience needed, the health raise) then stays inside them.
TEST(RecordJsonTest, ADragonLevelReadFromOutsideIsHeldToTheTables) {
    constexpr int kMin = std::numeric_limits<int>::min(), kMax = std::numeric_limits<int>::max();
    struct Case {
        int saved, level;
    };
    // The cases cover both ends of int, the values just outside the range and some inside it,
    // which must pass unchanged.
    for (Case c : {Case{kMin, 1}, {-1, 1}, {0, 1}, {1, 1}, {3, 3}, {5, 5}, {6, 5}, {kMax, 5}}) {
        engine::LogCapture log;
        DragonData d;
        d.FromJson({{"currentLevel", c.saved}, {"currentExp", kMax}});
        EXPECT_EQ(d.currentLevel, c.level) << c.saved;
        // The warning must appear exactly when the level was changed: 6 is held to 5 and warns, 5
        // is kept in silence.
        EXPECT_EQ(log.Contains(engine::LogLevel::Warning, "龙的等级超出范围"), c.saved != c.level) << c.saved;
        // The stored experience is already the largest int, so adding as much again would overflow
        // if it were summed unchecked.
        d.AddExp(kMax);  // feeding after: levels up through the tables, no count wraps
        EXPECT_GE(d.currentExp, 0) << c.saved;
        EXPECT_EQ(d.currentLevel, 5) << c.saved;
        EXPECT_FLOAT_EQ(d.GetLevelProgress(), 1.0f) << c.saved;
    }
}

// Every record kind reads back each field it saves.
template <class R, class... Args>
void ExpectRecordLoadsEveryField(Args... args) {
    // The checker calls this with null to get the form of a fresh record, and with a form to have
    // it loaded and saved again. A field that is saved but not loaded comes back with its starting
    // value.
    saved_fields::ExpectEverySavedFieldLoads([&](const nlohmann::json* form) {
        R r(args...);
        if (form) r.FromJson(*form);
        return r.ToJson();
    });
}

TEST(RecordJsonTest, EveryRecordKindLoadsEveryFieldItSaves) {
    ExpectRecordLoadsEveryField<DataBase>();
    saved_fields::ExpectEverySavedFieldLoads([](const nlohmann::json* form) {
        DragonData d;
        // Starting in the middle leaves room on both sides, so a changed level is not pulled back
        // into range and mistaken for one that was not loaded.
        d.currentLevel = 3;  // levels hold within 1 to 5
        if (form) d.FromJson(*form);
        return d.ToJson();
    });
    // This kind is built from constructor values, which the helper passes on each time it makes a
    // record.
    ExpectRecordLoadsEveryField<SeedData>(true, 2.0f, 10.0f, false);
    ExpectRecordLoadsEveryField<FoodData>();
    ExpectRecordLoadsEveryField<WallData>();
    saved_fields::ExpectEverySavedFieldLoads([](const nlohmann::json* form) {
        PlayerScriptableObject p;
        p.currentAttack = 2;  // attack holds from 1
        if (form) p.LoadFields(*form);
        return p.SaveFields();
    });
}

// A hand-edited save never ends the program: wrong types, numbers that do not fit and a record that
// is not an object keep the fields' present values, with a warning.
TEST(RecordJsonTest, WrongFieldsKeepTheirValuesAndNeverThrow) {
    // The first two rows spoil base and dragon fields and the third spoils seed fields: wrong
    // types, a fraction for a whole number, and 1e12, which does not fit an int. The last two are
    // not objects at all. Every row goes to both records, so each also meets keys of the other
    // kind.
    const nlohmann::json cases[] = {
        {{"currentHealth", "7"}, {"maxHealth", nullptr}, {"isDead", 1}, {"inScene", "家园"}},
        {{"currentLevel", 2.5}, {"currentExp", 1e12}, {"attackInterval", "fast"}, {"isPlaced", "yes"}},
        {{"currentGrowthTimer", true}, {"needMaxSeedTimer", {1, 2}}, {"isMature", 0}, {"isPlanted", {}}},
        nlohmann::json::array({1, 2}),
        "record",
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.dump());
        engine::LogCapture log;
        DragonData dragon;
        SeedData seed(true, 2, 10, false);
        EXPECT_NO_THROW(dragon.FromJson(c));
        EXPECT_NO_THROW(seed.FromJson(c));
        // The dragon must still hold the values of a new record and the seed those from its
        // constructor.
        EXPECT_EQ(dragon.currentHealth, 0);
        EXPECT_EQ(dragon.currentLevel, 1);
        EXPECT_EQ(dragon.currentExp, 0);
        EXPECT_FLOAT_EQ(dragon.attackInterval, 3.0f);
        EXPECT_FALSE(dragon.isPlaced);
        EXPECT_EQ(dragon.inScene, InScene::野外);
        EXPECT_FLOAT_EQ(seed.currentGrowthTimer, 2.0f);
        EXPECT_FLOAT_EQ(seed.needMaxSeedTimer, 10.0f);
        EXPECT_TRUE(seed.isPlanted);
        // The warning's source text is checked only for objects; for the array and the string the
        // test looks at the values and the absence of exceptions.
        if (c.is_object()) {
            EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, DataBase::kRecordSource));
        }
    }
}

class GlobalDataTest : public EngineTest {
  protected:
    void SetUp() override {
        EngineTest::SetUp();
        // Saves go to memory, so the tests neither read nor change the list of a real game.
        engine::SaveFiles::UseMemoryBackend();
    }
};

TEST_F(GlobalDataTest, FurnitureIsStoredOnceAndReadByALaterProcess) {
    EXPECT_TRUE(GlobalData::FurnituresList().empty());
    GlobalData::AddFurniture("chuang");
    GlobalData::AddFurniture("chuang");
    GlobalData::AddFurniture("huolu");
    // The save is read directly, past the list in memory, which shows that AddFurniture writes at
    // once and that a repeated name is not stored twice.
    EXPECT_EQ(engine::SaveFiles::Load("FurnituresList", std::vector<std::string>{}),
              (std::vector<std::string>{"chuang", "huolu"}));
    GlobalData::ResetStatics();  // a new process reads the list from the save file
    EXPECT_EQ(GlobalData::FurnituresList(), (std::vector<std::string>{"chuang", "huolu"}));
    // Setting replaces the list in memory only.
    GlobalData::SetFurnituresList({"biao"});
    EXPECT_EQ(GlobalData::FurnituresList(), std::vector<std::string>{"biao"});
    // The saved list still has its two names, so a replaced list is lost at the next ResetStatics
    // unless something saves it.
    EXPECT_EQ(engine::SaveFiles::Load("FurnituresList", std::vector<std::string>{}).size(), 2u);
}

TEST_F(GlobalDataTest, ListIsLoadedOnlyOncePerProcess) {
    // This first read marks the list as loaded even though it is empty. A list written straight to
    // the save afterwards is therefore not seen, and emptiness must not be taken as a reason to
    // load again.
    EXPECT_TRUE(GlobalData::FurnituresList().empty());
    engine::SaveFiles::Save("FurnituresList", std::vector<std::string>{"biao"});
    EXPECT_TRUE(GlobalData::FurnituresList().empty());
}
