// The girl's attack in scene "Main": the day swing and what it reaches, the battle attack through the
// timing bar and the orb, the switch between them at nightfall, the props, and an attack without
// the actor, during the last one or after the end of the cycle cut one short.
#include <string>

#include "FightFixture.h"
#include "HitCounter.h"
#include "Home/HomeItem.h"
#include "Manager/SeasonTimeSystem.h"
#include "engine/physics.h"

using namespace engine;

namespace {

class PlayerAttackTest : public FightTest {
  protected:
    static HitCounter* StakeAt(Vector3 at, int colliders = 1) {
        GameObject* go = GameObject::Create("木桩");
        go->transform()->SetPosition(at);
        for (int i = 0; i < colliders; ++i) go->AddComponent<BoxCollider>()->size = {0.5f, 1, 0.5f};
        return go->AddComponent<HitCounter>();
    }
    Vector3 Girl() const { return attack->transform()->position(); }
    static bool Shown(const Ref<GameObject>& prop) { return prop && prop->activeSelf(); }
};

}  // namespace

TEST_F(PlayerAttackTest, ByDayTheSwingHurtsWhatIsInReachButTheGirlAndTheHome) {
    // Beside the stump: the home's collider lies within her reach.
    attack->transform()->SetPosition({0, 1, -3.2f});
    HitCounter* twoColliders = StakeAt(Girl() + Vector3{1.2f, 0, 0}, 2);
    HitCounter* outOfReach = StakeAt(Girl() + Vector3{3.0f, 0, 0});
    HitCounter* onHer = attack->gameObject()->AddComponent<HitCounter>();
    Dragon* dragon = Hatch({-1.5f, 0, -3.2f});
    Loop::RunFor(1.0f);
    const int dragonHealth = dragon->DragonDate().currentHealth;
    const int homeHealth = HomeItem::Instance->currentHealth;

    attack->ExecuteAttack();
    EXPECT_EQ(Count("sound 普通攻击"), 1);
    EXPECT_EQ(twoColliders->hits, 2);  // once per collider inside the sphere
    EXPECT_EQ(twoColliders->taken, 2 * GameAssets::Player().currentAttack);
    EXPECT_EQ(twoColliders->lastType, "Player");
    EXPECT_EQ(outOfReach->hits, 0);
    EXPECT_EQ(onHer->hits, 0);
    EXPECT_EQ(HomeItem::Instance->currentHealth, homeHealth);
    EXPECT_EQ(dragon->DragonDate().currentHealth, dragonHealth - GameAssets::Player().currentAttack);
    EXPECT_TRUE(SimpleActor::Instance->IsAttacking());
    EXPECT_EQ(Count("sound 火"), 0);
}

TEST_F(PlayerAttackTest, AnAttackDuringTheLastOneCutsItShortAndWithoutTheActorDoesNothing) {
    attack->ExecuteAttack();
    Loop::RunFor(0.5f);
    attack->ExecuteAttack();  // the first animation still plays: the second swing takes its place
    EXPECT_EQ(Count("sound 普通攻击"), 2);
    Loop::RunFor(0.75f);  // past the first one's end, within the second's
    EXPECT_TRUE(SimpleActor::Instance->IsAttacking());
    Loop::RunFor(0.3f);  // the longest of the three animations is over within the button's 1.1 s
    EXPECT_FALSE(SimpleActor::Instance->IsAttacking());

    // An attack component on its own used to go on with a missing actor.
    GameObject* lone = GameObject::Create("木偶");
    lone->AddComponent<CapsuleCollider>();
    auto* alone = lone->AddComponent<PlayerAttackState>();
    LogCapture log;
    Loop::Frames(1);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "PlayerAttackState: 找不到SimpleActor组件！"));
    alone->isBattle = true;
    alone->ExecuteAttack();
    alone->isBattle = false;
    alone->ExecuteAttack();
    EXPECT_EQ(Count("sound 普通攻击"), 2);
    EXPECT_EQ(Count("sound 火"), 0);
}

TEST_F(PlayerAttackTest, AnAttackTheEndOfTheCycleCutShortHoldsForTheRestOfTheScene) {
    attack->ExecuteAttack();
    SimpleActor::Instance->OnDayOver();
    Loop::RunFor(1.2f);  // longer than any attack animation
    EXPECT_TRUE(SimpleActor::Instance->IsAttacking());
    attack->ExecuteAttack();
    EXPECT_EQ(Count("sound 普通攻击"), 1);
}

TEST_F(PlayerAttackTest, TheLightChangeStillSwingsTheBattleStopsTheBarAndFiresTheOrb) {
    EXPECT_FALSE(Shown(attack->erji));
    EXPECT_FALSE(Shown(attack->laba));
    Loop::RunFor(60.5f);  // nightfall at 60 s: the loudspeaker shows, the light turns for 2 s
    ASSERT_EQ(Count("banner 夜晚马上降临，战斗准备开始！"), 1);
    EXPECT_TRUE(Shown(attack->laba));
    attack->ExecuteAttack();
    EXPECT_EQ(Count("sound 普通攻击"), 1);
    EXPECT_FALSE(bar->isMoving);  // still hidden

    Loop::RunFor(3.0f);  // the battle runs: earphones on, the bar running, the orb with her
    ASSERT_EQ(Count("battle 开始战斗"), 1);
    EXPECT_TRUE(attack->isBattle);
    EXPECT_TRUE(Shown(attack->erji));
    EXPECT_TRUE(bar->isMoving);
    EXPECT_TRUE(bar->slider->gameObject()->activeSelf());
    EXPECT_TRUE(orb->HasBaoZhu());
    Loop::RunFor(1.0f);  // an enemy is listed by now
    Press(true);
    EXPECT_FALSE(bar->isMoving);
    EXPECT_EQ(Count("combo 1"), 1);
    EXPECT_EQ(Shots(kCriticalShot), 1);
    EXPECT_EQ(Count("sound 火"), 1);
    EXPECT_EQ(Count("sound 普通攻击"), 1);

    Loop::RunFor(2.0f);  // 6 s after nightfall the loudspeaker is gone
    EXPECT_FALSE(Shown(attack->laba));
    GameEvents::OnStartTheBattleEvent.Invoke(StartStopBattle::结束战斗);
    EXPECT_FALSE(attack->isBattle);
    EXPECT_FALSE(Shown(attack->erji));
}

TEST_F(PlayerAttackTest, TheLoudspeakerHides6sAfterEachCallWhicheverComesFirst) {
    attack->SetLabaActive(true);
    Loop::RunFor(4.0f);
    attack->SetLabaActive(true);
    Loop::RunFor(1.9f);
    EXPECT_TRUE(Shown(attack->laba));
    Loop::RunFor(0.2f);  // the first call's hide
    EXPECT_FALSE(Shown(attack->laba));
    attack->SetLabaActive(true);
    attack->SetLabaActive(false);
    EXPECT_FALSE(Shown(attack->laba));
}
