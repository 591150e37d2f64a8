// The morning upgrade (one property below its cap, chosen at random, announced in the dialog) and
// the furniture prop that jumps out and flies into the player.
#include <algorithm>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "Events/GameEvents.h"
#include "GameTestSupport.h"
#include "Home/HomeItem.h"
#include "Items/Furniture.h"
#include "Manager/SeasonTimeSystem.h"
#include "Manager/UpLevelAddPropertyManager.h"
#include "Pool/VfxFxPool.h"
#include "ScriptableObject/PlayerScriptableObject.h"
#include "ScriptableObject/VFXItemSO.h"
#include "Vfxs/Dragon_ProjectileMover.h"
#include "engine/random.h"
#include "engine/save.h"

using namespace engine;

namespace {

// Runs during static initialisation, before any test, so the pool can find the template by name.
// The bool serves only to give the call a variable to initialise.
const bool registered = [] {
    Templates::Register("TestCriticalShot", [] {
        GameObject* go = GameObject::Create("TestCriticalShot");
        go->AddComponent<Dragon_ProjectileMover>();
        return go;
    });
    return true;
}();

// Builds the whole dialog text, so a wrong colour tag or amount fails as well as a wrong property.
std::string Announcement(const char* property, const char* suffix) {
    return std::string("恭喜！您的 <color=red>") + property + "</color> 永久提升了！" + suffix;
}

// The player data, the shot's asset and the collected dialogs live in the fixture, not in the
// world. They survive Loop::ResetWorld, so a test that loops over worlds must clear dialogs
// itself; Build rewrites only the speed and the damage range.
class MorningUpgradeTest : public GameTest {
  protected:
    void SetUp() override {
        GameTest::SetUp();
        // The manager goes by this name: an asset called anything else is not upgraded.
        critical.name = VFXItemSO::kCriticalShotName;
    }
    // The manager with the player data, the critical shot's asset and (unless `homeMax` is none) a home.
    UpLevelAddPropertyManager* Build(float speed, int minDamage, int maxDamage, std::optional<int> homeMax) {
        // A world reset drops every listener: the stand-in dialog listens again for each world.
        GameEvents::OnInformationMessYesNoEvent.Remove(this);
        // Build may also run several times in one world; without the Remove each dialog would then
        // be recorded twice.
        GameEvents::OnInformationMessYesNoEvent.AddStatic(this,
                                                          [this](bool show, std::string text, auto answer) {
                                                              EXPECT_TRUE(show);
                                                              // An announcement asks nothing, so it must come
                                                              // without an answer callback.
                                                              EXPECT_FALSE(answer);
                                                              dialogs.push_back(std::move(text));
                                                          });
        player.playerSpeed = speed;
        critical.minFxDamage = minDamage;
        critical.maxFxDamage = maxDamage;
        auto* manager =
            GameObject::Create("UpLevelAddPropertyManager")->AddComponent<UpLevelAddPropertyManager>();
        manager->playerScriptableObject = &player;
        manager->vfxItemSO = &critical;
        if (homeMax) {
            home = GameObject::Create("家被攻击目标")->AddComponent<HomeItem>();
            // The home gets a frame to start up before its health is written, so its own starting
            // values cannot overwrite the test's.
            Step();
            home->maxHealth = home->currentHealth = *homeMax;
            manager->homeItem = home;
        }
        return manager;
    }
    PlayerScriptableObject player;
    VFXItemSO critical;
    // Valid only after a Build that was given homeMax, and only until the world is reset.
    HomeItem* home = nullptr;
    std::vector<std::string> dialogs;
};

// One starting state and what a single morning makes of it. A null announced means that no dialog
// may appear, a null logged that the log is not checked.
struct CapCase {
    const char* name;
    float speed;
    int minDamage, maxDamage;
    std::optional<int> homeMax;
    const char* announced;  // none: no dialog
    float speedAfter;
    int minAfter, maxAfter;
    const char* logged;
};

TEST_F(MorningUpgradeTest, OnlyPropertiesBelowTheirCapsRise) {
    // The caps are speed 20, damage 20 to 25 and home 200. Each row leaves at most one property
    // able to rise, so the random choice cannot change the result. The cap is tested before the
    // rise, not after: 19 is below 20 and becomes 21, and a maximum of 24 becomes 26.
    const std::vector<CapCase> cases = {
        {"speed 19 rises past the cap", 19, 20, 25, std::nullopt, "移动速度", 21, 20, 25, nullptr},
        {"range 20-24: only the maximum", 21, 20, 24, std::nullopt, "暴击攻击力", 21, 20, 26, nullptr},
        {"range 18-26: only the minimum", 21, 18, 26, std::nullopt, "暴击攻击力", 21, 20, 26, nullptr},
        {"the home", 21, 20, 25, 50, "家园最大血量", 21, 20, 25, nullptr},
        {"a capped home is tried and fails", 21, 20, 25, 200, nullptr, 21, 20, 25,
         "[升级系统] 家园最大血量 已达上限，尝试升级其他属性"},
        {"nothing below its cap", 20, 20, 25, std::nullopt, nullptr, 20, 20, 25,
         "[升级系统] 所有属性已达到最大值，无法升级"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Build(c.speed, c.minDamage, c.maxDamage, c.homeMax);
        LogCapture log;
        SeasonTimeSystem::OnDayChanged.Invoke(2, 0);
        if (c.announced) {
            ASSERT_EQ(dialogs.size(), 1u);
            // Only the home rises by 1. An absent homeMax gives +2, and the row with 200 never
            // gets here because it announces nothing.
            EXPECT_EQ(dialogs[0], Announcement(c.announced, c.homeMax && c.homeMax < 200 ? "+1" : "+2"));
        } else {
            EXPECT_TRUE(dialogs.empty());
        }
        EXPECT_FLOAT_EQ(player.playerSpeed, c.speedAfter);
        EXPECT_EQ(critical.minFxDamage, c.minAfter);
        EXPECT_EQ(critical.maxFxDamage, c.maxAfter);
        if (c.logged) {
            EXPECT_TRUE(log.Contains(c.logged));
        }
        // The refusal is followed by a search for another property; as there is none, the closing
        // message must be logged too.
        if (c.homeMax && *c.homeMax == 200) {
            EXPECT_EQ(home->maxHealth, 200);
            EXPECT_TRUE(log.Contains("[升级系统] 所有属性已达到最大值"));
        }
        dialogs.clear();
        // The reset removes this case's manager, which would otherwise answer the next case's new
        // day as well. The fresh backend drops the values this case saved.
        Loop::ResetWorld();
        SaveFiles::UseMemoryBackend();
    }
}

TEST_F(MorningUpgradeTest, RisesAreSavedAndShownInTheDump) {
    LogCapture quiet;
    // All three properties start below their caps and are raised by direct calls, so no random
    // choice is involved: 19 to 21, 18-24 to 20-26, 60 to 61.
    auto* manager = Build(19, 18, 24, 60);
    EXPECT_TRUE(manager->AddPropertyMoveSpeed());  // no player actor about: the rise still counts
    EXPECT_TRUE(manager->AddPropertyAttackPower());
    EXPECT_TRUE(manager->AddPropertyHomeHealth());
    // The default of 0 makes a missing save show up as a failure.
    EXPECT_EQ(SaveFiles::Load<int>(VFXItemSO::kMinKey, 0), 20);
    EXPECT_EQ(SaveFiles::Load<int>(VFXItemSO::kMaxKey, 0), 26);
    EXPECT_EQ(SaveFiles::Load<int>(HomeItem::homeMaxHealthKey, 0), 61);
    // Read into a separate object, so the speed of 21 must come from the save and not from the
    // player data in memory.
    PlayerScriptableObject saved;
    ASSERT_TRUE(SaveFiles::LoadInto(PlayerScriptableObject::kSaveKey, saved));
    EXPECT_FLOAT_EQ(saved.playerSpeed, 21);
    auto dump = StateDump::Collect();
    EXPECT_EQ(dump["playerSpeed"], 21.0);
    EXPECT_EQ(dump["criticalRange"], nlohmann::json::array({20, 26}));
    EXPECT_EQ(dump["homeMaxHealth"], 61);
}

// The critical shot's damage rises with its range at once: the next shot fired, a pooled one taken
// again or a new one, carries it (kept inside the new range), not only the next start's draw.
TEST_F(MorningUpgradeTest, ARaisedCriticalRangeHoldsFromTheNextShot) {
    // The drawn damage rises by 2 along with the range and is held below the maximum: 23 becomes
    // 25, 14 becomes 16, and 29 would be 31 but stays at 29 under the maximum of 30.
    struct Case {
        int minDamage, maxDamage, drawn, after;
    };
    const Case cases[] = {
        {20, 24, 23, 25},  // only the maximum rises
        {10, 15, 14, 16},  // both rise
        {18, 30, 29, 29},  // only the minimum rises: held below the maximum
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.minDamage);
        // The world is not reset between passes, so each pass goes through its own pool pointer
        // rather than through Instance.
        auto* fx = GameObject::Create("VfxFxPool")->AddComponent<VfxFxPool>();
        auto* manager = Build(20, c.minDamage, c.maxDamage, std::nullopt);  // speed capped, no home
        critical.vfxItem = "TestCriticalShot";
        // Set by hand in place of the random draw, which makes the expected damage exact.
        critical.damage = c.drawn;
        GameObject* shot = fx->SpawnExplosion(&critical, {});
        ASSERT_NE(shot, nullptr);
        EXPECT_EQ(shot->GetComponent<Dragon_ProjectileMover>()->damage, c.drawn);
        // Released before the upgrade, so the pool holds an idle shot that was last given the old
        // damage.
        fx->ReleaseExplosion(shot);

        ASSERT_TRUE(manager->AddPropertyAttackPower());
        EXPECT_EQ(critical.Damage(), c.after);
        // The first spawn takes the idle shot, the second finds none left and has to make one. The
        // two asserts below confirm that both paths were really taken.
        GameObject* again = fx->SpawnExplosion(&critical, {});
        GameObject* fresh = fx->SpawnExplosion(&critical, {});
        ASSERT_EQ(again, shot);
        ASSERT_NE(fresh, shot);
        for (GameObject* next : {again, fresh})
            EXPECT_EQ(next->GetComponent<Dragon_ProjectileMover>()->damage, c.after);
    }
}

TEST_F(MorningUpgradeTest, EveryDayFromTheSecondGetsOneUpgrade) {
    Build(10, 10, 15, 50);
    SeasonTimeSystem::OnDayChanged.Invoke(1, 0);  // the cycle's restart
    EXPECT_TRUE(dialogs.empty());
    SeasonTimeSystem::OnDayChanged.Invoke(2, 0);
    ASSERT_EQ(dialogs.size(), 1u);
    // All three properties can rise here, so any one of the three texts is right.
    const std::vector<std::string> possible = {
        Announcement("移动速度", "+2"), Announcement("暴击攻击力", "+2"), Announcement("家园最大血量", "+1")};
    EXPECT_NE(std::find(possible.begin(), possible.end(), dialogs[0]), possible.end()) << dialogs[0];
    // Each comparison counts as 0 or 1, and a sum of 1 means that exactly one property rose. The
    // minimum alone stands for the attack, whose two ends would both rise in one upgrade.
    int rises = (player.playerSpeed == 12) + (critical.minFxDamage == 12) + (home->maxHealth == 51);
    EXPECT_EQ(rises, 1);
    // A new season in the same frame as a new day: two upgrades.
    SeasonTimeSystem::OnDayChanged.Invoke(3, 0);
    // The same day with another season is a change of its own, so the dialogs add up to 1 + 1 + 1
    // = 3.
    SeasonTimeSystem::OnDayChanged.Invoke(3, 1);
    EXPECT_EQ(dialogs.size(), 3u);
}

TEST_F(MorningUpgradeTest, ACappedHomeDrawnFirstGivesWayToAnotherProperty) {
    int fellBack = 0;
    // Only the speed can rise, whatever is drawn. Which seeds try the home first is not assumed,
    // only that at least one of the twelve does.
    for (uint64_t seed = 1; seed <= 12; ++seed) {
        SCOPED_TRACE(seed);
        // Seeded before Build, so that every draw of the pass follows from the seed.
        Random::InitState(seed);
        Build(10, 20, 25, 200);
        LogCapture log;
        SeasonTimeSystem::OnDayChanged.Invoke(2, 0);
        ASSERT_EQ(dialogs.size(), 1u);
        EXPECT_EQ(dialogs[0], Announcement("移动速度", "+2"));
        // Counted rather than expected, since with some seeds the speed is drawn straight away and
        // the home is never tried.
        fellBack += log.Contains("家园最大血量 已达上限") ? 1 : 0;
        dialogs.clear();
        Loop::ResetWorld();
    }
    // Without this the test could pass without the fallback ever having run.
    EXPECT_GT(fellBack, 0);
}

TEST_F(MorningUpgradeTest, AnotherEffectAssetIsNeverUpgraded) {
    critical.name = "玩家的子弹攻击";
    // The range 10-15 is well below its caps and the speed is at its own, so nothing but the
    // asset's name stands in the way of an upgrade.
    Build(20, 10, 15, std::nullopt);
    LogCapture log;
    SeasonTimeSystem::OnDayChanged.Invoke(4, 0);
    EXPECT_TRUE(dialogs.empty());
    EXPECT_EQ(critical.minFxDamage, 10);
    EXPECT_TRUE(log.Contains("[升级系统] 所有属性已达到最大值，无法升级"));
}

class FurnitureTest : public GameTest {
  protected:
    Furniture* Prop(Vector3 at) {
        GameObject* go = GameObject::Create("chuang");
        // Placed before the component is added, so the prop starts its jump from the given point.
        go->transform()->SetPosition(at);
        return go->AddComponent<Furniture>();
    }
    // Distance on the ground only; the fall from height 10 must not count towards the length of
    // the jump.
    static float Flat(Vector3 a, Vector3 b) { return Vector3::Distance({a.x, 0, a.z}, {b.x, 0, b.z}); }
};

TEST_F(FurnitureTest, APropJumpsOutRestsThenFliesIntoThePlayerShrinking) {
    ReportLines report;
    GameObject* player = GameObject::Create("Player");
    player->SetTag("Player");
    player->transform()->SetPosition({10, 0, 0});
    // Direction and length of the jump are random, so several seeds are tried against the range of
    // 1.5 to 3.5.
    for (uint64_t seed : {1u, 2u, 3u}) {
        SCOPED_TRACE(seed);
        Random::InitState(seed);
        // A Ref turns false once its object is destroyed, which the end of the flight is checked
        // by; a raw pointer would be left dangling.
        Ref<GameObject> prop = Prop({0, 10, 0})->gameObject();
        Loop::RunFor(1.3f);
        Vector3 landed = prop->transform()->position();
        // groundY is left at its default here, unlike in the next test, which sets it to 0.
        EXPECT_NEAR(landed.y, 4.71f, 1e-3f);
        EXPECT_GE(Flat(landed, {0, 0, 0}), 1.5f - 1e-3f);
        EXPECT_LE(Flat(landed, {0, 0, 0}), 3.5f + 1e-3f);
        Loop::RunFor(4.6f);  // 5.9 s: resting
        // Exact equality: a resting prop must not drift at all.
        EXPECT_EQ(prop->transform()->position(), landed);
        Loop::RunFor(1.6f);  // 7.5 s: half way, half the size
        EXPECT_NEAR(prop->transform()->localScale().x, 0.5f, 0.05f);
        // Moved in mid-flight, so the prop has to head for where the player is now, not for where
        // she was when it took off.
        player->transform()->SetPosition({10, 0, 5});
        // 7.5 + 1.45 = 8.95 s, just before the arrival at about 9 s: the prop must be almost there
        // and almost gone, but not yet destroyed.
        Loop::RunFor(1.45f);
        ASSERT_TRUE(prop);
        EXPECT_LT(Vector3::Distance(prop->transform()->position(), {10, 0, 5}), 0.5f);
        EXPECT_LT(prop->transform()->localScale().x, 0.05f);
        Loop::RunFor(0.2f);
        EXPECT_FALSE(prop);  // reached the moving player about 9 s after it was made
        // Back to the start, so the next seed flies the same course.
        player->transform()->SetPosition({10, 0, 0});
    }
    EXPECT_EQ(report.Count("sound 龙蛋种下"), 3);
}

TEST_F(FurnitureTest, WithNobodyToFlyToAPropStaysOnTheGround) {
    Furniture* prop = Prop({0, 10, 0});
    // Set before the first frame runs, so the jump already ends on this height.
    prop->groundY = 0.0f;
    // Well past the 9 s at which a prop with a player to go to would have arrived.
    Loop::RunFor(12.0f);
    EXPECT_FALSE(prop->IsFlying());
    EXPECT_NEAR(prop->transform()->position().y, 0.0f, 1e-3f);
    EXPECT_EQ(prop->transform()->localScale(), Vector3(1, 1, 1));
}

}  // namespace
