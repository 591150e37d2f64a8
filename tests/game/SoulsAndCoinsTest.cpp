// Souls that fly into the player and pay a coin each, the arcs of a coin transfer, and the coin
// spray that collects itself near the player.
#include <string>
#include <vector>

#include "Events/GameEvents.h"
#include "GameTestSupport.h"
#include "Items/CoinTransferManager.h"
#include "Items/GoldParticle.h"
#include "Items/Soul.h"
#include "Items/SportCoin.h"
#include "Player/SimpleActor.h"
#include "Pool/VfxFxPool.h"
#include "ScriptableObject/VFXItemSO.h"
#include "engine/particles.h"
#include "engine/physics.h"

using namespace engine;

namespace {

// Registers a soul template and a coin spray template before the tests run, then steps the loop at
// 60 frames a second and checks positions, sounds and how many objects the pool has handed out.
// The soul and spray tests spawn through VfxFxPool with a VFXItemSO that holds a template's name,
// so the names set in SetUp have to match the ones registered here. SimpleActor::Instance is the
// state that links player and souls, so a test sets or resets it before spawning. The transfer
// tests use no pool: they start a transfer with callbacks that record each landing and each end,
// and read those records after stepping.
const bool registered = [] {
    Templates::Register("TestSoul", [] {
        GameObject* go = GameObject::Create("TestSoul");
        auto* body = go->AddComponent<Rigidbody>();
        // The fling goes up at 2 m/s; under ordinary gravity a soul would be back at its start
        // height after about 0.4 s, and the height check at frame 59 would fail.
        body->useGravity = false;
        go->AddComponent<Soul>()->rb = body;
        return go;
    });
    Templates::Register("TestGold", [] {
        GameObject* go = GameObject::Create("TestGold");
        auto* ps = go->AddComponent<ParticleSystem>();
        // With no play on awake and a rate of 0, the spray holds just the coins a test asks for.
        ps->main.playOnAwake = false;
        // Without a speed of their own the coins stay where they are put, so a test's chosen
        // distance to the player holds.
        ps->main.startSpeed = 0.0f;
        // Twice the 30 s after which a shown spray goes back, so coins dying of age cannot be what
        // empties it.
        ps->main.startLifetime = 60.0f;
        ps->main.simulationSpace = ParticleSimulationSpace::World;
        ps->emission.rateOverTime = 0.0f;
        go->AddComponent<GoldParticle>()->particleSystemItem = ps;
        return go;
    });
    return true;
}();

// A stand-in for the player actor: an object tagged "Player" that the actor's Instance points to.
class SoulsTest : public GameTest {
  protected:
    void SetUp() override {
        GameTest::SetUp();
        player = GameObject::Create("Player");
        player->SetTag("Player");
        player->transform()->SetPosition({4, 0, 0});
        SimpleActor::Instance = player->AddComponent<SimpleActor>();
        pool = GameObject::Create("VfxFxPool")->AddComponent<VfxFxPool>();
        soul.vfxItem = "TestSoul";
        gold.vfxItem = "TestGold";
    }
    GameObject* player = nullptr;
    VfxFxPool* pool = nullptr;
    VFXItemSO soul, gold;
    // Arrivals are counted by the "sound 吸收" lines in here.
    ReportLines report;
};

TEST_F(SoulsTest, FiveSoulsPayOneCoinEachAsTheyArriveWhereThePlayerStood) {
    std::vector<Ref<GameObject>> souls;
    for (int i = 0; i < 5; ++i) souls.emplace_back(pool->SpawnExplosion(&soul, {0, 0, 0}));
    Step(59);  // just under 1 s: still hanging about, flung sideways and up
    EXPECT_EQ(report.Count("sound 吸收"), 0);
    for (auto& s : souls) EXPECT_GT(s->transform()->position().y, 0.0f);
    Step(2);  // the flights begin towards (4, 0, 0)
    // Moving the player after take-off shows that the target is fixed when the flight begins: the
    // souls still end at (4, 0, 0).
    player->transform()->SetPosition({-10, 0, 0});
    // Frame 81 is about a third of a second into the flight and nothing has arrived; by frame 93,
    // about half a second in, all five have.
    Step(20);
    EXPECT_EQ(report.Count("sound 吸收"), 0);
    for (auto& s : souls) EXPECT_TRUE(s->GetComponent<Rigidbody>()->isKinematic);
    Step(12);
    EXPECT_EQ(report.Count("sound 吸收"), 5);
    for (auto& s : souls) {
        EXPECT_FALSE(s->activeSelf());
        EXPECT_LT(Vector3::Distance(s->transform()->position(), Vector3(4, 0, 0)), 0.01f);
    }
    EXPECT_EQ(pool->HandedOutCount(), 0);
}

TEST_F(SoulsTest, AReusedSoulIsFlungAgainFromRest) {
    Ref<GameObject> first = pool->SpawnExplosion(&soul, {0, 0, 0});
    // 90 frames are 1.5 s, enough for the 1 s wait and the flight that follows.
    Step(90);
    ASSERT_FALSE(first->activeSelf());
    GameObject* again = pool->SpawnExplosion(&soul, {0, 0, 0});
    ASSERT_EQ(again, first.Get());
    auto* body = again->GetComponent<Rigidbody>();
    // The flight left the body kinematic; unless that is undone on reuse, the new fling could not
    // move it.
    EXPECT_FALSE(body->isKinematic);
    Vector3 flat{body->velocity.x, 0, body->velocity.z};
    EXPECT_GE(flat.magnitude(), 3.0f - 1e-4f);
    EXPECT_LE(flat.magnitude(), 8.0f + 1e-4f);
    // Exactly 2 means the velocity is set afresh; added to an old upward 2 it would read 4.
    EXPECT_FLOAT_EQ(body->velocity.y, 2.0f);
}

TEST_F(SoulsTest, WithoutAPlayerASoulGoesBackAfterItsWaitAndPaysNothing) {
    SimpleActor::Instance.Reset();
    Ref<GameObject> lone = pool->SpawnExplosion(&soul, {0, 0, 0});
    // One frame past the 1 s wait is too early for a flight to end, so the return cannot be an
    // arrival.
    Step(61);
    EXPECT_FALSE(lone->activeSelf());
    EXPECT_EQ(report.Count("sound 吸收"), 0);
}

TEST_F(SoulsTest, ACoinSprayCollectsItselfNearThePlayerAndGoesBackWhenEmpty) {
    GameObject* spray = pool->SpawnExplosion(&gold, {0, 0, 0});
    ASSERT_NE(spray, nullptr);
    auto* gp = spray->GetComponent<GoldParticle>();
    gp->SpawnGoldParticles({4, 0, 3}, 3);  // 3 m from the player: drawn in
    Step(60);
    EXPECT_FALSE(spray->activeSelf());
    EXPECT_EQ(pool->HandedOutCount(), 0);

    // Out of reach it stays, and goes back on its own 30 s after it was shown.
    spray = pool->SpawnExplosion(&gold, {0, 0, 0});
    // These coins lie 36 m from the player.
    spray->GetComponent<GoldParticle>()->SpawnGoldParticles({40, 0, 0}, 2);
    Step(29 * 60);
    EXPECT_TRUE(spray->activeSelf());
    // 1740 + 62 = 1802 frames, or 30.03 s, which leaves two frames of slack past the 30 s limit.
    Step(62);
    EXPECT_FALSE(spray->activeSelf());
}

class CoinTransferTest : public GameTest {
  protected:
    void SetUp() override {
        GameTest::SetUp();
        GameObject* go = GameObject::Create("CoinTransferManager");
        go->transform()->SetPosition({0, 1, 0});
        transfer = go->AddComponent<CoinTransferManager>();
        coin = GameObject::Create("SportCoin", go->transform())->AddComponent<SportCoin>();
        transfer->sportCoin = coin;
        dragon = GameObject::Create("Dragon");
        dragon->transform()->SetPosition({6, 0, 0});
    }
    CoinTransferManager* transfer = nullptr;
    SportCoin* coin = nullptr;
    GameObject* dragon = nullptr;
    // Holds loop time, not time since Start, so the checks on it rely on the clock reading about 0
    // when the transfer begins.
    std::vector<double> landed;
    int allDone = 0;
    void Start(int count) {
        transfer->StartTransfer(
            dragon->transform(), count, [this] { landed.push_back(Time::time); }, [this] { ++allDone; });
    }
};

TEST_F(CoinTransferTest, TenCoinsFlyOneAfterAnotherThenTheTransferEndsOnce) {
    EXPECT_FALSE(coin->gameObject()->activeSelf());  // hidden until it flies
    Start(10);
    EXPECT_TRUE(transfer->IsTransferring());
    EXPECT_TRUE(coin->gameObject()->activeSelf());
    // 15 frames are 0.25 s, half of the 0.5 s arc. A straight line from height 1 down to height 0
    // would have the coin near 0.5 here.
    Step(15);
    EXPECT_GT(coin->transform()->position().y, 1.0f);  // on the raised arc
    Step(10 * 60);
    ASSERT_EQ(landed.size(), 10u);
    EXPECT_EQ(allDone, 1);
    EXPECT_FALSE(transfer->IsTransferring());
    EXPECT_FALSE(coin->gameObject()->activeSelf());
    // Ten arcs of 0.5 s and nine gaps of 0.1 s make 5.0 + 0.9 = 5.9 s, hence landings 0.6 s apart.
    EXPECT_NEAR(landed.front(), 0.5, 0.05);
    for (size_t i = 1; i < landed.size(); ++i) EXPECT_NEAR(landed[i] - landed[i - 1], 0.6, 0.05);
    // 5.9 s of arcs and gaps, and a frame or two per coin for the waits to notice.
    EXPECT_GE(landed.back(), 5.9);
    EXPECT_LE(landed.back(), 6.1);
    EXPECT_LT(Vector3::Distance(coin->transform()->position(), Vector3(6, 0, 0)), 0.01f);
}

TEST_F(CoinTransferTest, ANewTransferStopsTheRunningCoinAndStartsFromTheFirst) {
    Start(3);
    // 20 frames are 0.33 s, so the first coin is still in the air when the second transfer takes
    // over.
    Step(20);
    ASSERT_TRUE(landed.empty());
    int oldDone = 0;
    // This overload flies to a fixed point, and a null landing callback is accepted. oldDone
    // counts the end of this second transfer.
    transfer->StartTransfer(Vector3{0, 0, 6}, 1, nullptr, [&oldDone] { ++oldDone; });
    Step(40);
    EXPECT_TRUE(landed.empty());  // the first transfer's callbacks never run
    EXPECT_EQ(allDone, 0);
    EXPECT_EQ(oldDone, 1);
    EXPECT_LT(Vector3::Distance(coin->transform()->position(), Vector3(0, 0, 6)), 0.01f);
}

TEST_F(CoinTransferTest, NoCoinObjectOrNoCoinsToSend) {
    Start(0);
    // Checked without a step: an empty transfer ends inside StartTransfer itself.
    EXPECT_EQ(allDone, 1);
    EXPECT_FALSE(transfer->IsTransferring());

    transfer->sportCoin.Reset();
    LogCapture log;
    Start(5);
    Step(60);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "[CoinTransferManager] sportCoin 未设置！"));
    // Still 1 from the empty transfer above: a transfer that cannot start logs an error and does
    // not report itself done.
    EXPECT_EQ(allDone, 1);
    EXPECT_FALSE(transfer->IsTransferring());
}

}  // namespace
