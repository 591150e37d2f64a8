// The pet spirit: discovered by the player's touch (saved at once), its lines, then following her when
// she moves and idling round her when she stands still; a saved discovery makes it a companion from
// the start.
#include <cmath>
#include <nlohmann/json.hpp>

#include "Events/GameEvents.h"
#include "Player/PetSpirit.h"
#include "WorldFixture.h"
#include "WorldTemplates.h"
#include "engine/save.h"
#include "engine/scene.h"
#include "engine/time.h"

using namespace engine;

namespace {

class PetSpiritTest : public WorldTest {
  protected:
    // The scene's spirit at the origin and the stand-in player at `playerAt`, both started.
    PetSpirit* Make(Vector3 playerAt) {
        player = MakePlayer(playerAt)->transform();
        GameObject* go = Instantiate(WorldTemplates::kPetSpirit, Vector3{}, Quaternion::identity());
        spirit = go->GetComponent<PetSpirit>();
        spirit->player = player;
        Step(3);  // set-up waits two frames before it reads the save file
        return spirit;
    }
    float Distance() const {
        Vector3 d = player->position() - spirit->transform()->position();
        return std::sqrt(d.x * d.x + d.z * d.z);
    }
    bool TearsShown() const { return spirit->TearsGo[0]->activeSelf() && spirit->TearsGo[1]->activeSelf(); }
    bool TextShown() const { return spirit->textMesh->gameObject()->activeSelf(); }
    int Said() const {
        int n = 0;
        for (auto& l : report.lines) n += l.text.rfind("say ", 0) == 0;
        return n;
    }
    Transform* player = nullptr;
    PetSpirit* spirit = nullptr;
};

}  // namespace

TEST_F(PetSpiritTest, TheFirstTouchSavesAtOnceSpeaksThreeLinesAndStartsTheCompanion) {
    Make({10, 0, 0});
    EXPECT_TRUE(TearsShown());
    EXPECT_TRUE(TextShown());
    EXPECT_EQ(spirit->Mode(), "undiscovered");
    EXPECT_FALSE(SaveFiles::KeyExists(PetSpirit::kSaveKey));

    player->SetPosition({1, 0, 0});  // into the touch volume
    Step(2);
    EXPECT_TRUE(SaveFiles::Load(PetSpirit::kSaveKey, false));
    EXPECT_FALSE(spirit->col->enabled());
    EXPECT_EQ(spirit->Mode(), "speaking");
    EXPECT_EQ(spirit->textMesh->text(), spirit->talks[0]);
    EXPECT_EQ(report.Count("say " + spirit->talks[0]), 1);
    const double touched = report.TimeOf("say " + spirit->talks[0]);

    Loop::RunFor(3.35f);
    EXPECT_EQ(spirit->textMesh->text(), spirit->talks[1]);
    Loop::RunFor(6.6f);  // the last line has ended; standing up
    EXPECT_EQ(Said(), 3);
    EXPECT_FALSE(TextShown());
    EXPECT_EQ(spirit->Mode(), "standing");
    EXPECT_TRUE(TearsShown());

    // The companion begins 3 x 3.3 + 1 = 10.9 s after the touch, and its first check only notices her.
    while (Time::time < touched + 10.85) Step();
    EXPECT_EQ(spirit->Mode(), "standing");
    Loop::RunFor(0.1f);
    EXPECT_EQ(spirit->Mode(), "waiting");
    EXPECT_FALSE(TearsShown());
    Vector3 at = spirit->transform()->position();
    while (Time::time < touched + 11.12) Step();
    EXPECT_EQ(spirit->transform()->position(), at);
    Loop::RunFor(0.2f);
    EXPECT_NE(spirit->transform()->position(), at);
    EXPECT_TRUE(StateDump::Collect()["spirit"]["discovered"].get<bool>());
}

TEST_F(PetSpiritTest, LeavingDuringTheLinesStillGivesACompanionNextTime) {
    Make({1, 0, 0});
    Step(2);
    Loop::RunFor(1.0f);
    Loop::ResetWorld();  // the scene is left; the save file stays

    Make({8, 0, 0});
    EXPECT_FALSE(TearsShown());
    EXPECT_FALSE(TextShown());
    EXPECT_FALSE(spirit->col->enabled());
    EXPECT_EQ(Said(), 1);  // no lines again
    Loop::RunFor(2.0f);
    EXPECT_LT(Distance(), 3.0f);  // it came over to her
}

TEST_F(PetSpiritTest, ASavedCompanionWaitsForThePlayerToComeNearThenFollowsHerAnywhere) {
    SaveFiles::Save(PetSpirit::kSaveKey, true);
    Make({50, 0, 0});
    Loop::RunFor(3.0f);
    EXPECT_EQ(spirit->transform()->position(), Vector3::zero());
    EXPECT_EQ(spirit->Mode(), "waiting");

    player->SetPosition({19, 0, 0});
    Loop::RunFor(0.3f);
    player->SetPosition({100, 0, 40});  // far away again: it follows all the same
    Loop::RunFor(2.0f);
    EXPECT_EQ(spirit->Mode(), "following");
    EXPECT_GT(spirit->transform()->position().magnitude(), 5.0f);
    Loop::RunFor(40.0f);
    EXPECT_LT(Distance(), 3.0f);
}

TEST_F(PetSpiritTest, NearAStandingPlayerItIdlesOnPointsAroundHerUntilSheMoves) {
    SaveFiles::Save(PetSpirit::kSaveKey, true);
    Make({10, 0, 0});
    Loop::RunFor(5.0f);
    EXPECT_EQ(spirit->Mode(), "idling");
    EXPECT_NEAR(Distance(), 2.5f, 0.3f);
    const std::string& state = spirit->animator->currentState();
    EXPECT_TRUE(state == "Idle" || state == "Idle2") << state;

    // Over half a minute it keeps ambling round her, never further than its circle.
    for (int i = 0; i < 30 * 60; ++i) {
        Step();
        ASSERT_LT(Distance(), 2.5f + 2.5f + 0.3f);
    }
    EXPECT_EQ(spirit->Mode(), "idling");

    player->SetPosition({30, 0, 0});
    Step(2);
    EXPECT_EQ(spirit->Mode(), "following");
    EXPECT_EQ(spirit->animator->currentState(), "Run");
}

TEST_F(PetSpiritTest, AMoveOfNoMoreThanTheStillThresholdCountsAsStandingStill) {
    SaveFiles::Save(PetSpirit::kSaveKey, true);
    Make({50, 0, 0});
    struct Case {
        Vector3 move;
        bool moving;
    };
    for (Case c : {Case{{0.05f, 0, 0}, false}, Case{{0, 0, 0.06f}, true}, Case{{0, 3, 0}, false}}) {
        spirit->PlayerIsMoving();  // a check stores her position
        player->SetPosition(player->position() + c.move);
        EXPECT_EQ(spirit->PlayerIsMoving(), c.moving);
    }
    // The sway is at full strength from the noticing distance on and fades towards her.
    EXPECT_FLOAT_EQ(spirit->SwayStrength(30.0f), 1.2f);
    EXPECT_FLOAT_EQ(spirit->SwayStrength(10.0f), 0.6f);
}

TEST_F(PetSpiritTest, AStoppedClockHoldsTheSpiritStillAndItGoesOnAfterwards) {
    SaveFiles::Save(PetSpirit::kSaveKey, true);
    Make({10, 0, 0});
    Loop::RunFor(1.5f);
    Time::timeScale = 0.0f;
    Vector3 at = spirit->transform()->position();
    Step(30);
    EXPECT_EQ(spirit->transform()->position(), at);
    EXPECT_FALSE(std::isnan(spirit->transform()->position().x));
    Time::timeScale = 1.0f;
    Loop::RunFor(5.0f);
    EXPECT_NEAR(Distance(), 2.5f, 0.3f);
}

TEST_F(PetSpiritTest, ANightBattleChangesNothingAndNoLinesGoStraightToStandingUp) {
    SaveFiles::Save(PetSpirit::kSaveKey, true);
    Make({18, 0, 0});
    Loop::RunFor(1.0f);
    EXPECT_EQ(spirit->Mode(), "following");
    GameEvents::OnStartTheBattleEvent.Invoke(StartStopBattle::开始战斗);
    Loop::RunFor(0.5f);
    EXPECT_EQ(spirit->Mode(), "following");

    Loop::ResetWorld();
    SaveFiles::DeleteKey(PetSpirit::kSaveKey);
    Make({10, 0, 0});
    spirit->talks.clear();
    player->SetPosition({1, 0, 0});
    Step(2);
    EXPECT_EQ(spirit->Mode(), "standing");
    Loop::RunFor(1.1f);
    EXPECT_EQ(spirit->Mode(), "waiting");
}
