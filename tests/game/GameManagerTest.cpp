// The battle manager: battle start, victory bookkeeping and its steps, the defeat timeline, the
// morning heal, the day playlist, the graphics level and the quit routine.
#include "BattleFixture.h"
#include "Data/WallData.h"
#include "Items/Item.h"
#include "engine/animation.h"
#include "engine/loop.h"
#include "engine/prefs.h"
#include "engine/save.h"

using namespace engine;

namespace {

// A wall whose data record belongs to the component itself, so each test wall can have its own
// area and health. ItemDataBase returns null until record is filled, and its pointer is valid only
// while the component keeps that record.
class WallItem : public Item {
  public:
    std::unique_ptr<WallData> record;
    DataBase* ItemDataBase() override { return record.get(); }
};

class GameManagerTest : public BattleTest {
  protected:
    // Compares the object behind each list entry with go, so an entry that resolves to null
    // matches no real object.
    bool IsTarget(const GameObject* go) const {
        for (auto& r : manager->PlayerItemGameObjects)
            if (r.Get() == go) return true;
        return false;
    }
    GameObject* Tagged(const std::string& name, const std::string& tag) {
        GameObject* go = GameObject::Create(name);
        go->SetTag(tag);
        return go;
    }
    // Builds a wall at full health, 20 of 20, in the given area. The record is created after
    // AddComponent, so it must be filled before a frame runs that reads it.
    GameObject* Wall(const std::string& name, InScene scene) {
        GameObject* go = Tagged(name, "Wall");
        auto* item = go->AddComponent<WallItem>();
        item->record = std::make_unique<WallData>();
        item->record->inScene = scene;
        item->record->currentHealth = item->record->maxHealth = 20;
        return go;
    }
};

}  // namespace

TEST_F(GameManagerTest, BattleStartRegistersDefendersAFrameApartThenAsksForTheWave) {
    Build();
    GameObject* dragon = Tagged("dragon", "Dragon");
    // The dragon is listed by hand before the battle, and battle start gathers dragons again. The
    // count near the end of the test must still find one entry for it.
    manager->AddToPlayerBattleList(dragon);  // already listed: stays once
    GameObject* bare = Tagged("bare wall", "Wall");
    GameObject* homeWall = Wall("home wall", InScene::家园);
    GameObject* wildWall = Wall("wild wall", InScene::野外);
    Step(3);  // the walls' area check would mark them by the player's area: keep their records as set
    homeWall->GetComponent<WallItem>()->record->inScene = InScene::家园;
    wildWall->GetComponent<WallItem>()->record->inScene = InScene::野外;

    LogCapture log;
    StartBattle(1);
    EXPECT_TRUE(manager->IsBattleActive());
    EXPECT_EQ(Count("battle", "开始战斗"), 1);
    // The start is followed frame by frame: dragons after the first step, home walls after the
    // second, the wave request and the saved flag after the third. Each group is also checked as
    // absent one step early, which pins the order and not just the end result.
    Step(1);  // after the end of the first frame: the dragons
    EXPECT_TRUE(IsTarget(dragon));
    // A wall without an item component is still taken as a home wall one step later, while a wall
    // whose record says 野外 is left out.
    EXPECT_FALSE(IsTarget(bare));
    Step(1);  // a frame later: the home walls
    EXPECT_TRUE(IsTarget(bare));
    EXPECT_TRUE(IsTarget(homeWall));
    EXPECT_FALSE(IsTarget(wildWall));
    EXPECT_FALSE(log.Contains(LogLevel::Error, "EnemySpawner.Instance 未找到"));
    EXPECT_EQ(PlayerPrefs::GetInt("FirstBattle", 0), 0);
    Step(1);  // a frame later: the wave (no spawner here) and the first-battle flag
    EXPECT_TRUE(log.Contains(LogLevel::Error, "[GameManager] EnemySpawner.Instance 未找到!"));
    EXPECT_EQ(PlayerPrefs::GetInt("FirstBattle", 0), 1);
    // Adds 1 for each entry that is the dragon, so a duplicate would give 2.
    int dragons = 0;
    for (auto& r : manager->PlayerItemGameObjects) dragons += r.Get() == dragon;
    EXPECT_EQ(dragons, 1);
    EXPECT_TRUE(IsTarget(homeGo));  // the scene's pre-filled home stays

    // The second start is refused with a warning and adds no report, so the count stays at 1.
    StartBattle(1);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "战斗已经在进行中！"));
    EXPECT_EQ(Count("battle", "开始战斗"), 1);
}

TEST_F(GameManagerTest, VictoryCountsEachPlannedEnemyOnce) {
    // The wave is planned as four enemies. For {0, 0, 1, 2} the second removal of enemy 0 finds
    // nothing to take, so the count stops at 3 and the battle goes on. With {0, 1, 1, 2, 3} the
    // fourth distinct removal wins, and the counter is expected to read 0 because victory resets
    // it.
    struct Case {
        const char* name;
        std::vector<int> removals;  // indices into the four enemies; 9 = an object never listed
        int killed;
        bool victory;
    };
    const Case cases[] = {
        {"distinct", {0, 1, 2, 3}, 0, true},
        {"duplicate counts once", {0, 0, 1, 2}, 3, false},
        {"unknown does not count", {0, 9, 1, 2}, 3, false},
        {"duplicate then the last", {0, 1, 1, 2, 3}, 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // All four cases share one test body, so the world and the recorded events are emptied
        // before each case builds its own scene.
        Loop::ResetWorld();
        events.clear();
        Build();
        StartBattle(1);
        // Lets the frame-by-frame battle start finish before the wave size is announced.
        Step(3);
        manager->OnWaveStart(4);
        std::vector<GameObject*> enemies;
        for (int i = 0; i < 4; ++i) {
            enemies.push_back(Tagged("enemy", "Enemy"));
            manager->AddToEnemyBattleList(enemies.back());
            manager->AddToEnemyBattleList(enemies.back());  // listed once
        }
        // Eight calls for four enemies leave four entries.
        EXPECT_EQ(manager->EnemyItemGameObjects.size(), 4u);
        GameObject* stranger = Tagged("stranger", "Enemy");
        // Index 9 is tested before the vector is indexed, as it lies outside the four entries.
        for (int r : c.removals)
            manager->RemoveFromEnemyBattleList(r == 9 ? stranger : enemies[static_cast<size_t>(r)]);
        EXPECT_EQ(manager->CurrentWaveKilledEnemies(), c.killed);
        // No frame passes after the last removal, so the battle must end inside that call and not
        // in a later step of the victory routine.
        EXPECT_EQ(manager->IsBattleActive(), !c.victory);
    }
}

TEST_F(GameManagerTest, VictoryStepsRunAFrameApart) {
    Build();
    StartBattle(3);
    Step(3);
    manager->OnWaveStart(1);
    GameObject* enemy = Tagged("enemy", "Enemy");
    manager->AddToEnemyBattleList(enemy);
    // Read before the last enemy goes, because victory moves the calendar on.
    int day = clock->CurrentDay();
    manager->RemoveFromEnemyBattleList(enemy);
    EXPECT_FALSE(manager->IsBattleActive());
    // The battle flag drops at once, but the report of the end comes a frame later.
    EXPECT_EQ(Count("battle", "结束战斗"), 0);
    Step(1);
    EXPECT_EQ(Count("battle", "结束战斗"), 1);
    Step(1);  // the batched clearing of an empty list takes a frame
    EXPECT_EQ(clock->CurrentDay(), day);
    Step(1);
    EXPECT_EQ(clock->CurrentDay(), day + 1);  // the next morning
    EXPECT_TRUE(clock->IsDay());
    Step(1);  // the auto-save set
    EXPECT_FALSE(SaveFiles::KeyExists(PlayerScriptableObject::kSaveKey));
    Step(1);  // then the player data
    EXPECT_TRUE(SaveFiles::KeyExists(PlayerScriptableObject::kSaveKey));

    LogCapture log;
    // With no battle running the routine warns in its first stretch, which StartCoroutine runs
    // before it returns; no Step is needed before the check.
    manager->StartCoroutine(manager->StopAllEnemyBattleAsync(true));
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "当前没有战斗在进行！"));
}

TEST_F(GameManagerTest, DefeatDuringABattleFollowsItsTimeline) {
    Build();
    // Switched off by hand so that the later check shows the defeat itself makes the button usable
    // again.
    startButton->SetInteractable(false);
    std::vector<double> mornings;
    // Records the game time of each change to day. The lambda refers to the local vector, which is
    // why it is keyed with this and removed by that key further down.
    SeasonTimeSystem::OnDayNightChanged.AddStatic(this, [&](bool day) {
        if (day) mornings.push_back(Time::time);
    });
    StartBattle(2);
    Step(3);
    int day = clock->CurrentDay();
    double fall = Time::time;
    home->OnITakeDamage(1000, "");
    // Counted from the fall, the banner comes at about 1 s, the morning at about 2 s and the full
    // health at about 4 s. The runs of 1.5, 0.6 and 2.0 s stop at 1.5, 2.1 and 4.1 s, shortly
    // after each of these moments.
    Loop::RunFor(1.5f);
    const ReportedEvent* banner = First("banner", "守护失败！");
    ASSERT_NE(banner, nullptr);
    EXPECT_NEAR(banner->time - fall, 1.0, 0.15);  // about 1 s plus the battle end's few frames
    EXPECT_EQ(Count("battle", "结束战斗"), 1);
    EXPECT_TRUE(startButton->interactable());
    EXPECT_TRUE(mornings.empty());
    Loop::RunFor(0.6f);
    ASSERT_EQ(mornings.size(), 1u);
    EXPECT_NEAR(mornings[0] - banner->time, 1.0, 0.05);  // the same day's morning, 1 s after the banner
    EXPECT_EQ(clock->CurrentDay(), day);
    EXPECT_LE(home->currentHealth, 0);
    Loop::RunFor(2.0f);
    EXPECT_EQ(home->currentHealth, home->maxHealth);  // full 2 s after that
    // The refilled health must also reach the save file, not just the live object.
    EXPECT_EQ(SaveFiles::Load<int>(HomeItem::homeKey, 0), home->maxHealth);
    SeasonTimeSystem::OnDayNightChanged.Remove(this);
    EXPECT_EQ(Count("banner", "守护失败！"), 1);
}

TEST_F(GameManagerTest, ALastEnemyDyingAfterTheHomeFellLosesTheNightOnce) {
    Build();
    StartBattle(2);
    Step(3);
    manager->OnWaveStart(1);
    GameObject* enemy = Tagged("enemy", "Enemy");
    manager->AddToEnemyBattleList(enemy);
    int day = clock->CurrentDay();
    home->OnITakeDamage(1000, "");
    // The home is down but the battle is still marked active, so the removal below completes the
    // wave of one and could start a victory on top of the defeat. That would show as a second
    // battle end or as day + 1.
    Step(6);  // within the defeat's first 0.5 s
    manager->RemoveFromEnemyBattleList(enemy);
    Loop::RunFor(5.0f);
    EXPECT_EQ(Count("battle", "结束战斗"), 1);
    EXPECT_EQ(Count("banner", "守护失败！"), 1);
    EXPECT_EQ(clock->CurrentDay(), day);  // the same day's morning again, not the next day's
    EXPECT_TRUE(clock->IsDay());
}

TEST_F(GameManagerTest, BattleEndOfADefeatRunsOnTheManagerAndOutlivesTheHomesRoutines) {
    Build();
    StartBattle(2);
    Step(3);
    home->OnITakeDamage(1000, "");
    // Steps until the flag drops, with a limit of 100 frames so that a battle that does not end
    // fails the assertion below instead of hanging the test.
    for (int i = 0; i < 100 && manager->IsBattleActive(); ++i) Step(1);
    ASSERT_FALSE(manager->IsBattleActive());  // the battle's end has begun
    home->StopAll();                          // the home's routines: the defeat stops, the battle end goes on
    Step(6);
    EXPECT_EQ(Count("battle", "结束战斗"), 1);
    EXPECT_TRUE(SaveFiles::KeyExists(PlayerScriptableObject::kSaveKey));
    Loop::RunFor(4.0f);
    // The banner belongs to the stopped defeat routine, so it stays away even after 4 s, well past
    // its usual time of about 1 s.
    EXPECT_EQ(Count("banner", "守护失败！"), 0);
}

TEST_F(GameManagerTest, DefeatByDayNeedsNoBattleEnd) {
    Build();
    // One point of health lets the daytime drain bring the home down without any battle. The 5.5 s
    // run has to cover the drain and the whole defeat up to the refill.
    home->currentHealth = 1;
    home->StartHomeHealthDecreaseCoroutine();
    Loop::RunFor(5.5f);
    EXPECT_EQ(Count("battle", "结束战斗"), 0);
    EXPECT_EQ(Count("banner", "守护失败！"), 1);
    EXPECT_TRUE(clock->IsDay());
    EXPECT_EQ(home->currentHealth, home->maxHealth);
}

TEST_F(GameManagerTest, MorningHealRunsTenSecondsAndNeverTwiceAtOnce) {
    Build();
    // This run must leave nothing behind that blocks the next one: the effect is off again before
    // StartCoroutine returns, and the run with a dragon below has to start normally.
    manager->StartCoroutine(manager->StartAddDragonHeath());
    EXPECT_FALSE(healFx->activeSelf());  // no dragon: shown and hidden at once

    Tagged("dragon", "Dragon");
    clock->StartCoroutine(manager->StartAddDragonHeath());
    EXPECT_TRUE(healFx->activeSelf());
    Loop::RunFor(5.0f);
    clock->StartCoroutine(manager->StartAddDragonHeath());  // a new morning within 10 s: not started
    // The first run is 9.5 s old here and 10.2 s old after the next 0.7 s. Had the call at 5 s
    // started a second run, the effect would stay on until about 15 s.
    Loop::RunFor(4.5f);
    EXPECT_TRUE(healFx->activeSelf());
    Loop::RunFor(0.7f);
    EXPECT_FALSE(healFx->activeSelf());
}

TEST_F(GameManagerTest, DayPlaylistPlaysInTurnAndWaitsOutBattles) {
    Build({1.0f, 0.0f, 2.0f, 1.0f});  // the second track has no clip: it lasts one frame
    std::vector<std::string> played;
    // Steps one frame at a time and notes the music name only when it differs from the last one
    // noted, so a track that lasts many frames appears once.
    auto watch = [&](float seconds) {
        for (float t = 0; t < seconds; t += 1.0f / 60.0f) {
            Step(1);
            std::string now = AudoManager::Instance->CurrentMusicName();
            if (played.empty() || played.back() != now) played.push_back(now);
        }
    };
    watch(1.2f);
    // The first track takes 1 s and the one without a clip a frame, so the third is playing at 1.2
    // s. The clipless one does not show up as a name, yet it holds its place: the index counts
    // from 0 and reads 2.
    EXPECT_EQ(played, (std::vector<std::string>{"第一首", "第三首"}));
    EXPECT_EQ(manager->CurrentMusicIndex(), 2);
    StartBattle(1);  // the night track replaces the day's; the index stays
    // Longer than the 2 s third track, so an index still at 2 shows that the playlist waits and
    // does not run on silently under the night music.
    watch(3.0f);
    EXPECT_EQ(manager->CurrentMusicIndex(), 2);
    manager->StartCoroutine(manager->StopAllEnemyBattleAsync(false));
    played.clear();
    // The third track needs its full 2 s again, which leaves the fourth about half a second into
    // its 1 s when watching stops.
    watch(2.5f);
    // The interrupted track again from its start, then on in turn.
    EXPECT_EQ(played, (std::vector<std::string>{"第三首", "第四首"}));
}

TEST_F(GameManagerTest, GraphicsLevelChoosesATerrain) {
    struct Case {
        int level;
        bool high, low;
    };
    // Level 1 keeps the first terrain, level 2 the second, and any other value, here 3, leaves
    // both active as they were created.
    for (Case c : {Case{1, true, false}, Case{2, false, true}, Case{3, true, true}}) {
        SCOPED_TRACE(c.level);
        Loop::ResetWorld();
        PlayerPrefs::SetInt("gameSettingshow", c.level);
        Build();
        GameObject* high = GameObject::Create("high");
        GameObject* low = GameObject::Create("low");
        manager->TerrainsGameObject = {high, low};
        // Called by hand because the two terrains are assigned after Build; their order in the
        // list, high then low, decides which one a level selects.
        manager->ShowHightAndLowSetting(PlayerPrefs::GetInt("gameSettingshow", 1));
        EXPECT_EQ(high->activeSelf(), c.high);
        EXPECT_EQ(low->activeSelf(), c.low);
    }
}

TEST_F(GameManagerTest, QuitSavesThenQuits) {
    Build();
    // The quit request is global state, so it is cleared before the test and again at its end to
    // keep it from leaking into other tests.
    Application::ClearQuitRequest();
    manager->OnClickQuitGame();
    EXPECT_FALSE(SaveFiles::KeyExists(PlayerScriptableObject::kSaveKey));
    Step(1);
    EXPECT_TRUE(SaveFiles::KeyExists(PlayerScriptableObject::kSaveKey));
    // The player data is written a frame after the click and the quit follows about 1 s later: not
    // yet at 0.9 s, but requested by 1.1 s and a frame.
    Loop::RunFor(0.9f);
    EXPECT_FALSE(Application::quitRequested());
    Loop::RunFor(0.2f);
    Step(1);
    EXPECT_TRUE(Application::quitRequested());
    Application::ClearQuitRequest();
}

TEST_F(GameManagerTest, HudButtonsAppearFourSecondsAfterTheStart) {
    GameObject* a = GameObject::Create("a");
    GameObject* b = GameObject::Create("b");
    std::vector<Animation*> anims;
    for (GameObject* go : {a, b}) {
        anims.push_back(go->AddComponent<Animation>());
        // Ten seconds is long enough for the clip to be still playing when checked; even at the
        // top speed of 1.2 it lasts over 8 s.
        anims.back()->AddClip("按钮出现", 10.0f);
    }
    // The manager is made directly, without Build, and its button list is filled before the first
    // frame runs, so the 4 s wait is measured from here.
    manager = GameObject::Create("GameManager")->AddComponent<GameManager>();
    for (auto* anim : anims) manager->btnsStartAnim.emplace_back(anim);
    manager->btnsStartAnim.emplace_back(nullptr);  // a missing entry is skipped
    Loop::RunFor(3.9f);
    for (auto* anim : anims) EXPECT_FALSE(anim->IsPlaying("按钮出现"));
    Loop::RunFor(0.2f);
    for (auto* anim : anims) {
        EXPECT_TRUE(anim->IsPlaying("按钮出现"));
        EXPECT_FALSE(anim->playAutomatically());
        // The speed is checked against a range from 0.6 to 1.2 because no single value is fixed
        // for it.
        EXPECT_GE(anim->speed("按钮出现"), 0.6f);
        EXPECT_LE(anim->speed("按钮出现"), 1.2f);
    }
}
