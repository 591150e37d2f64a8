// The player controller in the scene's own player and wild parts: loading the player data, walking
// with the stick under physics, the walk and idle switch with its sound, braking and drifting, the
// timed animation routines, the jump, the two freezes and the actor's process-wide listeners.
#include <cmath>

#include "Manager/SeasonTimeSystem.h"
#include "Player/PlayerState.h"
#include "PlayerFixture.h"
#include "ScriptableObject/PlayerScriptableObject.h"
#include "Trigger/WorldFloor.h"
#include "engine/animation.h"
#include "engine/audio.h"
#include "engine/save.h"

using namespace engine;

namespace {

class ActorTest : public PlayerWorld {
  protected:
    float HorizontalSpeed() const {
        Vector3 v = actor->rb->velocity;
        return std::sqrt(v.x * v.x + v.z * v.z);
    }
    std::string State() const { return actor->animator->currentState(); }
    bool WalkSoundOn() const {
        auto* src = AudoManager::Instance ? AudoManager::Instance->_loopingSoundEffectSource.Get() : nullptr;
        return src && src->isPlaying();
    }
};

// A saved purse is read when the actor is made and again before its first frame; the speed comes
// from the data at the end of the first frame.
TEST_F(ActorTest, PlayerDataIsLoadedWhenMadeAndTheSpeedAtTheEndOfTheFirstFrame) {
    PlayerScriptableObject saved = GameAssets::Player();
    saved.currentCoin = 250;
    saved.playerSpeed = 12.0f;
    ASSERT_TRUE(SaveFiles::Save(PlayerScriptableObject::kSaveKey, saved));
    ASSERT_TRUE(SceneManager::LoadScene("PlayerWorld"));
    SimpleActor* a = SimpleActor::Instance.Get();
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->PlayerData(), &GameAssets::Player());
    EXPECT_EQ(GameAssets::Player().currentCoin, 250);  // loaded when made
    EXPECT_EQ(a->moveSpeed, 0.0f);
    Step(1, kFrame);
    EXPECT_FLOAT_EQ(a->moveSpeed, 12.0f);
    a->SaveItemData();
    PlayerScriptableObject back;
    ASSERT_TRUE(SaveFiles::LoadInto(PlayerScriptableObject::kSaveKey, back));
    EXPECT_EQ(back.currentCoin, 250);
}

TEST_F(ActorTest, TheStickDrivesAndTurnsHerAndReleasingBrakesHer) {
    Load();
    ASSERT_TRUE(actor->IsGrounded());
    EXPECT_EQ(State(), "Idle");
    ASSERT_TRUE(TouchInput::SetStick(1.0f, 0.0f));
    Run(0.5f);
    EXPECT_TRUE(actor->isMoving);
    EXPECT_EQ(State(), "Walk");
    EXPECT_TRUE(WalkSoundOn());
    EXPECT_EQ(events.Count("sound 走路"), 1);
    EXPECT_NEAR(actor->rb->velocity.x, 10.0f, 0.1f);  // the data's speed along screen right = world +x
    EXPECT_NEAR(actor->rb->velocity.z, 0.0f, 0.01f);
    EXPECT_GT(Vector3::Dot(actor->transform()->forward(), Vector3::right()), 0.99f);

    ASSERT_TRUE(TouchInput::ReleaseStick());
    Step(1, kFrame);
    EXPECT_FALSE(actor->isMoving);  // the drive stops at once
    Run(0.5f);
    EXPECT_LT(HorizontalSpeed(), 0.1f);
    EXPECT_EQ(State(), "Idle");
    EXPECT_FALSE(WalkSoundOn());
}

// On the ground she comes to rest once braked below its threshold, after a walk as after landing
// from the flight home, and ten minutes without input leave her where she stopped.
TEST_F(ActorTest, OnTheGroundSheComesToRestAndStaysThere) {
    for (bool flyHome : {false, true}) {
        SCOPED_TRACE(flyHome ? "the flight home" : "a walk");
        Load();
        if (flyHome) {
            Place(kDigSpot);
            ASSERT_TRUE(Press("回家"));
            Run(9.0f);  // the flight and the landing before the stump
        } else {
            ASSERT_TRUE(TouchInput::SetStick(1.0f, 0.0f));
            Run(0.2f);
            ASSERT_TRUE(TouchInput::ReleaseStick());
            Run(1.0f);
        }
        ASSERT_TRUE(actor->IsGrounded());
        EXPECT_EQ(HorizontalSpeed(), 0.0f);
        const Vector3 rest = actor->transform()->position();
        Run(600.0f);
        EXPECT_EQ(HorizontalSpeed(), 0.0f);
        EXPECT_LT(Vector3::Distance(actor->transform()->position(), rest), 0.001f);
        EXPECT_EQ(WildTrigger::PlayerInSceneName, "家里区域");
    }
}

// A finger resting on the stick counts as walking but drives nothing; the body is braked.
TEST_F(ActorTest, AFingerRestingOnTheStickWalksWithoutAForce) {
    Load();
    actor->rb->velocity = {3.0f, 0.0f, 0.0f};
    ASSERT_TRUE(TouchInput::SetStick(0.0f, 0.0f));
    Run(0.5f);
    EXPECT_TRUE(stick->isFingerDown());
    EXPECT_TRUE(actor->isMoving);
    EXPECT_EQ(State(), "Walk");
    EXPECT_LT(HorizontalSpeed(), 0.1f);
}

TEST_F(ActorTest, EasedStoppingShrinksTheDirectionUntilItIsShort) {
    Load();
    actor->lerpStopping = true;
    TouchInput::SetStick(0.0f, 1.0f);
    Run(0.2f);
    TouchInput::ReleaseStick();
    Step(1, kFrame);
    float before = actor->targetDirection.magnitude();
    Step(1, kFrame);
    EXPECT_NEAR(actor->targetDirection.magnitude(), before * (1.0f - 5.0f * kFrame), 1e-4f);
    EXPECT_TRUE(actor->isMoving);
    Run(1.0f);
    EXPECT_FALSE(actor->isMoving);
    EXPECT_LE(actor->targetDirection.magnitude(), 0.1f);
}

TEST_F(ActorTest, InTheAirTheDriveIsWeakAndNothingBrakes) {
    Load();
    actor->transform()->SetPosition({50.0f, 40.0f, 50.0f});
    actor->rb->velocity = {4.0f, 0.0f, 0.0f};
    Run(0.3f);
    EXPECT_FALSE(actor->IsGrounded());
    EXPECT_NEAR(actor->rb->velocity.x, 4.0f, 1e-3f);  // she drifts
    TouchInput::SetStick(0.0f, 1.0f);
    Step(1, kFrame);
    Physics::Simulate(Time::fixedDeltaTime);  // one step: (10 - 0) * 5 over 0.02 s
    actor->FixedUpdate();
    float vz = actor->rb->velocity.z;
    Physics::Simulate(Time::fixedDeltaTime);
    EXPECT_NEAR(actor->rb->velocity.z - vz, (10.0f - vz) * 5.0f * Time::fixedDeltaTime, 0.05f);
}

// During the dig she stands still and does not turn; the walk state comes back with the stick.
TEST_F(ActorTest, DiggingHoldsHerStillAndHerTurnAndAddsNoExtraGravity) {
    Load();
    actor->addGravity = {0.0f, -50.0f, 0.0f};
    TouchInput::SetStick(1.0f, 0.0f);
    Run(0.5f);
    Quaternion facing = actor->transform()->rotation();
    TouchInput::SetStick(0.0f, 1.0f);
    actor->OnDig();
    EXPECT_TRUE(actor->isDigging);
    EXPECT_EQ(State(), "挖掘");
    EXPECT_FALSE(WalkSoundOn());
    Run(0.4f);
    EXPECT_LT(HorizontalSpeed(), 1e-4f);
    EXPECT_LT(Quaternion::Angle(actor->transform()->rotation(), facing), 0.01f);
    EXPECT_TRUE(actor->IsGrounded());  // no extra pull into the ground while digging
    Run(0.5f);
    EXPECT_FALSE(actor->isDigging);
    EXPECT_EQ(State(), "Walk");
}

// The walking sound switched off by an attack comes back only when she stops and walks again.
TEST_F(ActorTest, AfterAnAttackTheWalkStateReturnsButTheSoundWaitsForTheNextStart) {
    Load();
    TouchInput::SetStick(1.0f, 0.0f);
    Run(0.3f);
    actor->PlayAttackAnimation("attack2", 1.2f, -1.0f);
    EXPECT_EQ(State(), "attack2");
    EXPECT_TRUE(actor->IsAttacking());
    Run(1.3f);
    EXPECT_FALSE(actor->IsAttacking());
    EXPECT_EQ(State(), "Walk");
    EXPECT_FALSE(WalkSoundOn());
    TouchInput::ReleaseStick();
    Run(0.2f);
    TouchInput::SetStick(1.0f, 0.0f);
    Run(0.2f);
    EXPECT_TRUE(WalkSoundOn());
    EXPECT_EQ(events.Count("sound 走路"), 2);
}

TEST_F(ActorTest, TheJumpIsRefusedInTheAirAndWhileItsStatePlays) {
    Load();
    actor->jumpPower = 10.0f;
    actor->Jump(0);
    EXPECT_NEAR(actor->rb->velocity.y, 8.0f, 1e-4f);  // power times smoothness
    EXPECT_EQ(State(), "jump");
    actor->rb->velocity = Vector3::zero();
    actor->Jump(0);  // its state still plays
    EXPECT_EQ(actor->rb->velocity.y, 0.0f);
    Run(1.1f);
    actor->transform()->SetPosition({50.0f, 40.0f, 50.0f});
    actor->rb->velocity = Vector3::zero();
    actor->Jump(0);  // in the air
    EXPECT_EQ(actor->rb->velocity.y, 0.0f);
}

TEST_F(ActorTest, CapturedSheIsFrozenHeldAndStillTakesCommands) {
    Load();
    GameObject* claw = GameObject::Create("claw");
    claw->transform()->SetPosition({3.0f, 5.0f, 3.0f});
    for (bool isParent : {true, false}) {
        Vector3 before = actor->transform()->position();
        actor->ArmCaptured(isParent ? nullptr : claw->transform(), isParent);
        EXPECT_TRUE(actor->isPlayerDead);
        EXPECT_TRUE(actor->rb->isKinematic);
        EXPECT_EQ(State(), "被抓");
        if (isParent) {
            EXPECT_EQ(actor->transform()->parent(), nullptr);
            EXPECT_EQ(actor->transform()->position(), before);
        } else {
            EXPECT_EQ(actor->transform()->parent(), claw->transform());
            EXPECT_EQ(actor->transform()->localPosition(), Vector3::zero());
        }
    }
    TouchInput::SetStick(1.0f, 0.0f);
    Run(0.5f);
    EXPECT_FALSE(actor->isMoving);  // no steering while frozen
    ASSERT_TRUE(Press("挖掘"));     // but the buttons' commands still run
    Run(0.5f);
    EXPECT_EQ(events.Count("sound 砸"), 1);
}

TEST_F(ActorTest, AtTheEndOfTheCycleSheFreezesAndASecondLaterStandsBeforeTheStump) {
    Load();
    Place(kDigSpot);
    SeasonTimeSystem::DayOverEvent.Invoke();
    EXPECT_TRUE(actor->isPlayerDead);
    EXPECT_EQ(State(), "idle");
    Run(0.9f);
    EXPECT_NEAR(actor->transform()->position().z, kDigSpot.z, 0.01f);
    Run(0.2f);
    Vector3 p = actor->transform()->position();
    EXPECT_NEAR(p.x, actor->HomeSpot().x, 1e-4f);
    EXPECT_NEAR(p.z, actor->HomeSpot().z, 1e-4f);
    EXPECT_TRUE(actor->isPlayerDead);
}

// The stump's place, as the scene hands it to her, is where the flight home, the end of the cycle and
// the world's floor put her and where her arrow points.
TEST_F(ActorTest, EverythingThatTakesHerHomeGoesWhereTheStumpStands) {
    const Vector3 stump{40.0f, 0.0f, 30.0f};
    SceneManager::RegisterScene("PlayerWorldAway", [stump] { BuildPlayerWorld(stump); });
    Load("PlayerWorldAway");
    const Vector3 spot = stump + SimpleActor::kHomeSpotOffset;
    EXPECT_EQ(actor->HomeSpot(), spot);
    auto atSpot = [&] {
        Vector3 p = actor->transform()->position();
        return std::abs(p.x - spot.x) < 1e-3f && std::abs(p.z - spot.z) < 1e-3f;
    };
    EXPECT_TRUE(atSpot());  // where she starts
    EXPECT_EQ(WildTrigger::PlayerInSceneName, WildTrigger::kHomeArea);

    auto* hunger = actor->GetComponent<PlayerState>();
    hunger->goHomeDirection = GameObject::Create("回家方向", actor->transform())->transform();
    Place(stump + Vector3{20.0f, 1.0f, 0.0f});
    ASSERT_EQ(WildTrigger::PlayerInSceneName, WildTrigger::kWildArea);
    Run(0.6f);
    EXPECT_NEAR(hunger->goHomeDirection->forward().x, -1.0f, 1e-3f);

    Run(1.5f);  // the button's lock from the load
    ASSERT_TRUE(Press("回家"));
    Run(4.1f);
    EXPECT_TRUE(atSpot()) << "the flight home";
    Run(1.0f);  // the flight's height tween ends

    auto* floor = GameObject::Create("WorldFloor")->AddComponent<WorldFloor>();
    Place(stump + Vector3{0.0f, -30.0f, 60.0f});
    floor->BringBackFallen();
    EXPECT_TRUE(atSpot()) << "the world's floor";

    Place(stump + Vector3{20.0f, 1.0f, 0.0f});
    SeasonTimeSystem::DayOverEvent.Invoke();
    Run(1.1f);
    EXPECT_TRUE(atSpot()) << "the end of the cycle";
}

// The hunger component's process-wide event freezes her; the actor leaves it when destroyed, so
// that no scene load leaves a listener behind.
TEST_F(ActorTest, TheProcessWideEventsKeepNoListenerOfADestroyedActor) {
    Load();
    EXPECT_EQ(PlayerState::OnPlayerDead.Count(), 1);
    PlayerState::OnPlayerDead.Invoke(true);
    EXPECT_TRUE(actor->isPlayerDead);
    DestroyImmediate(actor->gameObject());
    EXPECT_EQ(PlayerState::OnPlayerDead.Count(), 0);
    EXPECT_EQ(SeasonTimeSystem::DayOverEvent.Count(), 0);
    EXPECT_EQ(AttackCooldownSystem::OnAnyButtonPressed.Count(), 0);
    // A reload makes one new listener, not a second one.
    ASSERT_TRUE(SceneManager::LoadScene("PlayerWorld"));
    EXPECT_EQ(PlayerState::OnPlayerDead.Count(), 1);
}

TEST_F(ActorTest, TheModelCanBeHiddenAndTheSpeedTakenAgain) {
    Load();
    actor->SetMyModel();
    EXPECT_FALSE(actor->transform()->Find("Player")->gameObject()->activeSelf());
    actor->PlayerData()->playerSpeed = 15.0f;
    actor->UpdateMoveSpeed();
    EXPECT_FLOAT_EQ(actor->moveSpeed, 15.0f);
}

}  // namespace
