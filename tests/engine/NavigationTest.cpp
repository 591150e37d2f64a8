/*
 * Builds a walkable world of a square and a disc that stands apart, then checks point sampling on
 * it and agents moving over it. An agent takes its path in SetDestination and walks it as Step
 * advances frames, after which tests compare position, remaining distance and velocity. The areas
 * are global to NavMesh: the fixture adds them after the base set-up, and the surface test clears
 * them first so that it counts only its own.
 */
#include "EngineFixture.h"
#include "engine/navigation.h"

using namespace engine;

namespace {
class NavigationTest : public EngineTest {
  protected:
    void SetUp() override {
        EngineTest::SetUp();
        NavMesh::AddArea(NavMeshArea::Rectangle({0, 0, 0}, {20, 20}));  // x and z from -10 to 10
        // Centre (30, 1, 0), radius 5, area number 3. Its near rim is at x = 25, so a gap of 15
        // separates it from the square.
        NavMesh::AddArea(NavMeshArea::Disc({30, 1, 0}, 5.0f, 3));
    }
    NavMeshAgent* Agent(Vector3 at) {
        auto* go = GameObject::Create("enemy");
        // Placed before the component is added, so the agent begins at this point.
        go->transform()->SetPosition(at);
        auto* a = go->AddComponent<NavMeshAgent>();
        a->speed = 3.0f;
        a->acceleration = 8.0f;
        a->angularSpeed = 360.0f;
        return a;
    }
    static float Dist(Vector3 a, Vector3 b) { return Vector3::Distance(a, b); }
};

TEST_F(NavigationTest, SamplePositionFindsTheNearestWalkablePointWithinTheRadius) {
    // Distances are measured in 3D: (3, 2, -4) is 2 above the square, so a radius of 2.5 finds it
    // and 1.5 does not. From (30, 1, 9) the rim is 4 away; with mask 1 << 0 the square's edge is
    // next, at √(20² + 1²) = 20.02, within 25.
    struct Case {
        Vector3 source;
        float maxDistance;
        int mask;
        bool found;
        Vector3 position;
    } cases[] = {
        {{3, 0, -4}, 1.0f, NavMesh::AllAreas, true, {3, 0, -4}},
        {{3, 2, -4}, 2.5f, NavMesh::AllAreas, true, {3, 0, -4}},  // straight down onto the plane
        {{3, 2, -4}, 1.5f, NavMesh::AllAreas, false, {}},
        {{14, 0, 3}, 5.0f, NavMesh::AllAreas, true, {10, 0, 3}},  // nearest edge point
        {{30, 1, 9}, 5.0f, NavMesh::AllAreas, true, {30, 1, 5}},  // the disc's rim
        {{30, 1, 9}, 25.0f, 1 << 0, true, {10, 0, 9}},            // the disc's area left out
        {{100, 0, 0}, 25.0f, NavMesh::AllAreas, false, {}},
    };
    for (const auto& c : cases) {
        NavMeshHit hit;
        ASSERT_EQ(NavMesh::SamplePosition(c.source, hit, c.maxDistance, c.mask), c.found);
        EXPECT_EQ(hit.hit, c.found);
        // Position and distance are compared only for a hit.
        if (!c.found) continue;
        EXPECT_NEAR(Dist(hit.position, c.position), 0.0f, 1e-4f);
        EXPECT_NEAR(hit.distance, Dist(c.source, c.position), 1e-4f);
    }
}

TEST_F(NavigationTest, AgentWalksToItsDestinationAndStopsAtItsStoppingDistance) {
    auto* a = Agent({-8, 0, 0});
    a->stoppingDistance = 2.0f;
    ASSERT_TRUE(a->isOnNavMesh());
    ASSERT_TRUE(a->SetDestination({8, 0, 0}));
    // The path is ready when SetDestination returns, so it can be read without a step.
    EXPECT_FALSE(a->pathPending());
    EXPECT_TRUE(a->hasPath());
    EXPECT_NEAR(a->remainingDistance(), 16.0f, 1e-4f);
    float last = a->remainingDistance();
    float topSpeed = 0.0f;
    for (int i = 0; i < 360; ++i) {
        Step();
        // The slack only absorbs float rounding.
        EXPECT_LE(a->remainingDistance(), last + 1e-5f);  // falls steadily
        last = a->remainingDistance();
        topSpeed = std::max(topSpeed, a->velocity().magnitude());
    }
    EXPECT_NEAR(a->remainingDistance(), 2.0f, 1e-3f);
    // The goal at x = 8 less the stopping distance of 2 gives x = 6.
    EXPECT_NEAR(Dist(a->transform()->position(), {6, 0, 0}), 0.0f, 1e-3f);
    // The agent reaches its speed without exceeding it.
    EXPECT_NEAR(topSpeed, 3.0f, 1e-3f);
    EXPECT_EQ(a->velocity(), Vector3::zero());
    EXPECT_NEAR(Vector3::Distance(a->transform()->forward(), Vector3::right()), 0.0f, 1e-3f);

    a->ResetPath();
    EXPECT_FALSE(a->hasPath());
    EXPECT_EQ(a->remainingDistance(), 0.0f);
}

TEST_F(NavigationTest, DestinationsOutsideTheRegionAreClampedAndAgentsStayOnTheRegion) {
    auto* a = Agent({0, 0, 0});
    ASSERT_TRUE(a->SetDestination({15, 0, 4}));
    // x = 15 is pulled back to the edge at 10, while z is kept.
    EXPECT_NEAR(Dist(a->destination(), {10, 0, 4}), 0.0f, 1e-4f);
    Step(600);
    EXPECT_NEAR(Dist(a->transform()->position(), {10, 0, 4}), 0.0f, 1e-3f);
    EXPECT_TRUE(a->isOnNavMesh());

    // A destination on an area it cannot reach in a straight line: the path ends at the edge.
    ASSERT_TRUE(a->SetDestination({30, 1, 4}));
    Step(600);
    EXPECT_NEAR(a->transform()->position().x, 10.0f, 1e-3f);
    // The path ends where the agent already stands, so nothing remains although the disc was not
    // reached.
    EXPECT_EQ(a->remainingDistance(), 0.0f);
}

TEST_F(NavigationTest, StopAndResumeKeepThePath) {
    auto* a = Agent({-8, 0, 0});
    a->SetDestination({8, 0, 0});
    Step(30);
    // Holds the agent exactly in place with zero velocity but keeps the path, so clearing the flag
    // resumes the walk without a new destination.
    a->isStopped = true;
    Vector3 held = a->transform()->position();
    Step(30);
    EXPECT_EQ(a->transform()->position(), held);
    EXPECT_EQ(a->velocity(), Vector3::zero());
    EXPECT_TRUE(a->hasPath());
    a->isStopped = false;
    Step(600);
    EXPECT_NEAR(a->remainingDistance(), 0.0f, 1e-3f);
}

TEST_F(NavigationTest, TheTransformPlacesTheAgentAndOffTheRegionItCannotMove) {
    auto* a = Agent({-8, 0, 0});
    a->SetDestination({8, 0, 0});
    a->transform()->SetPosition({4, 0, 0});  // moved by a script: walks on from there
    Step();
    EXPECT_GT(a->transform()->position().x, 4.0f);
    // From x = 4 to the goal at 8 is 4, so one step must bring it below that.
    EXPECT_LT(a->remainingDistance(), 4.0f);

    a->transform()->SetPosition({50, 0, 50});
    EXPECT_FALSE(a->isOnNavMesh());
    // Outside both areas a new destination is refused, and the steps that follow don't move the
    // agent along its earlier path.
    EXPECT_FALSE(a->SetDestination({0, 0, 0}));
    Step(10);
    EXPECT_EQ(a->transform()->position(), (Vector3{50, 0, 50}));

    a->SetEnabled(false);  // a disabled agent is off the mesh and drops its path
    EXPECT_FALSE(a->isOnNavMesh());
    EXPECT_FALSE(a->SetDestination({0, 0, 0}));
}

TEST_F(NavigationTest, SurfacesAddTheirAreaWhileEnabled) {
    NavMesh::ClearAreas();
    auto* go = GameObject::Create("ground");
    go->transform()->SetPosition({100, 2, 0});
    auto* surface = go->AddComponent<NavMeshSurface>();
    surface->radius = 3.0f;
    // The radius was set after AddComponent, so the area is rebuilt to take it on.
    surface->Rebuild();
    NavMeshHit hit;
    // The rim is at z = 3, so 7 away and within the radius of 8.
    ASSERT_TRUE(NavMesh::SamplePosition({100, 2, 10}, hit, 8.0f));
    EXPECT_NEAR(Dist(hit.position, {100, 2, 3}), 0.0f, 1e-4f);
    surface->SetEnabled(false);
    EXPECT_FALSE(NavMesh::SamplePosition({100, 2, 0}, hit, 100.0f));
    surface->SetEnabled(true);
    // Enabling again adds the area once, not a second time.
    EXPECT_EQ(NavMesh::areaCount(), 1);
    Destroy(go);
    // Destroy is deferred, so the area goes only when this frame ends.
    Step();
    EXPECT_EQ(NavMesh::areaCount(), 0);
}

}  // namespace
