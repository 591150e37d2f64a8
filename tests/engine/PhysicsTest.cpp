#include <algorithm>
#include <string>
#include <vector>

#include "EngineFixture.h"
#include "engine/particles.h"
#include "engine/physics.h"

using namespace engine;

namespace {
// Records the physics callbacks its object receives, as "enter:<other>", "exit:<other>", "hit:<other>".
struct Recorder : Component {
    void OnParticleCollision(GameObject& o) override {
        log->push_back("particle:" + name() + "<" + o.name());
    }
    std::vector<std::string>* log = nullptr;
    std::string Tag(Collider& c) const { return name() + "<" + c.name(); }
    void OnTriggerEnter(Collider& o) override { log->push_back("enter:" + Tag(o)); }
    void OnTriggerExit(Collider& o) override { log->push_back("exit:" + Tag(o)); }
    void OnCollisionEnter(const Collision& c) override { log->push_back("hit:" + Tag(*c.collider)); }
};

class PhysicsTest : public EngineTest {
  protected:
    std::vector<std::string> log;

    template <class T>
    T* Make(const std::string& name, Vector3 at, Transform* parent = nullptr) {
        auto* go = GameObject::Create(name, parent);
        go->transform()->SetPosition(at);
        go->AddComponent<Recorder>()->log = &log;
        return go->AddComponent<T>();
    }
    BoxCollider* Box(const std::string& name, Vector3 at, Vector3 size) {
        auto* b = Make<BoxCollider>(name, at);
        b->size = size;
        return b;
    }
    SphereCollider* Ball(const std::string& name, Vector3 at, float r, bool body = true) {
        auto* s = Make<SphereCollider>(name, at);
        s->radius = r;
        if (body) s->gameObject()->AddComponent<Rigidbody>();
        return s;
    }
    BoxCollider* Ground() { return Box("ground", {0, -0.5f, 0}, {100, 1, 100}); }
    static void FixedSteps(int n) { Loop::Frames(n, Time::fixedDeltaTime); }
};

TEST_F(PhysicsTest, RaysHitTheNearestShapeWithPointDistanceAndNormal) {
    Box("box", {0, 0, 10}, {2, 2, 2});
    Make<SphereCollider>("ball", {5, 0, 0})->radius = 1.0f;
    auto* cap = Make<CapsuleCollider>("capsule", {0, 0, -10});
    cap->radius = 0.5f;
    cap->height = 4.0f;
    auto* lying = Make<CapsuleCollider>("lying", {-10, 0, 0});
    lying->direction = 2;
    struct Case {
        Vector3 origin, dir;
        float maxDistance;
        const char* hit;  // nullptr: no hit
        float distance;
        Vector3 normal;
    };
    const Case cases[] = {
        {{0, 0, 0}, {0, 0, 1}, INFINITY, "box", 9.0f, {0, 0, -1}},
        {{0, 0, 0}, {0, 0, 3}, INFINITY, "box", 9.0f, {0, 0, -1}},  // direction need not be unit
        {{0, 0, 0}, {0, 0, 1}, 8.5f, nullptr, 0, {}},               // bounded short of the box
        {{0, 0, 0}, {1, 0, 0}, INFINITY, "ball", 4.0f, {-1, 0, 0}},
        {{0, 1.0f, 0}, {0, 0, -1}, INFINITY, "capsule", 9.5f, {0, 0, 1}},  // the side
        {{0, 10, -10}, {0, -1, 0}, INFINITY, "capsule", 8.0f, {0, 1, 0}},  // the top cap
        {{-10, 0, 5}, {0, 0, -1}, INFINITY, "lying", 4.0f, {0, 0, 1}},     // along its z axis
        {{0, 5, 0}, {0, 1, 0}, INFINITY, nullptr, 0, {}},
        {{0, 0, 10}, {0, 0, 1}, INFINITY, nullptr, 0, {}},  // starts inside the box: never hit
        {{0, 0, 10}, {0, 0, -1}, INFINITY, "capsule", 19.5f, {0, 0, 1}},
    };
    for (const auto& c : cases) {
        RaycastHit hit;
        bool got = Physics::Raycast(c.origin, c.dir, hit, c.maxDistance);
        SCOPED_TRACE(std::string(c.hit ? c.hit : "none"));
        ASSERT_EQ(got, c.hit != nullptr);
        if (!got) continue;
        EXPECT_EQ(hit.collider->name(), c.hit);
        EXPECT_NEAR(hit.distance, c.distance, 1e-3f);
        Vector3 expect = c.origin + c.dir.normalized() * c.distance;
        EXPECT_NEAR(Vector3::Distance(hit.point, expect), 0.0f, 1e-3f);
        EXPECT_NEAR(Vector3::Distance(hit.normal, c.normal), 0.0f, 1e-3f);
    }
}

TEST_F(PhysicsTest, QueriesSkipTriggersDisabledInactiveAndMaskedColliders) {
    auto* trigger = Box("trigger", {0, 0, 2}, {1, 1, 1});
    trigger->isTrigger = true;
    auto* off = Box("off", {0, 0, 3}, {1, 1, 1});
    off->SetEnabled(false);
    Box("hidden", {0, 0, 4}, {1, 1, 1})->gameObject()->SetActive(false);
    Box("ignored", {0, 0, 5}, {1, 1, 1})->gameObject()->SetLayer(LayerMask::NameToLayer("Ignore Raycast"));
    LayerMask::Define(12, "Masked");
    Box("masked", {0, 0, 6}, {1, 1, 1})->gameObject()->SetLayer(LayerMask::NameToLayer("Masked"));
    Box("wall", {0, 0, 7}, {1, 1, 1});

    auto first = [](int mask) {
        RaycastHit hit;
        return Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit, INFINITY, mask) ? hit.collider->name()
                                                                           : std::string("-");
    };
    EXPECT_EQ(first(LayerMask::DefaultRaycastLayers), "masked");
    EXPECT_EQ(first(LayerMask::Everything), "ignored");
    EXPECT_EQ(first(LayerMask::GetMask({"Default"})), "wall");
    EXPECT_EQ(first(LayerMask::GetMask({"Unnamed"})), "-");

    auto names = [](const std::vector<Collider*>& cs) {
        std::string s;
        for (auto* c : cs) s += c->name() + " ";
        return s;
    };
    EXPECT_EQ(names(Physics::OverlapSphere({0, 0, 4.5f}, 3.0f)), "masked wall ");
    EXPECT_EQ(names(Physics::OverlapSphere({0, 0, 4.5f}, 3.0f, LayerMask::Everything)),
              "ignored masked wall ");
    // Trigger volumes take part only when the overlap asks for them.
    EXPECT_EQ(names(Physics::OverlapSphere({0, 0, 4.5f}, 3.0f, LayerMask::DefaultRaycastLayers,
                                           QueryTriggerInteraction::Collide)),
              "trigger masked wall ");
    off->SetEnabled(true);
    trigger->isTrigger = false;
    EXPECT_EQ(names(Physics::OverlapSphere({0, 0, 4.5f}, 3.0f)),
              "trigger off masked wall ");  // creation order
    EXPECT_EQ(first(LayerMask::DefaultRaycastLayers), "trigger");
}

TEST_F(PhysicsTest, QueriesSeeCollidersWhereTheyAreNow) {
    auto* box = Box("box", {0, 0, 10}, {1, 1, 1});
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit));
    box->transform()->SetPosition({0, 0, 50});  // moved between steps
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit));
    EXPECT_NEAR(hit.distance, 49.5f, 1e-3f);
    EXPECT_TRUE(Physics::OverlapSphere({0, 0, 10}, 1.0f).empty());
    DestroyImmediate(box->gameObject());
    EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 0, 1}));
}

// Between steps only the colliders under transforms that moved are posed again: a moved parent,
// a written shape field and a new parent with a body must still be seen.
TEST_F(PhysicsTest, WhatMovedUnderAParentChangedShapeOrNewBodyIsSeen) {
    auto* holder = GameObject::Create("holder");
    auto* child = Make<BoxCollider>("child", {0, 0, 10}, holder->transform());
    Box("far", {0, 0, 100}, {1, 1, 1});
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit));
    EXPECT_EQ(hit.collider, child);
    holder->transform()->SetPosition({0, 0, 20});  // the child moves with its parent
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit));
    EXPECT_NEAR(hit.distance, 29.5f, 1e-3f);
    // Also when far more transforms moved than there are colliders.
    for (int i = 0; i < 10; ++i) GameObject::Create("empty")->transform()->SetPosition({1, 2, 3});
    holder->transform()->SetPosition({0, 0, 30});
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit));
    EXPECT_NEAR(hit.distance, 39.5f, 1e-3f);
    holder->transform()->SetPosition({0, 0, 20});

    child->size = Vector3{1, 1, 5};  // a shape field: taken at the next step
    FixedSteps(1);
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit));
    EXPECT_NEAR(hit.distance, 27.5f, 1e-3f);

    // A static box inside a static volume raises nothing until a body carries it.
    auto* volume = Box("volume", {0, 0, 30}, {10, 10, 10});
    volume->isTrigger = true;
    FixedSteps(2);
    EXPECT_TRUE(log.empty());
    auto* carrier = GameObject::Create("carrier");
    carrier->AddComponent<Rigidbody>()->isKinematic = true;
    FixedSteps(1);
    holder->transform()->SetParent(carrier->transform());
    FixedSteps(1);
    EXPECT_EQ(log, (std::vector<std::string>{"enter:child<volume", "enter:volume<child"}));
}

TEST_F(PhysicsTest, BoundsFollowPositionScaleAndRotation) {
    auto* box = Box("box", {1, 2, 3}, {2, 4, 6});
    box->transform()->SetLocalScale({2, 1, 1});
    EXPECT_EQ(box->bounds().center, Vector3(1, 2, 3));
    EXPECT_NEAR(Vector3::Distance(box->bounds().size, {4, 4, 6}), 0.0f, 1e-4f);
    box->transform()->SetEulerAngles({0, 90, 0});
    EXPECT_NEAR(Vector3::Distance(box->bounds().size, {6, 4, 4}), 0.0f, 1e-3f);
    auto* ball = Make<SphereCollider>("ball", {0, 0, 0});
    ball->center = {0, 1, 0};
    ball->radius = 2.0f;
    ball->transform()->SetLocalScale({1, 3, 1});
    EXPECT_NEAR(Vector3::Distance(ball->bounds().center, {0, 3, 0}), 0.0f, 1e-4f);
    EXPECT_NEAR(ball->bounds().size.x, 12.0f, 1e-4f);
    EXPECT_TRUE(ball->bounds().Contains({0, 8.9f, 0}));
}

TEST_F(PhysicsTest, ForcesInEachModeChangeVelocityAsTheirModeSays) {
    struct Case {
        ForceMode mode;
        Vector3 expect;  // after one step of 0.02 s, mass 2, force (10, 0, 0)
    } cases[] = {
        {ForceMode::Force, {0.1f, 0, 0}},
        {ForceMode::Acceleration, {0.2f, 0, 0}},
        {ForceMode::Impulse, {5, 0, 0}},
        {ForceMode::VelocityChange, {10, 0, 0}},
    };
    for (const auto& c : cases) {
        auto* body = GameObject::Create("body")->AddComponent<Rigidbody>();
        body->useGravity = false;
        body->mass = 2.0f;
        body->angularDrag = 0.0f;
        body->AddForce({10, 0, 0}, c.mode);
        body->AddTorque({0, 10, 0}, c.mode);
        FixedSteps(1);
        EXPECT_NEAR(Vector3::Distance(body->velocity, c.expect), 0.0f, 1e-4f);
        EXPECT_NEAR(body->angularVelocity.y, std::min(c.expect.x, 7.0f), 1e-3f);  // spin capped at 7 rad/s
        EXPECT_NEAR(body->position().x, c.expect.x * 0.02f, 1e-5f);
        FixedSteps(1);  // forces last one step only
        EXPECT_NEAR(Vector3::Distance(body->velocity, c.expect), 0.0f, 1e-4f);
        DestroyImmediate(body->gameObject());
    }
}

TEST_F(PhysicsTest, GravityDragAndKinematicBodies) {
    auto* falling = GameObject::Create("falling")->AddComponent<Rigidbody>();
    auto* damped = GameObject::Create("damped")->AddComponent<Rigidbody>();
    damped->useGravity = false;
    damped->drag = 5.0f;
    damped->velocity = {10, 0, 0};
    auto* kinematic = GameObject::Create("kinematic")->AddComponent<Rigidbody>();
    kinematic->isKinematic = true;
    kinematic->AddForce({100, 0, 0}, ForceMode::VelocityChange);
    FixedSteps(50);  // one second
    EXPECT_NEAR(falling->velocity.y, -9.81f, 1e-3f);
    EXPECT_NEAR(falling->position().y, -5.0f, 0.05f);
    EXPECT_LT(damped->velocity.x, 0.1f);
    EXPECT_EQ(kinematic->position(), Vector3::zero());
    Physics::gravity = {0, 0, 0};
    float v = falling->velocity.y;
    FixedSteps(5);
    EXPECT_EQ(falling->velocity.y, v);
}

TEST_F(PhysicsTest, BodiesRestOnGroundAndReportOneCollisionEnterToBothSides) {
    Ground();
    auto* ball = Ball("ball", {0, 3, 0}, 0.5f);
    Step(120);
    Rigidbody* body = ball->attachedRigidbody();
    EXPECT_NEAR(body->position().y, 0.5f, 0.02f);
    EXPECT_NEAR(body->velocity.y, 0.0f, 0.25f);
    EXPECT_EQ(log, (std::vector<std::string>{"hit:ground<ball", "hit:ball<ground"}));

    // A wall on its own layer stops the ball until the body excludes that layer.
    LayerMask::Define(12, "Masked");
    auto* wall = Box("wall", {3, 0.5f, 0}, {1, 3, 3});
    wall->gameObject()->SetLayer(LayerMask::NameToLayer("Masked"));
    body->velocity = {5, 0, 0};
    Step(60);
    EXPECT_NEAR(body->position().x, 2.0f, 0.05f);
    body->excludeLayers = LayerMask::GetMask({"Masked"});
    body->velocity = {5, 0, 0};
    Step(60);
    EXPECT_GT(body->position().x, 4.0f);
}

TEST_F(PhysicsTest, KinematicBodiesPushDynamicOnesAndDynamicOnesShareContacts) {
    auto* pusher = Make<BoxCollider>("pusher", {0, 0, 0});
    auto* pb = pusher->gameObject()->AddComponent<Rigidbody>();
    pb->isKinematic = true;
    auto* ball = Ball("ball", {1.2f, 0, 0}, 0.5f);
    ball->attachedRigidbody()->useGravity = false;
    auto* other = Ball("other", {-3, 0, 0}, 0.5f);
    other->attachedRigidbody()->useGravity = false;
    other->attachedRigidbody()->velocity = {-2, 0, 0};
    auto* mate = Ball("mate", {-4.5f, 0, 0}, 0.5f);
    mate->attachedRigidbody()->useGravity = false;
    for (int i = 0; i < 10; ++i) {
        pusher->transform()->Translate({0.1f, 0, 0});  // follows its transform
        FixedSteps(1);
    }
    EXPECT_NEAR(ball->transform()->position().x, 2.0f, 0.02f);
    EXPECT_NEAR(pusher->transform()->position().x, 1.0f, 1e-4f);
    FixedSteps(50);
    // Equal masses meeting head on end with a common speed.
    EXPECT_NEAR(other->attachedRigidbody()->velocity.x, mate->attachedRigidbody()->velocity.x, 1e-3f);
    EXPECT_NEAR(other->attachedRigidbody()->velocity.x, -1.0f, 1e-3f);
    EXPECT_GE(other->transform()->position().x - mate->transform()->position().x, 0.99f);
}

TEST_F(PhysicsTest, TriggersRaiseEnterAndExitOnColliderAndBodyObjects) {
    auto* zone = Box("zone", {0, 0, 0}, {2, 2, 2});
    zone->isTrigger = true;
    auto* ball = Ball("ball", {0, 0, 0}, 0.5f);  // overlapping from the start
    ball->attachedRigidbody()->useGravity = false;
    auto* rider = GameObject::Create("rider", ball->transform());
    rider->AddComponent<Recorder>()->log = &log;
    auto* part = rider->AddComponent<SphereCollider>();  // a part of the ball's body
    part->radius = 0.25f;
    part->center = {0, 0.2f, 0};
    FixedSteps(1);
    std::vector<std::string> enter{"enter:zone<ball", "enter:ball<zone", "enter:zone<rider",
                                   "enter:rider<zone", "enter:ball<zone"};
    EXPECT_EQ(log, enter);
    log.clear();
    FixedSteps(3);
    EXPECT_TRUE(log.empty());  // staying inside raises nothing

    ball->transform()->SetPosition({5, 0, 0});
    FixedSteps(1);
    EXPECT_EQ(log, (std::vector<std::string>{"exit:zone<ball", "exit:ball<zone", "exit:zone<rider",
                                             "exit:rider<zone", "exit:ball<zone"}));
    log.clear();

    // Switching off, hiding or destroying inside raises no exit; switching on inside raises enter.
    ball->transform()->SetPosition({0, 0, 0});
    part->SetEnabled(false);
    FixedSteps(1);
    log.clear();
    ball->SetEnabled(false);
    FixedSteps(1);
    EXPECT_TRUE(log.empty());
    ball->SetEnabled(true);
    FixedSteps(1);
    EXPECT_EQ(log, (std::vector<std::string>{"enter:zone<ball", "enter:ball<zone"}));
    log.clear();
    zone->gameObject()->SetActive(false);
    FixedSteps(1);
    zone->gameObject()->SetActive(true);
    FixedSteps(1);
    EXPECT_EQ(log, (std::vector<std::string>{"enter:zone<ball", "enter:ball<zone"}));
    log.clear();
    DestroyImmediate(ball->gameObject());
    FixedSteps(1);
    EXPECT_TRUE(log.empty());
}

// A body far larger than the grid (a badly scaled object) is kept with the other very large colliders:
// a step looks only at the cells in use, still finds the small colliders it meets, and ends at once.
TEST_F(PhysicsTest, AHugeBodyMeetsTheSmallCollidersInsideItWithoutWalkingEveryCell) {
    auto* huge = Ball("huge", {0, 0, 0}, 1.0f);
    huge->attachedRigidbody()->useGravity = false;
    huge->transform()->SetLocalScale({1e7f, 1e7f, 1e7f});
    Box("box", {30, 0, -40}, {1, 1, 1});
    auto* zone = Box("zone", {-20, 0, 10}, {2, 2, 2});
    zone->isTrigger = true;
    FixedSteps(1);
    auto has = [&](const std::string& line) { return std::find(log.begin(), log.end(), line) != log.end(); };
    EXPECT_TRUE(has("hit:huge<box"));
    EXPECT_TRUE(has("enter:zone<huge"));
}

TEST_F(PhysicsTest, PassingFromOneVolumeIntoAnotherExitsFirst) {
    Box("home", {0, 0, 0}, {2, 2, 2})->isTrigger = true;
    Box("wild", {5, 0, 0}, {2, 2, 2})->isTrigger = true;
    auto* ball = Ball("ball", {0, 0, 0}, 0.5f);
    ball->attachedRigidbody()->useGravity = false;
    FixedSteps(1);
    log.clear();
    ball->transform()->SetPosition({5, 0, 0});
    FixedSteps(1);
    EXPECT_EQ(log, (std::vector<std::string>{"exit:home<ball", "exit:ball<home", "enter:wild<ball",
                                             "enter:ball<wild"}));
}

TEST_F(PhysicsTest, TriggerPairsNeedABodyOrController) {
    auto* zone = Box("zone", {0, 0, 0}, {8, 2, 2});
    zone->isTrigger = true;
    auto* still = Make<SphereCollider>("static", {0, 0, 0.75f});  // static: no events with the static zone
    still->radius = 0.2f;
    auto* cc = Make<CharacterController>("girl", {7, 0, 0});
    auto* kin = Ball("kin", {-7, 0, 0}, 0.5f);
    kin->attachedRigidbody()->isKinematic = true;
    auto* sensor = GameObject::Create("sensor", cc->transform());  // the controller's own volume
    sensor->AddComponent<Recorder>()->log = &log;
    sensor->AddComponent<SphereCollider>()->isTrigger = true;
    FixedSteps(1);
    EXPECT_TRUE(log.empty());
    cc->Move({-7, 0, 0});  // triggers do not stop a controller
    kin->transform()->SetPosition({-3, 0, 0});
    FixedSteps(1);
    EXPECT_EQ(log, (std::vector<std::string>{"enter:zone<girl", "enter:girl<zone", "enter:zone<kin",
                                             "enter:kin<zone"}));
}

TEST_F(PhysicsTest, CallbacksMayDestroyWhatTheyTouch) {
    struct Eater : Component {
        void OnTriggerEnter(Collider& other) override { DestroyImmediate(other.gameObject()); }
    };
    auto* zone = Box("zone", {0, 0, 0}, {4, 4, 4});
    zone->isTrigger = true;
    zone->gameObject()->AddComponent<Eater>();
    for (int i = 0; i < 3; ++i) Ball("ball" + std::to_string(i), {0, 0, 0}, 0.5f);
    FixedSteps(1);
    EXPECT_TRUE(Physics::OverlapSphere({0, 0, 0}, 3.0f).empty());
    // Each ball went before its own side of the pair was called; nothing was left dangling.
    EXPECT_EQ(log, (std::vector<std::string>{"enter:zone<ball0", "enter:zone<ball1", "enter:zone<ball2"}));
}

// A pair names its colliders by their ids and the slots they held: one destroyed at once and its
// slot taken by a new collider in the same place ends silently, and the newcomer enters on its own.
TEST_F(PhysicsTest, AColliderTakingTheSlotOfADestroyedOneIsANewPair) {
    auto* zone = Box("zone", {0, 0, 0}, {4, 4, 4});
    zone->isTrigger = true;
    auto* ball = Ball("ball", {0, 0, 0}, 0.5f);
    ball->attachedRigidbody()->useGravity = false;
    FixedSteps(1);
    log.clear();
    DestroyImmediate(ball->gameObject());
    auto* next = Ball("next", {0, 0, 0}, 0.5f);
    next->attachedRigidbody()->useGravity = false;
    FixedSteps(1);
    EXPECT_EQ(log, (std::vector<std::string>{"enter:zone<next", "enter:next<zone"}));
    log.clear();
    next->transform()->SetPosition({10, 0, 0});
    FixedSteps(1);
    EXPECT_EQ(log, (std::vector<std::string>{"exit:zone<next", "exit:next<zone"}));
}

TEST_F(PhysicsTest, CharacterControllerSlidesAlongWallsAndKnowsWhenGrounded) {
    Ground();
    Box("wall", {0, 1, 3}, {20, 2, 1});  // its face at z = 2.5
    auto* cc = Make<CharacterController>("girl", {0, 1, 0});
    cc->radius = 0.5f;
    cc->height = 2.0f;
    struct Case {
        Vector3 motion;
        Vector3 expect;
        int flags;
    } cases[] = {
        {{0, -0.5f, 0}, {0, 1, 0}, CollisionFlags::Below},  // standing on the ground
        {{1, 0, 0}, {1, 1, 0}, CollisionFlags::None},       // free walk
        {{2, 0, 4}, {3, 1, 2}, CollisionFlags::Sides},      // slides along the wall
        {{0, -0.1f, 1}, {3, 1, 2}, CollisionFlags::Sides | CollisionFlags::Below},
        {{-1, 0, -1}, {2, 1, 1}, CollisionFlags::None},
    };
    for (const auto& c : cases) {
        int flags = cc->Move(c.motion);
        EXPECT_NEAR(Vector3::Distance(cc->transform()->position(), c.expect), 0.0f, 0.02f);
        EXPECT_EQ(flags, c.flags);
        EXPECT_EQ(cc->isGrounded(), (c.flags & CollisionFlags::Below) != 0);
    }
    // A fast move does not tunnel through the wall.
    cc->Move({0, 0, 20});
    EXPECT_LT(cc->transform()->position().z, 2.1f);
}

TEST_F(PhysicsTest, ParticlesHitSolidCollidersOnTheirMask) {
    Box("floor", {0, -0.5f, 0}, {10, 1, 10});
    auto* go = GameObject::Create("fx");
    go->AddComponent<Recorder>()->log = &log;
    auto* ps = go->AddComponent<ParticleSystem>();
    ps->transform()->SetPosition({0, 1, 0});
    ps->main.startSpeed = 0.0f;
    ps->main.gravityModifier = 1.0f;
    ps->emission.rateOverTime = 0.0f;
    ps->collision.enabled = true;
    ps->collision.lifetimeLoss = 1.0f;
    ps->Emit(2);
    Step(60);
    EXPECT_EQ(log, (std::vector<std::string>{"particle:fx<floor", "particle:floor<fx"}));
    EXPECT_EQ(ps->particleCount(), 0);
}

}  // namespace

// A body lying still keeps what it met at its last step; any change to what holds it up is seen at
// the next step, whether the table of colliders changed or only a flag, a pose or a shape.
TEST_F(PhysicsTest, ABodyAtRestSeesEveryChangeToWhatHoldsItUp) {
    struct Case {
        const char* name;
        void (*change)(BoxCollider& support);
    };
    const Case cases[] = {
        {"switched off", [](BoxCollider& s) { s.SetEnabled(false); }},
        {"hidden", [](BoxCollider& s) { s.gameObject()->SetActive(false); }},
        {"made a trigger", [](BoxCollider& s) { s.isTrigger = true; }},
        {"moved away",
         [](BoxCollider& s) {
             s.transform()->SetPosition({10, -0.5f, 0});
         }},
        {"shrunk",
         [](BoxCollider& s) {
             s.size = Vector3{0.1f, 0.1f, 0.1f};
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Loop::ResetWorld();
        auto* support = Box("support", {0, -0.5f, 0}, {2, 1, 2});
        auto* ball = Ball("ball", {0, 0.6f, 0}, 0.5f);
        Step(60);
        Rigidbody* body = ball->attachedRigidbody();
        ASSERT_NEAR(body->position().y, 0.5f, 0.02f);
        c.change(*support);
        Step(30);
        EXPECT_LT(body->position().y, 0.3f);  // shrunk, it still holds the ball lower down
    }
    // And a collider made beside it is met once it touches.
    Loop::ResetWorld();
    log.clear();
    Box("support", {0, -0.5f, 0}, {2, 1, 2});
    auto* ball = Ball("ball", {0, 0.6f, 0}, 0.5f);
    Step(60);
    log.clear();
    Box("crate", {0.9f, 0.5f, 0}, {1, 1, 1});
    Step(2);
    EXPECT_EQ(log, (std::vector<std::string>{"hit:ball<crate", "hit:crate<ball"}));
    EXPECT_LT(ball->transform()->position().x, -0.05f);
}

// The grid holds only the cells its colliders cover now: a body carried over new ground keeps the
// same number, a field destroyed gives every cell back, and a cell filled again is found as before.
TEST_F(PhysicsTest, CellsThatEmptyAreGivenBack) {
    EXPECT_EQ(Physics::GridCellCount(), 0u);
    std::vector<BoxCollider*> field;
    for (int i = 0; i < 50; ++i)
        field.push_back(Box("post" + std::to_string(i), {i * 20.0f, 0, 0}, {1, 1, 1}));
    auto* ball = Ball("ball", {0, 5, 50}, 0.5f);
    ball->attachedRigidbody()->useGravity = false;
    FixedSteps(1);
    const size_t held = Physics::GridCellCount();
    EXPECT_GE(held, 51u);
    for (int k = 1; k <= 500; ++k) {  // 2 km, a new cell at every step
        ball->transform()->SetPosition({k * 4.0f, 5, 50});
        FixedSteps(1);
        ASSERT_EQ(Physics::GridCellCount(), held) << "after " << k << " cells";
    }
    for (BoxCollider* post : field) DestroyImmediate(post->gameObject());
    DestroyImmediate(ball->gameObject());
    FixedSteps(1);
    EXPECT_EQ(Physics::GridCellCount(), 0u);

    Box("again", {20, 0, 0}, {1, 1, 1});
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({20, 10, 0}, Vector3::down(), hit));
    EXPECT_EQ(hit.collider->name(), "again");
    EXPECT_EQ(Physics::OverlapSphere({20, 0, 0}, 1.0f).size(), 1u);
}

TEST_F(PhysicsTest, BodiesBelowAHeightAreThoseOfActiveObjectsUnderIt) {
    Ball("high", {0, 5, 0}, 0.5f);
    Ball("low", {0, -30, 0}, 0.5f)->attachedRigidbody()->isKinematic = true;
    Ball("hidden", {0, -30, 0}, 0.5f)->gameObject()->SetActive(false);
    Ball("lower", {3, -1e6f, 0}, 0.5f);
    Box("static", {0, -40, 0}, {1, 1, 1});
    std::vector<std::string> below;
    for (Rigidbody* b : Physics::BodiesBelow(-20.0f)) below.push_back(b->name());
    EXPECT_EQ(below, (std::vector<std::string>{"low", "lower"}));
}
