// The follow cameras: the battle and end-of-cycle offsets, the two follow modes, and the smoothed
// camera's start.
#include <cmath>
#include <nlohmann/json.hpp>

#include "Camera/CameraSystem.h"
#include "Camera/CameraTargetMove.h"
#include "Events/GameEvents.h"
#include "Manager/SeasonTimeSystem.h"
#include "WorldFixture.h"
#include "engine/camera.h"

using namespace engine;

namespace {

class CameraSystemTest : public WorldTest {
  protected:
    // A camera placed 8 behind and 6 above a player standing at (10, 0, 10).
    CameraSystem* Make(CameraSystem::FollowMode mode = CameraSystem::FollowMode::Absolute,
                       float speed = 0.0f) {
        player = MakePlayer({10, 0, 10})->transform();
        GameObject* go = GameObject::Create("Main Camera");
        go->SetTag("MainCamera");
        go->AddComponent<Camera>();
        go->transform()->SetPosition({10, 6, 2});
        auto* follow = go->AddComponent<CameraSystem>();
        // The target has to be set before the first frame, when the default offset is taken from
        // the placement: {10, 6, 2} - {10, 0, 10} = {0, 6, -8}.
        follow->target = player;
        follow->mode = mode;
        follow->speed = speed;
        Step();
        return follow;
    }
    // Needs Make() first, since the player is null until then.
    Vector3 Offset(CameraSystem* c) const { return c->transform()->position() - player->position(); }
    Transform* player = nullptr;
};

// Compares each axis by itself, so a failure names the one that is off.
void ExpectNear(Vector3 a, Vector3 b) {
    EXPECT_NEAR(a.x, b.x, 1e-4f);
    EXPECT_NEAR(a.y, b.y, 1e-4f);
    EXPECT_NEAR(a.z, b.z, 1e-4f);
}

}  // namespace

TEST_F(CameraSystemTest, PullsBackInBattleReturnsAfterItAndFurtherAtOnceAtTheEnding) {
    CameraSystem* camera = Make();
    EXPECT_EQ(Camera::main(), camera->cam.Get());
    ExpectNear(camera->defaultOffset, {0, 6, -8});

    GameEvents::OnStartTheBattleEvent.Invoke(StartStopBattle::开始战斗);
    // One frame is enough, although Make() leaves the speed at 0: the absolute mode goes straight
    // to the wanted place and does not use the speed.
    Step();
    ExpectNear(Offset(camera), {0, 7.8f, -9.6f});

    player->SetPosition({20, 0, 0});  // it follows her in battle too
    Step();
    ExpectNear(Offset(camera), {0, 7.8f, -9.6f});

    GameEvents::OnStartTheBattleEvent.Invoke(StartStopBattle::结束战斗);
    Step();
    ExpectNear(Offset(camera), {0, 6, -8});

    SeasonTimeSystem::DayOverEvent.Invoke();  // in the same frame, before any follow step
    ExpectNear(Offset(camera), {0, 8.4f, -11.2f});
    auto dump = StateDump::Collect()["camera"];
    EXPECT_EQ(dump["mode"], "Absolute");
    // Index 2 is z. The dump must show the offset now in force, not the default of -8.
    EXPECT_NEAR(dump["offset"][2].get<float>(), -11.2f, 1e-4f);
}

TEST_F(CameraSystemTest, LerpCoversItsShareOfTheWayEachFrame) {
    struct Case {
        float speed;
        float share;  // of the remaining distance covered in one 1/50 s frame
    };
    // The share is speed × frame time, held to at most 1: 5 / 50 = 0.1 moves 1 of the 10 units, 0
    // moves nothing, and 100 / 50 = 2 is cut to 1, so the camera arrives without overshooting.
    for (Case c : {Case{5.0f, 0.1f}, Case{0.0f, 0.0f}, Case{100.0f, 1.0f}}) {
        SCOPED_TRACE(c.speed);
        Loop::ResetWorld();
        CameraSystem* camera = Make(CameraSystem::FollowMode::Lerp, c.speed);
        // Moved only after Make() has run a frame, so the camera starts exactly on its old place
        // and the distance left is the full 10.
        player->SetPosition({10, 0, 20});  // the wanted place moves 10 along z
        float before = camera->transform()->position().z;
        Step(1, 1.0f / 50.0f);
        EXPECT_NEAR(camera->transform()->position().z - before, 10.0f * c.share, 1e-3f);
    }
}

TEST_F(CameraSystemTest, WithoutATargetItLogsAndStaysPut) {
    GameObject* go = GameObject::Create("Main Camera");
    go->transform()->SetPosition({1, 2, 3});
    auto* camera = go->AddComponent<CameraSystem>();
    Step(2);
    // Both events change the offset of a camera that has a target; without one they must leave the
    // position alone.
    GameEvents::OnStartTheBattleEvent.Invoke(StartStopBattle::开始战斗);
    SeasonTimeSystem::DayOverEvent.Invoke();
    Step();
    ExpectNear(camera->transform()->position(), {1, 2, 3});
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "[CameraSystem]"));
}

namespace {
class CameraTargetMoveTest : public WorldTest {};
}  // namespace

TEST_F(CameraTargetMoveTest, TheDefaultOffsetIgnoresThePlacementAndZeroKeepsIt) {
    struct Case {
        Vector3 offset;
        Vector3 expected;
    };
    // The camera is placed {3, 4, 0} away from the target in both cases. An offset that is not
    // zero wins over that placement, while a zero offset means that the placement itself is kept.
    for (Case c : {Case{{0, 2, -5}, {0, 2, -5}}, Case{{0, 0, 0}, {3, 4, 0}}}) {
        Loop::ResetWorld();
        Transform* target = MakePlayer({1, 0, 1})->transform();
        GameObject* go = GameObject::Create("cam");
        go->transform()->SetPosition(Vector3{1, 0, 1} + Vector3{3, 4, 0});
        auto* follow = go->AddComponent<CameraTargetMove>();
        follow->target = target;
        follow->offset = c.offset;
        Step();
        ExpectNear(follow->initialOffset, c.expected);
        // Already true after the first frame: the camera starts on its place and does not glide
        // there.
        ExpectNear(go->transform()->position() - target->position(), c.expected);

        // It glides after the target and settles on target + offset.
        target->SetPosition({11, 0, 1});
        // The target has jumped 10 along x. After one frame the gap must be below 10, as the
        // camera has moved, but above 0.5, as it has not arrived.
        Step();
        float gap = Vector3::Distance(go->transform()->position(), target->position() + c.expected);
        EXPECT_GT(gap, 0.5f);
        EXPECT_LT(gap, 10.0f);
        Loop::RunFor(3.0f);
        ExpectNear(go->transform()->position(), target->position() + c.expected);
    }
}

TEST_F(CameraTargetMoveTest, WithoutATargetItLogsAnErrorAndSwitchesItselfOff) {
    auto* follow = GameObject::Create("cam")->AddComponent<CameraTargetMove>();
    Step();
    // It switches itself off at the first frame, before anything is marked as initialised.
    EXPECT_FALSE(follow->enabled());
    EXPECT_FALSE(follow->isInitialized);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "CameraTargetMove: 请设置要跟随的目标物体！"));
}

TEST_F(CameraTargetMoveTest, SmoothingHoldsStillOnAStoppedClockAndHonoursTheSpeedLimit) {
    Vector3 velocity{};
    // INFINITY means no speed limit. With a step of 0, a velocity worked out as distance over time
    // would be 0 / 0, which is NaN. The velocity is handed from call to call, so a single NaN
    // would spoil each later position.
    Vector3 p = CameraTargetMove::SmoothDamp({0, 0, 0}, {10, 0, 0}, velocity, 0.3f, INFINITY, 0.0f);
    ExpectNear(p, {0, 0, 0});
    EXPECT_FALSE(std::isnan(velocity.x));
    // A limit of 1 per second over 0.1 s allows 0.1 of the 100 units. The lower bound shows that
    // the limit slows the move but does not stop it.
    p = CameraTargetMove::SmoothDamp({0, 0, 0}, {100, 0, 0}, velocity, 0.3f, 1.0f, 0.1f);
    EXPECT_LE(p.x, 0.1f + 1e-4f);  // at most the limit times the step
    EXPECT_GT(p.x, 0.0f);
}
