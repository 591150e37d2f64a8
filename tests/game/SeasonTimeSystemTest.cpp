// The day clock in a scene holding the clock's part of "Main": loading, days, nightfall and the
// hand-off, the morning operations, and the end of the cycle.
#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <nlohmann/json.hpp>

#include "Data/GlobalData.h"
#include "Events/GameEvents.h"
#include "GameTestSupport.h"
#include "Home/HomeItem.h"
#include "MainScene.h"
#include "Manager/AudoManager.h"
#include "Manager/SeasonTimeSystem.h"
#include "Manager/TestManager.h"
#include "UI/MyUIManager.h"
#include "engine/audio.h"
#include "engine/autosave.h"
#include "engine/input.h"
#include "engine/render.h"
#include "engine/save.h"
#include "engine/ui.h"

using engine::GameObject;
using engine::SaveFiles;

namespace {
// Frames of 0.02 s keep an event within a frame or so of its due time, so a pair of checks 0.1 s
// before and after a deadline can pin it down.
constexpr float kDt = 0.02f;
// The first word of a report line tells its kind; "sound", "message" and "day" lines are counted
// the same way below.
const char* const kNightBanner = "banner 夜晚马上降临，战斗准备开始！";
}  // namespace

// Runs the clock inside a scene with its neighbours and watches it from outside: through its
// getters, the labels, the report lines, the events and the save files. Calendar values to be
// loaded must be saved before StartClock, because the clock reads them while it starts.
class SeasonTimeSystemTest : public GameTest {
  protected:
    // Builds the clock's part of the world scene; `withoutAutoSave` leaves the auto-save manager out.
    void LoadScene(bool withoutAutoSave = false) {
        engine::SceneManager::RegisterScene("ClockTest", [withoutAutoSave] {
            BuildMainClock();
            // The manager is removed while the scene is still being built, so no later frame finds
            // it.
            if (withoutAutoSave) engine::DestroyImmediate(GameObject::Find("AutoSaveManager"));
        });
        engine::SceneManager::LoadScene("ClockTest");
    }
    // Loads and steps until the clock runs (a few frames), without letting it advance.
    void StartClock() {
        LoadScene();
        // Stepping stops at the first frame after which the clock runs, so a test begins with the
        // timer as it was loaded. The limit of 20 frames turns a clock that never starts into a
        // failure instead of an endless loop.
        for (int i = 0; i < 20 && !Clock()->IsRunning(); ++i) Step(1, kDt);
        ASSERT_TRUE(Clock()->IsRunning());
    }
    // Looked up on each call rather than kept, since loading a scene or resetting the world
    // replaces the clock.
    static SeasonTimeSystem* Clock() { return SeasonTimeSystem::Instance.Get(); }
    static void Run(float seconds) { engine::Loop::RunFor(seconds, kDt); }
    static std::string Label(const std::string& path) {
        auto* t = MyUIManager::Instance->transform()->Find(path);
        // A label that is not there gives a text no test expects, so the comparison fails with a
        // readable message.
        return t ? t->gameObject()->GetComponent<engine::Text>()->text() : "<missing>";
    }
    static engine::Light* Sun() { return engine::FindObjectOfType<engine::Light>(); }
    // Writes the seven calendar keys without checking them, as the load cases pass bad values on
    // purpose. Where the timer is valid, progress is the timer over a day of 120 s: 30 s is 0.25,
    // 54 s is 0.45, 84 s is 0.7.
    static void SaveCalendar(int day, int inSeason, int season, float progress, bool isDay, float timer,
                             float seasonTimer) {
        SaveFiles::Save("SeasonTime_CurrentDay", day);
        SaveFiles::Save("SeasonTime_DayInSeason", inSeason);
        SaveFiles::Save("SeasonTime_CurrentSeason", season);
        SaveFiles::Save("SeasonTime_CurrentDayProgress", progress);
        SaveFiles::Save("SeasonTime_IsDay", isDay);
        SaveFiles::Save("SeasonTime_DayTimer", timer);
        SaveFiles::Save("SeasonTime_SeasonTimer", seasonTimer);
    }
};

// Three outcomes are told apart. Valid values come back as saved, a saved night restarts as the
// morning of the same day with its season timer kept, and one bad value drops the whole calendar
// for a fresh one and logs an error.
TEST_F(SeasonTimeSystemTest, LoadTable) {
    struct Case {
        const char* name;
        std::function<void()> saved;
        int day, inSeason, season;
        float timer, progress, seasonTimer;
        bool loggedError;
    };
    // The limits follow from 12 days in seasons of five: day in season 5 is accepted and 6
    // refused, day 12 is the last and 13 refused. A missing key is no error and takes its default,
    // as the row with the day alone shows.
    const Case cases[] = {
        {"no key", [] {}, 1, 1, 0, 0, 0, 0, false},
        {"day 4 at 30 s", [] { SaveCalendar(4, 4, 0, 0.25f, true, 30, 400); }, 4, 4, 0, 30, 0.25f, 400,
         false},
        {"a saved night", [] { SaveCalendar(3, 3, 0, 0.7f, false, 84, 300); }, 3, 3, 0, 0, 0, 300, false},
        {"a read error",
         [] {
             // Six of the seven keys stay readable. The text written over the day alone is enough
             // to discard them all.
             SaveCalendar(5, 5, 0, 0.1f, true, 12, 500);
             SaveFiles::Save("SeasonTime_CurrentDay", "五");
         },
         1, 1, 0, 0, 0, 0, true},
        {"season out of range", [] { SaveCalendar(7, 2, 7, 0.1f, true, 12, 50); }, 1, 1, 0, 0, 0, 0, true},
        {"day out of range", [] { SaveCalendar(13, 3, 2, 0.1f, true, 12, 50); }, 1, 1, 0, 0, 0, 0, true},
        {"day 0", [] { SaveCalendar(0, 3, 2, 0.1f, true, 12, 50); }, 1, 1, 0, 0, 0, 0, true},
        {"negative timer", [] { SaveCalendar(4, 4, 0, 0.1f, true, -5, 50); }, 1, 1, 0, 0, 0, 0, true},
        {"day in season beyond the season", [] { SaveCalendar(4, 6, 0, 0.1f, true, 12, 50); }, 1, 1, 0, 0, 0,
         0, true},
        {"day in season at the int limit",
         [] { SaveCalendar(4, std::numeric_limits<int>::max(), 0, 0.1f, true, 12, 50); }, 1, 1, 0, 0, 0, 0,
         true},
        {"last day of a season", [] { SaveCalendar(5, 5, 0, 0.1f, true, 12, 50); }, 5, 5, 0, 12, 0.1f, 50,
         false},
        {"only the day key", [] { SaveFiles::Save("SeasonTime_CurrentDay", 9); }, 9, 1, 0, 0, 0, 0, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // World and store are both reset for each row; otherwise the last row's clock would live
        // on and its keys would fill in for those a row leaves out.
        engine::Loop::ResetWorld();
        SaveFiles::UseMemoryBackend();
        c.saved();
        // The capture starts before the clock does, because the load error is logged during the
        // start.
        engine::LogCapture log;
        StartClock();
        EXPECT_EQ(Clock()->CurrentDay(), c.day);
        EXPECT_EQ(Clock()->DayInSeason(), c.inSeason);
        EXPECT_EQ(Clock()->CurrentSeason(), c.season);
        // This holds for the saved night too: a load never resumes in the dark.
        EXPECT_TRUE(Clock()->IsDay());
        EXPECT_NEAR(Clock()->DayTimer(), c.timer, 0.001f);
        EXPECT_NEAR(Clock()->DayProgress(), c.progress, 0.001f);
        EXPECT_NEAR(Clock()->SeasonTimer(), c.seasonTimer, 0.001f);
        EXPECT_EQ(log.Contains(engine::LogLevel::Error, "[时间系统] ❌ 加载失败: "), c.loggedError);
        // The timer is compared before these frames, which move it, and the labels after them,
        // once they have been refreshed.
        Step(2, kDt);
        EXPECT_EQ(Label("季节/天数"), std::to_string(c.day) + "天/12天");
        // The last part of the path is the label object's fixed name, not the season: the same
        // object reads 夏天 once summer has come.
        EXPECT_EQ(Label("季节/春天"), "春天");
        EXPECT_EQ(Label("季节/白天"), "白天");
    }
}

TEST_F(SeasonTimeSystemTest, WaitsForTheAutoSaveManager) {
    LoadScene(true);
    // 200 frames are 4 s, far longer than the few frames a normal start takes.
    Step(200, kDt);
    EXPECT_FALSE(Clock()->IsRunning());
    EXPECT_FLOAT_EQ(Clock()->DayTimer(), 0);
    // The clock has to notice a manager that appears late, so a single look at the start would not
    // be enough.
    GameObject::Create("AutoSaveManager")->AddComponent<engine::AutoSaveManager>();
    Step(10, kDt);
    EXPECT_TRUE(Clock()->IsRunning());
}

TEST_F(SeasonTimeSystemTest, NewDayTable) {
    struct Case {
        int fromDay, fromInSeason;
        int day, season;
        const char* furniture;  // granted 5 s later, or none
        bool chime;             // new-day sound and save
    };
    // Furniture comes on days 2, 3 and 8. Day 4 shows an ordinary day without a grant; days 6 and
    // 11 open a season, and there NextDay neither plays the sound nor saves.
    const Case cases[] = {
        {1, 1, 2, 0, "chuang", true}, {2, 2, 3, 0, "huolu", true},  {7, 2, 8, 1, "biao", true},
        {3, 3, 4, 0, nullptr, true},  {5, 5, 6, 1, nullptr, false}, {10, 5, 11, 2, nullptr, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.fromDay);
        engine::Loop::ResetWorld();
        SaveFiles::UseMemoryBackend();
        // Season 1 covers days 6 to 10, so the rows that end on day 8 or 11 start in it and the
        // others start in season 0.
        int startSeason = c.day == 8 ? 1 : (c.day == 11 ? 1 : 0);
        SaveCalendar(c.fromDay, c.fromInSeason, startSeason, 0.1f, true, 12, 10);
        StartClock();
        int dayEvents = 0;
        SeasonTimeSystem::OnDayChanged.AddStatic(this, [&](int day, int season) {
            ++dayEvents;
            EXPECT_EQ(day, c.day);
            EXPECT_EQ(season, c.season);
        });
        // Reporting starts after the clock does, so the counts below hold what NextDay caused.
        ReportLines report;
        Clock()->NextDay();
        // The event is static and the listener refers to locals of this row, so it must be taken
        // off before they go out of scope.
        SeasonTimeSystem::OnDayChanged.Remove(this);
        EXPECT_EQ(dayEvents, 1);
        EXPECT_EQ(Clock()->CurrentDay(), c.day);
        EXPECT_EQ(Clock()->CurrentSeason(), c.season);
        EXPECT_FLOAT_EQ(Clock()->DayTimer(), 0);
        EXPECT_EQ(report.Count("sound 第二天短声音"), c.chime ? 1 : 0);
        // On a day that opens a season the file still holds the old day: after 5 to 6 it reads 5
        // while the clock shows 6.
        EXPECT_EQ(SaveFiles::Load("SeasonTime_CurrentDay", 0), c.chime ? c.day : c.fromDay);
        EXPECT_EQ(Label("季节/天数"), std::to_string(c.day) + "天/12天");
        // The two runs end at 4.9 s and 5.1 s, on either side of the 5 s delay.
        Run(4.9f);
        EXPECT_TRUE(GlobalData::FurnituresList().empty());
        Run(0.2f);
        if (c.furniture) {
            EXPECT_EQ(GlobalData::FurnituresList(), std::vector<std::string>{c.furniture});
            // The grant has to show in three places: the list in memory, the saved list and an
            // object in the scene.
            EXPECT_EQ(SaveFiles::Load("FurnituresList", std::vector<std::string>{}),
                      std::vector<std::string>{c.furniture});
            EXPECT_NE(GameObject::Find(c.furniture), nullptr);
        } else {
            EXPECT_TRUE(GlobalData::FurnituresList().empty());
        }
    }
}

// Night falls at half of the 120 s day. The light then changes for 2 s while the battle is only
// pending, and at 62 s the clock stops and hands over. It runs again when the battle's end is
// announced.
TEST_F(SeasonTimeSystemTest, NightfallAtSixtySecondsAndHandOffWhenTheLightChangeEnds) {
    StartClock();
    ReportLines report;
    std::vector<std::pair<bool, int>> nightDay;
    SeasonTimeSystem::OnNightDayChanged.AddStatic(this, [&](bool d, int day) {
        nightDay.push_back({d, day});
    });
    Run(59.9f);
    EXPECT_TRUE(Clock()->IsDay());
    EXPECT_EQ(report.Count(kNightBanner), 0);
    Run(0.2f);
    EXPECT_FALSE(Clock()->IsDay());
    EXPECT_EQ(report.Count(kNightBanner), 1);
    EXPECT_EQ(report.Count("sound 战斗开始"), 1);
    EXPECT_TRUE(Clock()->PendingBattleStart());
    EXPECT_EQ(Clock()->PendingBattleDay(), 1);
    EXPECT_EQ(Label("季节/白天"), "夜晚");
    // The event carries the new state first, then the day: false means night.
    EXPECT_EQ(nightDay, (std::vector<std::pair<bool, int>>{{false, 1}}));
    EXPECT_TRUE(MyUIManager::Instance->nightText->activeSelf());
    auto* button = MyUIManager::Instance->transform()->Find("玩家状态/bg/战斗开始")->gameObject();
    // The start button is locked from nightfall, so the player cannot ask for a battle that is
    // already on its way.
    EXPECT_FALSE(button->GetComponent<engine::Button>()->interactable());

    Run(1.8f);  // 61.9 s
    // The clock must keep running through the light change, since that is what carries it to the
    // hand-off.
    EXPECT_TRUE(Clock()->IsRunning());
    EXPECT_TRUE(Clock()->IsTransitioning());
    Run(0.3f);  // 62.2 s: the change has ended and the battle was handed over
    EXPECT_FALSE(Clock()->IsRunning());
    EXPECT_FALSE(Clock()->PendingBattleStart());
    EXPECT_FALSE(Clock()->IsTransitioning());
    EXPECT_NEAR(Clock()->DayTimer(), 62.0f, 0.1f);
    EXPECT_FLOAT_EQ(Sun()->intensity(), 0.0f);
    EXPECT_EQ(Sun()->color(), engine::Color(0, 0, 1, 1));
    // The banner is timed apart from the day clock: about 65 s have passed while the day timer
    // stays at 62.
    Run(3.0f);  // the banner's 5 s are over
    EXPECT_FALSE(MyUIManager::Instance->nightText->activeSelf());
    EXPECT_NEAR(Clock()->DayTimer(), 62.0f, 0.1f);  // the clock stands still through the battle
    GameEvents::OnStartTheBattleEvent.Invoke(StartStopBattle::结束战斗);
    EXPECT_TRUE(Clock()->IsRunning());
}

TEST_F(SeasonTimeSystemTest, ForcedNightStartsTheBattleTwoSecondsLater) {
    StartClock();
    Run(10);
    ReportLines report;
    std::vector<bool> dayNight;
    SeasonTimeSystem::OnDayNightChanged.AddStatic(this, [&](bool d) { dayNight.push_back(d); });
    Clock()->ForceStartNightBattle();
    // The timer jumps from 10 s straight to half the day, and the night's banner and event come
    // within the call, before any frame.
    EXPECT_FLOAT_EQ(Clock()->DayTimer(), 60.0f);
    EXPECT_FALSE(Clock()->IsDay());
    EXPECT_EQ(report.Count(kNightBanner), 1);
    EXPECT_EQ(dayNight, std::vector<bool>{false});
    Run(1);
    Clock()->ForceStartNightBattle();  // a second request only plays the sound
    EXPECT_EQ(report.Count("sound 战斗开始"), 2);
    EXPECT_EQ(report.Count(kNightBanner), 1);
    EXPECT_TRUE(Clock()->IsRunning());
    // This is 2.1 s after the first request but 1.1 s after the second, so the second did not
    // restart the wait.
    Run(1.1f);
    EXPECT_FALSE(Clock()->IsRunning());
    EXPECT_EQ(dayNight, std::vector<bool>{false});  // the step saw night at exactly half the day
}

TEST_F(SeasonTimeSystemTest, MorningOperationsClearAPendingBattle) {
    struct Case {
        const char* name;
        bool nextDay;
        int day;
    };
    // Both ways out of a night are tried: the same day again after a defeat, the next day after a
    // victory.
    for (const Case& c : {Case{"defeat road", false, 1}, Case{"victory road", true, 2}}) {
        SCOPED_TRACE(c.name);
        engine::Loop::ResetWorld();
        SaveFiles::UseMemoryBackend();
        StartClock();
        // One second after nightfall the light is still changing and the battle not yet handed
        // over, so there is something to cancel.
        Run(61.0f);
        ASSERT_TRUE(Clock()->PendingBattleStart());
        if (c.nextDay)
            Clock()->SkipToNextDayMorning();
        else
            Clock()->ResetToCurrentDayMorning();
        EXPECT_FALSE(Clock()->PendingBattleStart());
        EXPECT_FALSE(Clock()->IsTransitioning());
        EXPECT_TRUE(Clock()->IsDay());
        EXPECT_EQ(Clock()->CurrentDay(), c.day);
        // The daylight is back within the call; no light change runs in the morning.
        EXPECT_FLOAT_EQ(Sun()->intensity(), 1.2f);
        // Three seconds reach past the point where the cancelled hand-off was due. Had it
        // survived, the clock would now stand still.
        Run(3.0f);
        EXPECT_TRUE(Clock()->IsRunning());  // no battle starts on the new morning
        EXPECT_NEAR(Clock()->DayTimer(), 3.0f, 0.05f);
    }
}

// Each morning is saved as it begins, after a won night (also one that starts a season) and after
// a lost one, though the night before it saved nothing.
TEST_F(SeasonTimeSystemTest, EachMorningIsSavedAsItBegins) {
    struct Case {
        const char* name;
        int day;
        bool won;
        int dayAfter, inSeasonAfter, seasonAfter;
    };
    const Case cases[] = {
        {"a won night", 3, true, 4, 4, 0},
        {"a won night into a new season", 5, true, 6, 1, 1},
        {"a lost night", 3, false, 3, 3, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::Loop::ResetWorld();
        SaveFiles::UseMemoryBackend();
        // The rows use days 3 and 5, both in season 0, so the day in season equals the day. From
        // 54 s, the 7 s run below ends at 61 s, just after nightfall.
        SaveCalendar(c.day, c.day, 0, 0.45f, true, 54.0f, 300.0f);
        StartClock();
        Run(7.0f);  // into the night
        ASSERT_FALSE(Clock()->IsDay());
        if (c.won)
            Clock()->SkipToNextDayMorning();
        else
            Clock()->ResetToCurrentDayMorning();
        // The fallbacks given to Load are values no row expects, so a key that was never written
        // fails the check. The row from day 5 expects a save on the first day of a season, which
        // NextDay does not make.
        EXPECT_EQ(SaveFiles::Load("SeasonTime_CurrentDay", 0), c.dayAfter);
        EXPECT_EQ(SaveFiles::Load("SeasonTime_DayInSeason", 0), c.inSeasonAfter);
        EXPECT_EQ(SaveFiles::Load("SeasonTime_CurrentSeason", -1), c.seasonAfter);
        EXPECT_TRUE(SaveFiles::Load("SeasonTime_IsDay", false));
        EXPECT_EQ(SaveFiles::Load("SeasonTime_DayTimer", -1.0f), 0.0f);
    }
}

TEST_F(SeasonTimeSystemTest, NightSaveWritesNothing) {
    StartClock();
    Run(61);
    Clock()->SaveSeasonTimeData();
    // The store held no calendar before, so a missing key shows that the night's save was skipped
    // altogether rather than written with older values.
    EXPECT_FALSE(SaveFiles::KeyExists("SeasonTime_CurrentDay"));
    Clock()->ResetToCurrentDayMorning();
    Clock()->SaveSeasonTimeData();
    EXPECT_EQ(SaveFiles::Load("SeasonTime_CurrentDay", 0), 1);
    EXPECT_TRUE(SaveFiles::Load("SeasonTime_IsDay", false));
}

TEST_F(SeasonTimeSystemTest, EndingTimeline) {
    // Day 12 is the second day of season 2, as 5 + 5 + 2, and the last day of the cycle.
    SaveCalendar(12, 2, 2, 0.1f, true, 12, 10);
    StartClock();
    int dayOver = 0;
    SeasonTimeSystem::DayOverEvent.AddStatic(this, [&] { ++dayOver; });
    ReportLines report;
    // Later times are measured from this moment; the runs below add up to the seconds named beside
    // them.
    double t0 = engine::Time::time;
    int dayEvents = 0;
    SeasonTimeSystem::OnDayChanged.AddStatic(this, [&](int, int) { ++dayEvents; });
    Clock()->SkipToNextDayMorning();  // the victory road after night 12
    EXPECT_EQ(Clock()->CurrentDay(), 12);
    EXPECT_EQ(dayEvents, 0);  // 12 -> 13 is the end of the cycle, not a new day
    EXPECT_EQ(dayOver, 1);
    EXPECT_EQ(report.Count("banner 有事发生？？？"), 1);
    EXPECT_FALSE(
        MyUIManager::Instance->transform()->Find("玩家状态/bg/战斗开始")->gameObject()->activeSelf());
    // The music object is found here although it is inactive, so a false value really means
    // silenced and not missing.
    EXPECT_FALSE(GameObject::Find("AudioManager")->transform()->Find("音乐")->gameObject()->activeSelf());
    EXPECT_FALSE(Clock()->IsRunning());

    Run(3.05f);
    EXPECT_NEAR(report.TimeOf("sound 铲车") - t0, 3.0, 0.05);
    GameObject* car = GameObject::Find("chache");
    ASSERT_NE(car, nullptr);
    EXPECT_NEAR(car->transform()->position().z, -5.8f, 0.01f);
    float startX = car->transform()->localPosition().x;
    // The start at about 61.9 is the base for the position expected later in the drive.
    EXPECT_NEAR(startX, 61.9f, 0.5f);
    Run(2.0f);  // 5 s: the cycle starts again, with its music heard
    EXPECT_EQ(Clock()->CurrentDay(), 1);
    EXPECT_TRUE(GameObject::Find("AudioManager")->transform()->Find("音乐")->gameObject()->activeSelf());
    EXPECT_EQ(Clock()->CurrentSeason(), 0);
    EXPECT_TRUE(Clock()->IsRunning());
    // The restarted cycle is saved at once, so a later load finds day 1 and not day 12.
    EXPECT_EQ(SaveFiles::Load("SeasonTime_CurrentDay", 0), 1);
    EXPECT_EQ(report.Count("day 1 春天"), 1);
    EXPECT_EQ(Label("季节/天数"), "1天/12天");
    GameObject* ending = MyUIManager::Instance->transform()->Find("最后结束")->gameObject();
    // 3.05 + 2 + 8.9 s make 13.95 s, just short of the ending panel's 14 s; the next 0.2 s pass
    // it.
    Run(8.9f);
    EXPECT_FALSE(ending->activeSelf());
    Run(0.2f);  // 14 s
    EXPECT_TRUE(ending->activeSelf());
    auto* sound = ending->GetComponent<engine::AudioSource>();
    // The panel appears in silence, and its sound follows five seconds later.
    EXPECT_FALSE(sound->isPlaying());
    Run(5.0f);  // 19 s
    EXPECT_TRUE(sound->enabled());
    EXPECT_TRUE(sound->isPlaying());
    // 16 s into its 20-s drive the bulldozer has made 80 % of its way to x = -80.
    EXPECT_NEAR(car->transform()->localPosition().x, 61.9f - 141.9f * 0.8f, 1.5f);
    // The drive starts at 3 s and lasts 20 s, so at about 23.25 s the object has been removed.
    Run(4.1f);  // 23 s: the bulldozer is gone
    EXPECT_EQ(GameObject::Find("chache"), nullptr);
    // The second pass through day 1 must not announce the end of the cycle again.
    EXPECT_EQ(dayOver, 1);
}

TEST_F(SeasonTimeSystemTest, EndingWithoutTheMusicChildIsLoggedAndGoesOn) {
    SaveCalendar(12, 2, 2, 0.1f, true, 12, 10);
    StartClock();
    // The child is removed after the clock has started, so the ending itself is what finds it
    // missing.
    engine::DestroyImmediate(GameObject::Find("AudioManager")->transform()->Find("音乐")->gameObject());
    engine::LogCapture log;
    ReportLines report;
    Clock()->SkipToNextDayMorning();
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "[时间系统] 未找到音乐对象: 音乐"));
    // Past 5 s the timeline must have played the sound and restarted the cycle, as it does with
    // the music present.
    Run(5.1f);
    EXPECT_EQ(report.Count("sound 铲车"), 1);
    EXPECT_EQ(Clock()->CurrentDay(), 1);
}

TEST_F(SeasonTimeSystemTest, TuningSettersKeepTheirFloors) {
    StartClock();
    Clock()->SetDaysPerSeason(0);
    EXPECT_EQ(Clock()->DaysPerSeason(), 1);
    Clock()->SetDayDuration(0.5f);
    EXPECT_FLOAT_EQ(Clock()->dayDurationInSeconds, 1.0f);
    // Index 7 names no season (LoadTable refuses a saved season 7), and the call must simply pass.
    Clock()->SetSeasonDuration(7, 3);
    Clock()->SetSeasonDuration(0, 0);
    EXPECT_FLOAT_EQ(Clock()->seasons[0].durationInMinutes, 0.1f);
    // The duration is set in minutes and read in seconds: the floor of 0.1 minutes gives 6 s.
    EXPECT_FLOAT_EQ(Clock()->CurrentSeasonDuration(), 6.0f);
    Clock()->SetLightTransitionDuration(0);
    EXPECT_FLOAT_EQ(Clock()->lightTransitionDuration, 0.1f);
}

TEST_F(SeasonTimeSystemTest, SeasonTimerRunsOutIntoTheNextSeason) {
    StartClock();
    Clock()->SetSeasonDuration(0, 0.1f);  // 6 s
    std::vector<std::pair<int, std::string>> seasons;
    SeasonTimeSystem::OnSeasonChanged.AddStatic(this, [&](int s, const std::string& n) {
        seasons.push_back({s, n});
    });
    Run(6.1f);
    EXPECT_EQ(seasons, (std::vector<std::pair<int, std::string>>{{1, "夏天"}}));
    // Running out the season timer changes the season but not the day number, unlike a new season
    // reached through NextDay.
    EXPECT_EQ(Clock()->CurrentDay(), 1);
    EXPECT_EQ(Label("季节/春天"), "夏天");
    EXPECT_LT(Clock()->DayTimer(), 0.2f);  // the day restarted with the season
}

TEST_F(SeasonTimeSystemTest, SecondClockRemovesItself) {
    StartClock();
    SeasonTimeSystem* first = Clock();
    GameObject* copy = GameObject::Create("copy");
    copy->AddComponent<SeasonTimeSystem>();
    Step(1, kDt);
    // The clock that came first stays the instance, and the copy takes its whole object with it.
    EXPECT_EQ(Clock(), first);
    EXPECT_EQ(GameObject::Find("copy"), nullptr);
    // The copy's removal must leave the first clock's entry in the state dump.
    EXPECT_EQ(engine::StateDump::Collect()["day"], 1);
}

TEST_F(SeasonTimeSystemTest, DumpFieldsFollowTheClock) {
    StartClock();
    // At 61 s it is night but the battle has not been handed over, so the timer still runs and
    // should read 61.
    Run(61);
    auto dump = engine::StateDump::Collect();
    EXPECT_EQ(dump["day"], 1);
    EXPECT_EQ(dump["season"], 0);
    EXPECT_EQ(dump["isDay"], false);
    EXPECT_NEAR(dump["dayTimer"].get<float>(), 61.0f, 0.1f);
}

TEST_F(SeasonTimeSystemTest, DeveloperKeyNStartsTheNextDay) {
    StartClock();
    GameObject::Create("dev")->AddComponent<TestManager>();
    engine::Input::PressKey("N");
    Step(1, kDt);
    EXPECT_EQ(Clock()->CurrentDay(), 2);
    Step(1, kDt);
    EXPECT_EQ(Clock()->CurrentDay(), 2);  // a key is down for one frame only
}

TEST_F(SeasonTimeSystemTest, ForcedNightIsRefusedWhileTheHomeIsDestroyed) {
    StartClock();
    auto* home = GameObject::Create("家树墩")->AddComponent<HomeItem>();
    // One frame passes before the health is set, so the component's start-up is over by then.
    Step(1, kDt);
    home->currentHealth = 0;
    ReportLines report;
    Clock()->ForceStartNightBattle();
    // The sound comes even when the request is refused, just as it does for a repeated request;
    // the message and the missing banner tell the refusal apart.
    EXPECT_EQ(report.Count("sound 战斗开始"), 1);
    EXPECT_EQ(report.Count("message 家园被毁！无法启动战斗！"), 1);
    EXPECT_EQ(report.Count(kNightBanner), 0);
    EXPECT_TRUE(Clock()->IsDay());
    EXPECT_FALSE(Clock()->PendingBattleStart());
}

TEST_F(SeasonTimeSystemTest, LeavingTheSceneByDaySavesAndComingBackRestores) {
    StartClock();
    Run(30);
    // Kept as a bare pointer for comparing identity after the scenes have changed.
    AudoManager* audio = AudoManager::Instance.Get();
    engine::SceneManager::RegisterScene("ClockTestElsewhere", [] {});
    // The new scene is empty, so the old clock goes away, and leaving by day is what writes the
    // save.
    engine::SceneManager::LoadScene("ClockTestElsewhere");
    EXPECT_FALSE(Clock());
    EXPECT_NEAR(SaveFiles::Load("SeasonTime_DayTimer", 0.0f), 30.0f, 0.1f);
    // The store is not reset in between, so the rebuilt clock loads what the old one saved on
    // leaving.
    StartClock();
    EXPECT_NEAR(Clock()->DayTimer(), 30.0f, 0.1f);
    EXPECT_EQ(AudoManager::Instance.Get(), audio);  // the first audio service is kept
    // The rebuilt scene brings an audio service of its own, which is gone after a frame; counting
    // earlier could still find two.
    Step(1, kDt);
    EXPECT_EQ(GameObject::FindObjectsOfType<AudoManager>().size(), 1u);
}
