// The four wild catchers under the catcher spawner: where each places itself, how it leaves when
// avoided, and what it does when its grabbing volume catches the girl.
#include <string>

#include "Enemys/Arm.h"
#include "Enemys/Bird.h"
#include "Enemys/Bottle.h"
#include "Enemys/UFO.h"
#include "Manager/SceneTransitionManager.h"
#include "PlayerFixture.h"
#include "ServiceObjects.h"

using namespace engine;

namespace {

void BuildCatcherWorld() {
    MainWildPart wild = BuildPlayerWorld();
    BuildTransitionService();
    BuildMainCatchers(wild);
}

class WildCatchersTest : public PlayerWorld {
  protected:
    void SetUp() override {
        PlayerWorld::SetUp();
        SceneManager::RegisterScene("CatcherWorld", BuildCatcherWorld);
        ASSERT_TRUE(SceneManager::LoadScene("CatcherWorld"));
        Step(3, kFrame);
        actor = SimpleActor::Instance.Get();
        spawner = FindObjectOfType<EnemyWildManager>();
        ASSERT_TRUE(actor && spawner);
        // No catcher of its own accord: each test sends the one it looks at.
        spawner->minAutoSpawnInterval = spawner->maxAutoSpawnInterval = 1000.0f;
        Place(kBareWild);
        ASSERT_TRUE(spawner->IsSpawning());
    }
    template <class Kind>
    Kind* Find() const {
        return FindObjectOfType<Kind>(true);
    }
    // Sent by the spawner, as its marker's end does.
    void Send(WilEnemydBase* catcher, Vector3 point) {
        spawner->wildEnemyList = {Ref<GameObject>(catcher->gameObject())};
        spawner->OnSpawnEnemy(point);
    }
    static constexpr Vector3 kFarPoint{50.0f, 0.0f, 0.0f};
};

TEST_F(WildCatchersTest, TheSceneHasTheFourCatchersWaitingUnderTheSpawner) {
    ASSERT_EQ(spawner->wildEnemyList.size(), 4u);
    for (auto& go : spawner->wildEnemyList) {
        ASSERT_TRUE(go);
        EXPECT_FALSE(go->activeSelf());
        EXPECT_EQ(go->transform()->parent(), spawner->transform());
    }
    nlohmann::json dump = StateDump::Collect()["catchers"];
    ASSERT_EQ(dump.size(), 4u);
    EXPECT_EQ(dump[0]["active"], false);
    EXPECT_EQ(dump[0]["captured"], false);
}

struct AvoidedCase {
    const char* name;
    float placedY;  // world height right after it is sent
    float landedY;  // a second later
    bool leaves;
    float riseSeconds;  // 0: vanishes at once
    float parkY;
};

TEST_F(WildCatchersTest, AnAvoidedCatcherLeavesBetweenFiveAndFiveAndAHalfSecondsExceptTheSaucer) {
    const AvoidedCase cases[] = {
        {"机械臂", 0.0f, 0.0f, true, Arm::kRiseSeconds, Arm::kParkHeight},
        {"大鸟", 0.0f, 0.0f, true, Bird::kRiseSeconds, Bird::kParkHeight},
        {"瓶子", Bottle::kDropHeight, Bottle::kLandHeight, true, 0.0f, Bottle::kLandHeight},
        {"飞碟", UFO::kHoverHeight, UFO::kHoverHeight, false, 0.0f, 0.0f},
    };
    for (const AvoidedCase& c : cases) {
        SCOPED_TRACE(c.name);
        auto* catcher = spawner->transform()->Find(c.name)->gameObject()->GetComponent<WilEnemydBase>();
        Send(catcher, kFarPoint);
        GameObject* go = catcher->gameObject();
        ASSERT_TRUE(go->activeSelf());
        Vector3 p = go->transform()->position();
        EXPECT_FLOAT_EQ(p.x, kFarPoint.x);
        EXPECT_NEAR(p.y, c.placedY, 1e-3f);
        Run(1.0f);
        EXPECT_NEAR(go->transform()->position().y, c.landedY, 1e-3f);
        Run(3.95f);  // 4.95 s after it came: still there
        EXPECT_TRUE(go->activeSelf());
        EXPECT_NEAR(go->transform()->position().y, c.landedY, 1e-3f);
        Run(0.6f);
        if (!c.leaves) {
            Run(30.0f);
            EXPECT_TRUE(go->activeSelf());
            EXPECT_NEAR(go->transform()->position().y, c.landedY, 1e-3f);
            continue;
        }
        if (c.riseSeconds > 0) {
            EXPECT_TRUE(go->activeSelf());
            EXPECT_GT(go->transform()->position().y, c.landedY + 0.1f);  // on its way up
            Run(c.riseSeconds);
        }
        EXPECT_FALSE(go->activeSelf());
        EXPECT_NEAR(go->transform()->position().y, c.parkY, 1e-3f);
        // A later spawn can pick it again.
        Send(catcher, kFarPoint);
        EXPECT_TRUE(go->activeSelf());
        go->SetActive(false);
    }
}

TEST_F(WildCatchersTest, ASpawnOnAnActiveCatcherOnlyMovesItAndKeepsItsCountdown) {
    Arm* arm = Find<Arm>();
    Send(arm, kFarPoint);
    Run(3.0f);
    Send(arm, kFarPoint + Vector3{5, 0, 0});
    EXPECT_FLOAT_EQ(arm->transform()->position().x, kFarPoint.x + 5);
    Run(2.6f);  // 5.6 s after it first came
    EXPECT_GT(arm->transform()->position().y, 0.1f);
}

// Out of the wild no catcher stays for her: each one out leaves when she walks home, the saucer too,
// a marker still showing when she takes off for home comes to nothing, and none catches her there.
TEST_F(WildCatchersTest, BackInTheHomeAreaNoCatcherStaysOrComesForHer) {
    for (const char* name : {"机械臂", "大鸟", "瓶子", "飞碟"}) {
        SCOPED_TRACE(name);
        auto* catcher = spawner->transform()->Find(name)->gameObject()->GetComponent<WilEnemydBase>();
        Send(catcher, kFarPoint);
        Run(1.0f);
        Place(kHome);
        EXPECT_FALSE(spawner->IsSpawning());
        Run(2.5f);
        EXPECT_FALSE(catcher->gameObject()->activeSelf());
        Place(kBareWild);
    }
    spawner->minAutoSpawnInterval = spawner->maxAutoSpawnInterval = 1.0f;
    Place(kHome);
    Place(kDigSpot);
    Run(1.1f);
    ASSERT_TRUE(spawner->dangerWarning->activeSelf());
    ASSERT_TRUE(TouchInput::Press("回家"));
    Run(0.1f);
    EXPECT_FALSE(spawner->IsSpawning());  // from the take-off, the flight included
    EXPECT_FALSE(spawner->dangerWarning->activeSelf());
    Run(6.0f);
    for (auto& go : spawner->wildEnemyList) EXPECT_FALSE(go->activeSelf());

    // A saucer sent over the home area anyway takes nobody there.
    UFO* ufo = Find<UFO>();
    Send(ufo, {kHome.x, 0.0f, kHome.z});
    Run(1.0f);
    EXPECT_FALSE(ufo->isCaptured);
    EXPECT_FALSE(actor->isPlayerDead);
}

struct CaughtCase {
    const char* name;
    const char* scene;
    bool frozen;
    bool hung;     // hangs at the catcher's point
    int messages;  // "我被捕获了"
};

TEST_F(WildCatchersTest, ACaughtGirlIsSavedFrozenAsHerCatcherSaysAndTakenToItsSceneAfterTwoSeconds) {
    const CaughtCase cases[] = {
        {"机械臂", "Arm", true, true, 1},
        {"大鸟", "Bird", true, true, 0},
        {"瓶子", "Bottle", false, false, 1},
        {"飞碟", "UFO", true, false, 0},
    };
    for (const CaughtCase& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.scene != std::string("Arm")) {
            events.lines.clear();
            ASSERT_TRUE(SceneManager::LoadScene("CatcherWorld"));
            Step(3, kFrame);
            actor = SimpleActor::Instance.Get();
            spawner = FindObjectOfType<EnemyWildManager>();
            spawner->minAutoSpawnInterval = spawner->maxAutoSpawnInterval = 1000.0f;
            Place(kBareWild);
        }
        auto* catcher = spawner->transform()->Find(c.name)->gameObject()->GetComponent<WilEnemydBase>();
        auto* service = SceneTransitionManager::Instance.Get();
        Send(catcher, {kBareWild.x, 0.0f, kBareWild.z});
        // The volume's step, then the player data, the auto-save set and the catch, a frame apart
        // (the bottle first falls over her).
        for (int i = 0; i < 60 && !catcher->isCaptured; ++i) Step(1, kFrame);
        ASSERT_TRUE(catcher->isCaptured);
        EXPECT_FALSE(spawner->IsSpawning());
        EXPECT_EQ(actor->isPlayerDead, c.frozen);
        Transform* grip =
            c.hung ? catcher->transform()->Find(c.name == std::string("大鸟") ? "爪子" : "抓取点") : nullptr;
        EXPECT_EQ(actor->transform()->parent(), grip);
        EXPECT_EQ(events.Count(std::string("message ") + WilEnemydBase::kCaughtText), c.messages);
        EXPECT_EQ(service->PendingScene(), c.scene);
        // Its solid body is off while she is held.
        EXPECT_FALSE(catcher->transform()->GetChild(0)->gameObject()->GetComponent<BoxCollider>()->enabled());
        const float y0 = actor->transform()->position().y;
        Run(1.8f);
        EXPECT_FALSE(service->MaskShown());
        if (c.scene == std::string("UFO")) {
            EXPECT_GT(actor->transform()->position().y, y0 + 1.0f);  // drawn up into the beam
        }
        Run(0.3f);
        EXPECT_TRUE(service->MaskShown());
        for (int i = 0; i < 600 && SceneManager::ActiveSceneName() != c.scene; ++i) Step(1, kFrame);
        EXPECT_EQ(SceneManager::ActiveSceneName(), c.scene);
        EXPECT_EQ(StateDump::Collect()["capture"]["scene"], c.scene);
        Run(5.0f);  // the mask opens over the capture scene
    }
}

TEST_F(WildCatchersTest, TrappedInTheBottleSheMayWalkOutAndTheSpawnerRunsAgainButTheSceneStillChanges) {
    Bottle* bottle = Find<Bottle>();
    Send(bottle, {kBareWild.x, 0.0f, kBareWild.z});
    for (int i = 0; i < 60 && !bottle->isCaptured; ++i) Step(1, kFrame);
    ASSERT_TRUE(bottle->isCaptured);
    EXPECT_FALSE(spawner->IsSpawning());
    Place(kBareWild + Vector3{10, 0, 0});
    EXPECT_FALSE(bottle->isCaptured);
    EXPECT_TRUE(spawner->IsSpawning());
    for (int i = 0; i < 600 && SceneManager::ActiveSceneName() != "Bottle"; ++i) Step(1, kFrame);
    EXPECT_EQ(SceneManager::ActiveSceneName(), "Bottle");
}

TEST_F(WildCatchersTest, CaughtOnItsWayUpTheArmCarriesHerOffInsteadOfVanishingWithHer) {
    Arm* arm = Find<Arm>();
    Send(arm, kFarPoint);
    Run(5.6f);  // leaving
    ASSERT_GT(arm->transform()->position().y, 0.1f);
    arm->OnEnterExitTTrigger(true);
    Run(Arm::kRiseSeconds);
    EXPECT_TRUE(arm->gameObject()->activeSelf());
    EXPECT_TRUE(actor->gameObject()->activeInHierarchy());
    EXPECT_EQ(actor->transform()->parent(), arm->capturedPos.Get());
}

}  // namespace
