/*
 * Static members hold what the process shares, namely the current instance and the five delegates,
 * while the calendar, the timers and the light change live in each component. The engine drives
 * the clock through the overridden callbacks, and other code steers it through the public methods.
 * Results travel outwards through the delegates: UpLevelAddPropertyManager, for example, listens
 * to OnDayChanged in order to give its upgrade, and TestManager calls NextDay directly.
 */
#pragma once
// The day and season clock of scene "Main": 120-s days (night from half way), a 12-day cycle, four
// seasons, the sun's change between day and night, the hand-off to the night battle, and the end of
// the cycle. It saves its calendar while it is day and restores it when the scene starts.
#include <string>
#include <vector>

#include "Events/Delegate.h"
#include "Events/StartStopBattle.h"
#include "Manager/SeasonSettings.h"
#include "engine/object.h"
#include "engine/ref.h"
#include "engine/render.h"
#include "engine/routine.h"
#include "engine/ui.h"

// A forward declaration is enough here because the class only keeps a Ref to it; code that uses
// the object itself needs the full type.
class PlayerAttackState;

class SeasonTimeSystem : public engine::Component {
  public:
    // Can be empty, so callers test it before use, as TestManager does.
    static inline engine::Ref<SeasonTimeSystem> Instance;
    // Static because OnDayChanged is initialised with it before any component exists; its
    // parameters also give the order of that delegate's two ints, day first and then season.
    static void ReportDay(const int& day, const int& season);
    // The delegates are static and outlive the component and its scene, so a listener that
    // captures an object must remove itself before that object dies.
    static inline Delegate<> DayOverEvent;
    static inline Delegate<int, std::string> OnSeasonChanged;
    static inline Delegate<int, int> OnDayChanged{&ReportDay};
    static inline Delegate<bool> OnDayNightChanged;
    static inline Delegate<bool, int> OnNightDayChanged;
    // Instance is left alone. A delegate added above needs its own Clear here, or its listeners
    // survive the reset.
    static void ResetStatics() {  // no listeners: a fresh process
        DayOverEvent.Clear();
        OnSeasonChanged.Clear();
        OnDayChanged.Clear();
        OnDayNightChanged.Clear();
        OnNightDayChanged.Clear();
    }

    // These strings identify the stored values: after a rename, what was saved under the old
    // string is no longer found.
    static constexpr const char* SAVE_KEY_CURRENT_DAY = "SeasonTime_CurrentDay";
    static constexpr const char* SAVE_KEY_DAY_IN_SEASON = "SeasonTime_DayInSeason";
    static constexpr const char* SAVE_KEY_CURRENT_SEASON = "SeasonTime_CurrentSeason";
    static constexpr const char* SAVE_KEY_CURRENT_DAY_PROGRESS = "SeasonTime_CurrentDayProgress";
    static constexpr const char* SAVE_KEY_IS_DAY = "SeasonTime_IsDay";
    static constexpr const char* SAVE_KEY_DAY_TIMER = "SeasonTime_DayTimer";
    static constexpr const char* SAVE_KEY_SEASON_TIMER = "SeasonTime_SeasonTimer";

    // Scene values.
    engine::Ref<engine::Text> seasonText;
    engine::Ref<engine::Text> dayText;
    engine::Ref<engine::Text> timeStateText;
    int daysPerSeason = 5;
    // In seconds; at 120 the half-way point, where night begins, falls at 60.
    float dayDurationInSeconds = 120.0f;
    int maxDaysPerCycle = 12;
    std::vector<SeasonSettings> seasons{{"春天", 20}, {"夏天", 15}, {"秋天", 18}, {"冬天", 22}};
    engine::Ref<engine::Light> sunLight;
    // The pending battle waits for the light change to end, so a longer transition also delays the
    // battle and widens the time in which CancelPendingBattle has an effect.
    float lightTransitionDuration = 2.0f;
    // Days count from 1 but currentSeason counts from 0. Writing these public fields directly
    // raises no delegate, so listeners would not hear of the change.
    int currentDay = 1;
    int dayInSeason = 1;
    int currentSeason = 0;
    float currentDayProgress = 0.0f;
    bool isDay = true;
    engine::Ref<engine::Button> onClickStartBattle;

    // Read-only calendar.
    int CurrentDay() const { return currentDay; }
    int DayInSeason() const { return dayInSeason; }
    int CurrentSeason() const { return currentSeason; }
    std::string CurrentSeasonName() const;
    float DayProgress() const { return currentDayProgress; }
    bool IsDay() const { return isDay; }
    int DaysPerSeason() const { return daysPerSeason; }
    // The clock's own state, for the HUD, the dump and tests.
    bool IsRunning() const { return isRunning; }
    bool IsDataLoaded() const { return isDataLoaded; }
    float DayTimer() const { return dayTimer; }
    float SeasonTimer() const { return seasonTimer; }
    float CurrentSeasonDuration() const { return currentSeasonDuration; }
    bool IsTransitioning() const { return isTransitioning; }
    bool PendingBattleStart() const { return pendingBattleStart; }
    int PendingBattleDay() const { return pendingBattleDay; }

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;
    void OnApplicationPause(bool paused) override;
    void OnApplicationQuit() override;

    void NextDay();
    // Exactly NextDay under another name; SkipToNextDayMorning is a separate operation.
    void SkipToNextDay() { NextDay(); }
    void SkipToNextDayMorning();
    void ResetToCurrentDayMorning();
    // A home lost between nightfall and the battle's start: the battle pending for the night is not
    // started when the light change ends.
    void CancelPendingBattle() { pendingBattleStart = false; }
    void SkipToNextSeason() { NewSeason(); }
    // Start and Resume do the same thing, as do Stop and Pause: they flip only isRunning. The
    // timers and the calendar keep their values, so a resumed clock goes on from where it stood.
    void StartTimeSystem() { isRunning = true; }
    void ResumeTimeSystem() { isRunning = true; }
    void StopTimeSystem() { isRunning = false; }
    void PauseTimeSystem() { isRunning = false; }
    void SetDaysPerSeason(int days);
    void SetDayDuration(float seconds);
    void SetSeasonDuration(int seasonIndex, float minutes);
    void SetLightTransitionDuration(float seconds);
    void ResetTimeSystem();
    void RefreshAllUI();
    void SaveSeasonTimeData();
    void ForceStartNightBattle();
    void ForceToggleDayNight();

  private:
    engine::Routine OpeningRoutine();
    engine::Routine LoadRoutine();
    void LoadCalendar();
    void UseDefaultCalendar();
    void Initialise();
    void OnStartTheBattle(StartStopBattle battle);
    void UpdateTime();
    void NewSeason();
    void Morning();
    void GrantFurniture(int day);
    void SetMusicHeard(bool heard);
    const SeasonSettings* CurrentSeasonSettings() const;
    void RecomputeSeasonDuration();
    void SetSunToSeason(bool day);
    void StartLightTransition(bool towardsDay);
    void UpdateLightTransition();
    void Nightfall(bool withSound);
    void StartNightBattle();
    void CycleEnd();
    void EndingSequence();
    void SpawnBulldozer();
    void CycleReset();
    void SetStartButtonInteractable(bool value);
    engine::GameObject* FindHud(const std::string& path) const;
    void UpdateSeasonUI();
    void UpdateDayUI();
    void UpdateTimeStateUI();
    void RegisterDump();

    bool duplicate_ = false;
    // Starts false, so a new component counts as stopped until something sets it.
    bool isRunning = false;
    bool isDataLoaded = false;
    float dayTimer = 0.0f;
    float seasonTimer = 0.0f;
    float currentSeasonDuration = 0.0f;
    bool isTransitioning = false;
    float transitionTimer = 0.0f;
    float startIntensity = 0.0f;
    float targetIntensity = 0.0f;
    engine::Color startColor{1, 1, 1, 1};
    engine::Color targetColor{1, 1, 1, 1};
    // CancelPendingBattle clears this flag but not pendingBattleDay, so the day means something
    // only while the flag is true.
    bool pendingBattleStart = false;
    int pendingBattleDay = 0;
    engine::RoutineHandle startTheBattleCoroutine;
    engine::Ref<PlayerAttackState> playerAttackState;
};
