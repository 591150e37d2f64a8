// The orb in scene "Main": its flights to the girl and home with the battle, one shot per battle
// attack at the nearest living enemy with its cooldown, the critical streak, the call home from the
// wild, and the parts it works without.
#include <nlohmann/json.hpp>

#include "FightFixture.h"
#include "Trigger/WildTrigger.h"
#include "engine/log.h"
#include "engine/report.h"

using namespace engine;

namespace {

class OrbTest : public FightTest {
  protected:
    // A battle begun with a sturdy enemy walking in and the orb already with the girl.
    Enemy* ArmedWithAnEnemy() {
        Enemy* enemy = SpawnEnemy({0, 0, -16}, true);
        StartBattle();
        Loop::RunFor(1.05f);
        EXPECT_TRUE(orb->HasBaoZhu());
        return enemy;
    }
    int Combos() const {
        int n = 0;
        for (auto& line : report.lines) n += line.text.rfind("combo ", 0) == 0;
        return n;
    }
};

}  // namespace

TEST_F(OrbTest, FliesToTheGirlAtTheBattlesStartFollowsHerAndFliesHomeAtItsEnd) {
    Transform* home = orb->goHomeDirection.Get();
    Transform* ride = orb->myParent.Get();
    ASSERT_TRUE(home && ride);
    EXPECT_EQ(orb->transform()->position(), home->position());
    EXPECT_EQ(StateDump::Collect()["orb"]["state"], "atHome");

    SpawnEnemy({0, 0, -16}, true);
    StartBattle();
    Loop::RunFor(0.5f);
    EXPECT_EQ(orb->transform()->parent(), ride);
    EXPECT_FALSE(orb->HasBaoZhu());
    EXPECT_EQ(StateDump::Collect()["orb"]["state"], "flying");
    Press(false);  // still on the way: nothing fires
    EXPECT_EQ(AllShots(), 0);
    EXPECT_FALSE(orb->CoolingDown());

    Loop::RunFor(0.55f);
    EXPECT_TRUE(orb->HasBaoZhu());
    EXPECT_EQ(orb->transform()->localPosition(), Vector3::zero());
    EXPECT_EQ(StateDump::Collect()["orb"]["state"], "withPlayer");
    SimpleActor::Instance->transform()->SetPosition({4, 1, -6});
    EXPECT_LT(Vector3::Distance(orb->transform()->position(), ride->position()), 1e-4f);

    GameEvents::OnStartTheBattleEvent.Invoke(StartStopBattle::结束战斗);
    EXPECT_FALSE(orb->HasBaoZhu());
    Loop::RunFor(1.05f);
    EXPECT_EQ(orb->transform()->parent(), nullptr);
    EXPECT_EQ(orb->transform()->position(), home->position());
    EXPECT_EQ(StateDump::Collect()["orb"]["state"], "atHome");
}

TEST_F(OrbTest, CriticalStopsBuildTheStreakAndANormalOneEndsItSilently) {
    ArmedWithAnEnemy();
    struct Shot {
        bool critical;
        const char* combo;  // the streak text asked for; none after a normal shot
    };
    const Shot shots[] = {
        {true, "combo 1"}, {true, "combo 2"}, {true, "combo 3"}, {false, nullptr}, {true, "combo 1"}};
    for (const Shot& s : shots) {
        SCOPED_TRACE(s.combo ? s.combo : "normal");
        const int critical = Shots(kCriticalShot), normal = Shots(kNormalShot), combos = Combos();
        Press(s.critical);
        EXPECT_EQ(Shots(kCriticalShot), critical + (s.critical ? 1 : 0));
        EXPECT_EQ(Shots(kNormalShot), normal + (s.critical ? 0 : 1));
        EXPECT_EQ(Combos(), combos + (s.combo ? 1 : 0));
        if (s.combo) {
            EXPECT_EQ(report.lines[report.lines.size() - 2].text, s.combo);  // then "sound 火"
        }
        Loop::RunFor(1.2f);
    }
    EXPECT_EQ(orb->criticalStrikeNumber, 1);
    EXPECT_EQ(StateDump::Collect()["orb"]["streak"], 1);
    EXPECT_EQ(report.Count("sound 火"), 5);
}

TEST_F(OrbTest, OneShotPerCooldownAndNoneAtEnemiesAllDead) {
    Enemy* enemy = ArmedWithAnEnemy();
    orb->OnStartAttack();
    orb->OnStartAttack();  // within the cooldown: lost
    EXPECT_EQ(AllShots(), 1);
    EXPECT_TRUE(StateDump::Collect()["orb"]["coolingDown"].get<bool>());
    Loop::RunFor(0.85f);  // the normal shot's 0.8 s
    EXPECT_FALSE(orb->CoolingDown());
    orb->OnStartAttack();
    EXPECT_EQ(AllShots(), 2);
    Loop::RunFor(0.85f);

    // Every listed enemy dead but still listed: no shot, yet the cooldown runs.
    enemy->isDead = true;
    const int out = VfxFxPool::Instance->HandedOutCount();
    orb->OnStartAttack();
    EXPECT_EQ(VfxFxPool::Instance->HandedOutCount(), out);
    EXPECT_TRUE(orb->CoolingDown());
    Loop::RunFor(0.85f);
    EXPECT_FALSE(orb->CoolingDown());
}

TEST_F(OrbTest, FacesAndFiresAtTheNearestLivingEnemy) {
    SpawnEnemy({-12, 0, -6}, true);
    Enemy* near = SpawnEnemy({8, 0, -6}, true);
    Enemy* nearest = SpawnEnemy({5, 0, -6}, true);
    StartBattle();
    Loop::RunFor(1.05f);
    nearest->isDead = true;  // the dead are passed over
    orb->OnStartAttack();
    Vector3 to = near->transform()->position() - orb->transform()->position();
    to.y = 0;
    EXPECT_GT(Vector3::Dot(orb->transform()->forward(), to.normalized()), 0.999f);
    EXPECT_NEAR(orb->transform()->forward().y, 0.0f, 1e-5f);
}

TEST_F(OrbTest, InTheWildItOnlyCallsTheGirlHome) {
    ArmedWithAnEnemy();
    WildTrigger::PlayerInSceneName = WildTrigger::kWildArea;
    Press(true);
    EXPECT_EQ(report.Count("message 块回家！家里被攻击！"), 1);
    EXPECT_EQ(AllShots(), 0);
    EXPECT_FALSE(orb->CoolingDown());
    EXPECT_EQ(Combos(), 0);
    WildTrigger::PlayerInSceneName = WildTrigger::kHomeArea;
}

// The orb, its effect pool and the girl are looked up where they are used and may be missing.
TEST_F(OrbTest, MissingPartsAreSkipped) {
    ArmedWithAnEnemy();
    Destroy(VfxFxPool::Instance->gameObject());
    Loop::Frames(1);
    LogCapture log;
    orb->OnStartAttack();
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "[BaoZhu] VfxFxPool.Instance 未找到，无法发射"));
    Loop::RunFor(0.85f);

    // Without its riding point the orb stays at home when a battle starts.
    GameEvents::OnStartTheBattleEvent.Invoke(StartStopBattle::结束战斗);
    Loop::RunFor(1.05f);
    orb->myParent.Reset();
    GameEvents::OnStartTheBattleEvent.Invoke(StartStopBattle::开始战斗);
    Loop::RunFor(1.05f);
    EXPECT_FALSE(orb->HasBaoZhu());
    EXPECT_EQ(orb->transform()->parent(), nullptr);

    // Without the orb the battle attack still stops the bar and sounds.
    Destroy(orb->gameObject());
    Loop::Frames(1);
    Press(true);
    EXPECT_FALSE(bar->isMoving);
    EXPECT_EQ(report.Count("sound 火"), 1);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "[PlayerAttackState] 宝珠未设置，无法发射"));
}
