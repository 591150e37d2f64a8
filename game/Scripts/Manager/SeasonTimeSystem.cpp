/*
 * Drives the calendar: each frame adds to a day timer whose first half is day and second half
 * night, and to a season timer. Start-up loads the saved calendar before isRunning and
 * isDataLoaded let Update count. Nightfall begins a light fade and marks a battle as pending; when
 * the fade completes, the battle starts and the clock stops until the battle-end event sets
 * isRunning again. NextDay moves the counters on, hands over to NewSeason at a season's end, and
 * to CycleEnd after the last day, which later resets to day 1. The calendar is written by day
 * only.
 */
#include "Manager/SeasonTimeSystem.h"

#include <array>
#include <nlohmann/json.hpp>

#include "Data/GlobalData.h"
#include "Events/GameEvents.h"
#include "Home/HomeItem.h"
#include "Manager/AudoManager.h"
#include "Manager/EnemySpawner.h"
#include "Manager/GameManager.h"
#include "Player/PlayerAttackState.h"
#include "Player/PlayerState.h"
#include "Player/SimpleActor.h"
#include "Tools/AutoSaveUtils.h"
#include "Tools/DelayUtils.h"
#include "UI/MyUIManager.h"
#include "UI/SliderAttackPanel.h"
#include "engine/log.h"
#include "engine/report.h"
#include "engine/save.h"
#include "engine/scene.h"
#include "engine/time.h"
#include "engine/tween.h"

using engine::GameObject;

namespace {
// One gift tied to the day it falls on: name is recorded in GlobalData and path is the template
// that gets instantiated.
struct FurnitureGrant {
    int day;
    const char* name;
    const char* path;
};
constexpr std::array<FurnitureGrant, 4> kFurnitureGrants{{
    {2, "chuang", "Prefabs/家具/chuang"},
    {3, "huolu", "Prefabs/家具/huolu"},
    {6, "taideng", "Prefabs/家具/taideng"},
    {8, "biao", "Prefabs/家具/biao"},
}};
constexpr const char* kStartBattleButton = "玩家状态/bg/战斗开始";
constexpr const char* kNightBanner = "夜晚马上降临，战斗准备开始！";
const engine::Vector3 kBulldozerStart{61.9f, 11.4f, -5.8f};
}  // namespace

void SeasonTimeSystem::ReportDay(const int& day, const int& season) {
    // The name stays empty when there is no instance or the season index is out of range, so day 4
    // would then be reported as "4 " with nothing after the blank.
    std::string name;
    if (Instance && season >= 0 && season < static_cast<int>(Instance->seasons.size()))
        name = Instance->seasons[static_cast<size_t>(season)].seasonName;
    engine::EventReport::Emit("day", std::to_string(day) + " " + name);
}

// ---- creation, start-up and loading ----

void SeasonTimeSystem::Awake() {
    if (Instance && Instance.Get() != this) {
        // Start, the save hooks and OnDestroy check this flag, because they can still be called on
        // a copy that is about to go.
        duplicate_ = true;
        engine::Destroy(gameObject());
        return;
    }
    Instance = this;
    playerAttackState = engine::FindObjectOfType<PlayerAttackState>();
    GameEvents::OnStartTheBattleEvent.Add(this, [this](StartStopBattle b) { OnStartTheBattle(b); });
    // A button assigned beforehand is kept; the HUD is searched just when none was set.
    if (!onClickStartBattle)
        if (GameObject* go = FindHud(kStartBattleButton))
            onClickStartBattle = go->GetComponent<engine::Button>();
    RegisterDump();
}

void SeasonTimeSystem::RegisterDump() {
    engine::StateDump::Register(this, "day", [this] { return nlohmann::json(currentDay); });
    engine::StateDump::Register(this, "season", [this] { return nlohmann::json(currentSeason); });
    engine::StateDump::Register(this, "isDay", [this] { return nlohmann::json(isDay); });
    engine::StateDump::Register(this, "dayTimer", [this] { return nlohmann::json(dayTimer); });
}

void SeasonTimeSystem::Start() {
    if (duplicate_) return;
    StartCoroutine(OpeningRoutine());
}

engine::Routine SeasonTimeSystem::OpeningRoutine() {
    co_await engine::WaitForEndOfFrame{};
    if (GameObject* go = FindHud("季节/春天")) seasonText = go->GetComponent<engine::Text>();
    if (GameObject* go = FindHud("季节/天数")) dayText = go->GetComponent<engine::Text>();
    if (GameObject* go = FindHud("季节/白天")) timeStateText = go->GetComponent<engine::Text>();
    // The calendar waits for the auto-save set to be restored.
    for (;;) {
        // The result is taken before the wait, so one more frame passes after the manager is first
        // seen.
        bool found = AutoSaveUtils::ManagerExists();
        co_await engine::NextFrame();
        if (found) break;
    }
    // The calendar must be in place before Initialise, which derives the season length and the
    // sunlight from currentSeason.
    co_await LoadRoutine();
    Initialise();
    co_await engine::NextFrame();
    // Update does nothing until both flags are set, so the clock cannot advance from default
    // values while the load is still under way.
    isRunning = true;
    isDataLoaded = true;
    co_await engine::NextFrame();
    UpdateDayUI();
    UpdateSeasonUI();
    UpdateTimeStateUI();
    SetStartButtonInteractable(true);
}

engine::Routine SeasonTimeSystem::LoadRoutine() {
    co_await engine::WaitForEndOfFrame{};
    LoadCalendar();
    co_await engine::NextFrame();
}

namespace {
// Reads one key into `out` when it is present; false when it is present but unreadable.
template <class T>
bool ReadKey(const char* key, T& out) {
    // A missing key counts as success and leaves the caller's default in place, so a save that
    // holds some of the keys still loads. A save with nothing but day 5 gives day 5, first day of
    // season 0.
    if (!engine::SaveFiles::KeyExists(key)) return true;
    return engine::SaveFiles::LoadInto(key, out);
}
}  // namespace

void SeasonTimeSystem::LoadCalendar() {
    // The day key stands for the whole calendar: without it this is a fresh game, and the fields
    // keep their initial values.
    if (!engine::SaveFiles::KeyExists(SAVE_KEY_CURRENT_DAY)) return;
    // Everything is read into locals and checked before a field is touched, so a bad value cannot
    // leave half of one calendar mixed with half of another. The negated comparisons further down
    // also reject NaN, which a plain "less than zero" test would let through.
    int day = 1, inSeason = 1, season = 0;
    float progress = 0.0f, timer = 0.0f, sTimer = 0.0f;
    bool day_ = true;
    std::string error;
    if (!ReadKey(SAVE_KEY_CURRENT_DAY, day) || !ReadKey(SAVE_KEY_DAY_IN_SEASON, inSeason) ||
        !ReadKey(SAVE_KEY_CURRENT_SEASON, season) || !ReadKey(SAVE_KEY_CURRENT_DAY_PROGRESS, progress) ||
        !ReadKey(SAVE_KEY_IS_DAY, day_) || !ReadKey(SAVE_KEY_DAY_TIMER, timer) ||
        !ReadKey(SAVE_KEY_SEASON_TIMER, sTimer))
        error = "存档数据类型错误";
    // A calendar that no running clock could have written is treated like an unreadable one.
    else if (season < 0 || season >= static_cast<int>(seasons.size()))
        error = "季节超出范围 " + std::to_string(season);
    else if (day < 1 || day > 12)
        error = "天数超出范围 " + std::to_string(day);
    else if (inSeason < 1 || inSeason > std::max(daysPerSeason, 1))
        error = "季节内天数超出范围 " + std::to_string(inSeason);
    else if (!(progress >= 0.0f) || !(timer >= 0.0f) || !(sTimer >= 0.0f))
        error = "计时为负";
    if (!error.empty()) {
        engine::Log::Error("[时间系统] ❌ 加载失败: " + error + "，使用默认值");
        UseDefaultCalendar();
        return;
    }
    currentDay = day;
    dayInSeason = inSeason;
    currentSeason = season;
    currentDayProgress = progress;
    isDay = day_;
    dayTimer = timer;
    seasonTimer = sTimer;
    if (!isDay) {
        // A calendar saved at night starts again at that day's morning.
        dayTimer = 0.0f;
        isDay = true;
        currentDayProgress = 0.0f;
    }
}

void SeasonTimeSystem::UseDefaultCalendar() {
    currentSeason = 0;
    currentDayProgress = 0.0f;
    isDay = true;
    currentDay = 1;
    dayInSeason = 1;
    dayTimer = 0.0f;
    seasonTimer = 0.0f;
}

void SeasonTimeSystem::Initialise() {
    // A light assigned beforehand is kept. The sun is then set without a fade, and to day, because
    // LoadCalendar turns a night save into a morning.
    if (!sunLight) sunLight = engine::FindObjectOfType<engine::Light>();
    RecomputeSeasonDuration();
    SetSunToSeason(true);
    UpdateSeasonUI();
    UpdateDayUI();
    UpdateTimeStateUI();
}

void SeasonTimeSystem::OnStartTheBattle(StartStopBattle battle) {
    // The battle's end is the one value acted on here; it lets Update run again after
    // StartNightBattle stopped it.
    if (battle == StartStopBattle::结束战斗) isRunning = true;
}

// ---- the per-frame step ----

void SeasonTimeSystem::Update() {
    if (!isDataLoaded || !isRunning) return;
    UpdateTime();
    UpdateLightTransition();
}

void SeasonTimeSystem::UpdateTime() {
    float dt = engine::Time::deltaTime;
    dayTimer += dt;
    currentDayProgress = dayTimer / dayDurationInSeconds;
    // Night begins exactly at one half. With a day of 600 seconds, 299 gives about 0.498 and is
    // still day, while 300 gives 0.5 and is night.
    bool nowDay = currentDayProgress < 0.5f;
    // Runs on the frame of a change, not on every frame. After NextDay has zeroed dayTimer, the
    // next frame computes a progress near 0 and comes through here again to turn night into day.
    if (nowDay != isDay) {
        isDay = nowDay;
        // The fade is started before Nightfall marks the battle as pending, because the end of
        // that fade is what launches the battle.
        StartLightTransition(isDay);
        OnDayNightChanged.Invoke(isDay);
        UpdateTimeStateUI();
        OnNightDayChanged.Invoke(isDay, currentDay);
        if (!isDay) Nightfall(true);
    }
    if (dayTimer >= dayDurationInSeconds) NextDay();
    // A season can end in two ways: by this timer, or by NextDay counting past daysPerSeason.
    // NewSeason resets both counters, so whichever comes first restarts the other.
    seasonTimer += dt;
    if (seasonTimer >= currentSeasonDuration) NewSeason();
}

// ---- days and seasons ----

void SeasonTimeSystem::NextDay() {
    SetStartButtonInteractable(true);
    if (GameManager* gm = GameManager::Instance.Get()) StartCoroutine(gm->StartAddDragonHeath());
    ++currentDay;
    ++dayInSeason;
    dayTimer = 0.0f;
    // The counter has already been raised, so with a 12-day cycle the end of day 12 makes it 13.
    // It is put back to 12, which keeps the display within range until CycleReset.
    if (currentDay > maxDaysPerCycle) {
        currentDay = 12;
        CycleEnd();
        return;
    }
    // With three days per season, the fourth morning raises dayInSeason to 4 and opens the next
    // season, where it becomes 1 again. NewSeason raises OnDayChanged itself, so listeners still
    // hear of the day.
    if (dayInSeason > daysPerSeason) {
        NewSeason();
        return;
    }
    if (GameManager* gm = GameManager::Instance.Get(); gm && gm->sliderAttackPanel)
        gm->sliderAttackPanel->SetOnMusicNightDayChanged(StartStopBattle::结束战斗);
    OnDayChanged.Invoke(currentDay, currentSeason);
    GrantFurniture(currentDay);
    UpdateDayUI();
    if (AudoManager* audio = AudoManager::Instance.Get()) audio->PlaySoundEffect("第二天短声音");
    SaveSeasonTimeData();
}

void SeasonTimeSystem::GrantFurniture(int day) {
    // Goes through the whole table instead of stopping at the first match, so several gifts can
    // share a day. A day without a row grants nothing.
    for (const auto& g : kFurnitureGrants) {
        if (g.day != day) continue;
        std::string name = g.name, path = g.path;
        // Static work: the grant stands even if the day changes again meanwhile.
        DelayUtils::DelayStatic(5.0f, [name, path] {
            GlobalData::AddFurniture(name);
            if (const engine::Template* t = engine::Resources::Load(path))
                engine::Instantiate(*t);
            else
                engine::Log::Warning("[时间系统] 未找到家具模板: " + path);
        });
    }
}

void SeasonTimeSystem::NewSeason() {
    seasonTimer = 0.0f;
    dayInSeason = 1;
    // Wraps after the fourth season, so index 3 is followed by 0. The season length is recomputed
    // after this step because it is looked up by the new index.
    currentSeason = (currentSeason + 1) % 4;
    RecomputeSeasonDuration();
    OnSeasonChanged.Invoke(currentSeason, CurrentSeasonName());
    UpdateSeasonUI();
    UpdateDayUI();
    // A season that ends by its timer also starts its day over from the beginning, without raising
    // currentDay.
    dayTimer = 0.0f;
    OnDayChanged.Invoke(currentDay, currentSeason);
    if (sunLight) {
        SetSunToSeason(isDay);
        // A fade in progress still aims at the old season's colours, so it is started again with
        // the new season's targets.
        if (isTransitioning) StartLightTransition(isDay);
    }
}

void SeasonTimeSystem::SkipToNextDayMorning() {
    // The order matters: NextDay moves the counters first, then Morning turns the clock to day and
    // announces the day number that NextDay left.
    NextDay();
    Morning();
}

void SeasonTimeSystem::ResetToCurrentDayMorning() {
    Morning();
    // The replayed morning offers the start-battle button like any new day does, also when the
    // nightfall that greyed it came after the defeat had begun.
    SetStartButtonInteractable(true);
    // No day-changed raise here, but the player does see this day's morning again.
    ReportDay(currentDay, currentSeason);
}

void SeasonTimeSystem::Morning() {
    dayTimer = 0.0f;
    currentDayProgress = 0.0f;
    isDay = true;
    // A battle still pending from last night's fall must not start on the new morning.
    pendingBattleStart = false;
    isTransitioning = false;
    if (sunLight && CurrentSeasonSettings()) SetSunToSeason(true);
    OnDayNightChanged.Invoke(true);
    OnNightDayChanged.Invoke(true, currentDay);
    UpdateTimeStateUI();
    // Saved as it begins: the new day's save in NextDay ran while it was still night and wrote
    // nothing, so a won night would otherwise be lost to a crash before the next save by day.
    SaveSeasonTimeData();
}

// ---- tuning ----

void SeasonTimeSystem::SetDaysPerSeason(int days) {
    // At least 1, which matches the lower bound LoadCalendar uses when it checks the saved day
    // within the season.
    daysPerSeason = std::max(1, days);
}
void SeasonTimeSystem::SetDayDuration(float seconds) {
    // UpdateTime divides by this value, so it is kept at one second or more.
    dayDurationInSeconds = std::max(1.0f, seconds);
}
void SeasonTimeSystem::SetSeasonDuration(int seasonIndex, float minutes) {
    if (seasonIndex < 0 || seasonIndex >= static_cast<int>(seasons.size())) return;
    seasons[static_cast<size_t>(seasonIndex)].durationInMinutes = std::max(0.1f, minutes);
    // currentSeasonDuration is a cached copy in seconds, so editing the running season has to
    // refresh it. Other seasons are picked up when NewSeason reaches them.
    if (seasonIndex == currentSeason) RecomputeSeasonDuration();
}
void SeasonTimeSystem::SetLightTransitionDuration(float seconds) {
    // Kept above zero because UpdateLightTransition divides by it.
    lightTransitionDuration = std::max(0.1f, seconds);
}

void SeasonTimeSystem::ResetTimeSystem() {
    // Puts the counters, sun and display back to the first morning without raising day or season
    // events and without saving; CycleReset is the variant that does both.
    UseDefaultCalendar();
    isTransitioning = false;
    RecomputeSeasonDuration();
    SetSunToSeason(true);
    RefreshAllUI();
}

// ---- saving ----

void SeasonTimeSystem::SaveSeasonTimeData() {
    // Nothing is written at night, so the last daytime calendar stays in the file. Callers that
    // want a save must set isDay first, as Morning and CycleReset do.
    if (!isDay) return;
    // One atomic write: a failure leaves the previous calendar whole rather than half replaced.
    bool ok = engine::SaveFiles::SaveMany(engine::SaveFiles::MainFile(), [this](engine::SaveFiles::Batch& b) {
        b.Save(SAVE_KEY_CURRENT_DAY, currentDay);
        b.Save(SAVE_KEY_DAY_IN_SEASON, dayInSeason);
        b.Save(SAVE_KEY_CURRENT_SEASON, currentSeason);
        b.Save(SAVE_KEY_CURRENT_DAY_PROGRESS, currentDayProgress);
        b.Save(SAVE_KEY_IS_DAY, isDay);
        b.Save(SAVE_KEY_DAY_TIMER, dayTimer);
        b.Save(SAVE_KEY_SEASON_TIMER, seasonTimer);
    });
    // A failure that goes on is logged by the save files once a minute; this line goes with it.
    if (!ok && engine::SaveFiles::LastFailureLogged())
        engine::Log::Error("[时间系统] ❌ 保存失败: 存档文件写入失败");
}

void SeasonTimeSystem::OnApplicationPause(bool paused) {
    // A duplicate holds a calendar of its own that was never loaded, and saving it would overwrite
    // the real one.
    if (paused && !duplicate_) SaveSeasonTimeData();
}

void SeasonTimeSystem::OnApplicationQuit() {
    if (!duplicate_) SaveSeasonTimeData();
}

void SeasonTimeSystem::OnDestroy() {
    // A duplicate never subscribed to the battle event and must not write its calendar, so it
    // skips the whole teardown.
    if (duplicate_) return;
    GameEvents::OnStartTheBattleEvent.Remove(this);
    isRunning = false;
    if (startTheBattleCoroutine) StopCoroutine(startTheBattleCoroutine);
    engine::Routines::StopAllOnObject(gameObject());
    SaveSeasonTimeData();
}

// ---- the sun ----

const SeasonSettings* SeasonTimeSystem::CurrentSeasonSettings() const {
    // Null when the index has no entry in seasons, so callers have to check. The pointer leads
    // into the vector and should not be kept across a change to it.
    if (currentSeason < 0 || currentSeason >= static_cast<int>(seasons.size())) return nullptr;
    return &seasons[static_cast<size_t>(currentSeason)];
}

std::string SeasonTimeSystem::CurrentSeasonName() const {
    const SeasonSettings* s = CurrentSeasonSettings();
    return s ? s->seasonName : std::string();
}

void SeasonTimeSystem::RecomputeSeasonDuration() {
    const SeasonSettings* s = CurrentSeasonSettings();
    // Must be called again whenever currentSeason or that season's length changes. Two minutes
    // become 120 seconds; a missing season gives 0.
    currentSeasonDuration = s ? s->durationInMinutes * 60.0f : 0.0f;
}

void SeasonTimeSystem::SetSunToSeason(bool day) {
    const SeasonSettings* s = CurrentSeasonSettings();
    if (!sunLight || !s) return;
    // Applied at once, without a fade: used at loading, resets, new mornings and season changes,
    // whereas StartLightTransition handles gradual changes.
    sunLight->SetIntensity(day ? s->dayIntensity : s->nightIntensity);
    sunLight->SetColor(day ? s->dayLightColor : s->nightLightColor);
}

void SeasonTimeSystem::StartLightTransition(bool towardsDay) {
    const SeasonSettings* s = CurrentSeasonSettings();
    if (!sunLight || !s) return;
    // The fade starts from what the light shows right now, not from the season's nominal value, so
    // one begun in the middle of another continues without a jump.
    startIntensity = sunLight->intensity();
    startColor = sunLight->color();
    targetIntensity = towardsDay ? s->dayIntensity : s->nightIntensity;
    targetColor = towardsDay ? s->dayLightColor : s->nightLightColor;
    transitionTimer = 0.0f;
    isTransitioning = true;
}

void SeasonTimeSystem::UpdateLightTransition() {
    if (!isTransitioning || !sunLight) return;
    transitionTimer += engine::Time::deltaTime;
    float t = transitionTimer / lightTransitionDuration;
    if (t >= 1.0f) {
        // Cleared before the battle starts, so the fade counts as finished for whatever that call
        // sets off.
        isTransitioning = false;
        if (pendingBattleStart) StartNightBattle();
        // Pinned to 1 so the last step lands exactly on the target, however far the final frame
        // overshot.
        t = 1.0f;
    }
    // Tested again because starting the battle runs code outside this class, after which the light
    // may be gone.
    if (!sunLight) return;
    // Linear between start and target: from 1.2 down to 0, a quarter of the way through gives 0.9.
    sunLight->SetIntensity(engine::Mathf::Lerp(startIntensity, targetIntensity, t));
    sunLight->SetColor(engine::Color::Lerp(startColor, targetColor, t));
}

// ---- nightfall and the battle ----

void SeasonTimeSystem::Nightfall(bool withSound) {
    if (MyUIManager* ui = MyUIManager::Instance.Get()) ui->ShowTextMessage(kNightBanner, 5.0f);
    // This only places the request; UpdateLightTransition carries it out when the fade to night is
    // complete. The day is stored with it so that the battle is started for the night that was
    // announced.
    pendingBattleStart = true;
    pendingBattleDay = currentDay;
    if (playerAttackState) playerAttackState->SetLabaActive(true);
    if (withSound) GameEvents::OnPlayerEffectEvent.Invoke("战斗开始");
    SetStartButtonInteractable(false);
}

void SeasonTimeSystem::StartNightBattle() {
    // Stops both timers during the battle. OnStartTheBattle sets the flag again when the battle
    // ends.
    isRunning = false;
    // An earlier battle routine is stopped and its handle cleared first, so two cannot run side by
    // side and no stale handle remains if there is no manager.
    if (startTheBattleCoroutine) StopCoroutine(startTheBattleCoroutine);
    startTheBattleCoroutine = {};
    GameManager* gm = GameManager::Instance.Get();
    if (!gm) {
        engine::Log::Warning("[时间系统] 未找到战斗管理器，无法开始战斗");
    } else {
        startTheBattleCoroutine = StartCoroutine(gm->StartTheBattle(pendingBattleDay));
        // Looked up afresh instead of reusing gm, since starting the battle runs the manager's own
        // code, and the manager or its panel may have changed by then.
        if (GameManager* again = GameManager::Instance.Get(); again && again->sliderAttackPanel) {
            again->sliderAttackPanel->SetEnabled(true);
            again->sliderAttackPanel->SetOnMusicNightDayChanged(StartStopBattle::开始战斗);
        }
    }
    pendingBattleStart = false;
}

void SeasonTimeSystem::ForceStartNightBattle() {
    // The sound is raised here, ahead of the checks, which is why Nightfall is called below with
    // false; passing true would play it twice.
    GameEvents::OnPlayerEffectEvent.Invoke("战斗开始");
    if (HomeItem* home = HomeItem::Instance.Get(); home && home->OnDeath()) {
        GameEvents::OnShowMessageEvent.Invoke("家园被毁！无法启动战斗！");
        return;
    }
    // At night, or with a battle already pending, a second request stops here instead of
    // restarting the fade.
    if (!isDay || pendingBattleStart) return;
    // Timer and progress are moved to the exact midpoint along with isDay. With a 600-second day
    // the timer becomes 300, so the next UpdateTime also computes night and sees no change; an
    // earlier timer value would turn it back to day.
    currentDayProgress = 0.5f;
    isDay = false;
    dayTimer = dayDurationInSeconds * 0.5f;
    StartLightTransition(false);
    OnDayNightChanged.Invoke(false);
    UpdateTimeStateUI();
    OnNightDayChanged.Invoke(false, currentDay);
    Nightfall(false);
}

void SeasonTimeSystem::ForceToggleDayNight() {
    isDay = !isDay;
    StartLightTransition(isDay);
    OnDayNightChanged.Invoke(isDay);
    UpdateTimeStateUI();
}

// ---- the end of the cycle ----

void SeasonTimeSystem::CycleEnd() {
    isRunning = false;
    if (EnemySpawner* spawner = EnemySpawner::Instance.Get()) spawner->StopSpawning();
    EndingSequence();
    DelayUtils::Delay(
        5.0f, [this] { CycleReset(); }, this);
    if (EnemySpawner* spawner = engine::FindObjectOfType<EnemySpawner>()) spawner->StopEnemySpawner();
}

void SeasonTimeSystem::EndingSequence() {
    // Hidden altogether, not just greyed out, so no battle can be started from the button during
    // the ending.
    if (GameObject* button = FindHud(kStartBattleButton)) button->SetActive(false);
    isRunning = false;
    GameObject* player =
        SimpleActor::Instance ? SimpleActor::Instance->gameObject() : GameObject::FindWithTag("Player");
    if (PlayerState* state = player ? player->GetComponent<PlayerState>() : nullptr)
        state->StopAll();
    else
        engine::Log::Warning("[时间系统] 未找到玩家状态组件");
    if (MyUIManager* ui = MyUIManager::Instance.Get()) ui->ShowTextMessage("有事发生？？？", 10.0f);
    DayOverEvent.Invoke();
    SetMusicHeard(false);
    if (AudoManager* audio = AudoManager::Instance.Get()) audio->StopLoopingSoundEffect();
    // The three delays all count from this moment, not from one another: the vehicle comes after 3
    // seconds, the closing panel after 14, and the panel's audio after 19, five seconds behind the
    // panel.
    DelayUtils::Delay(
        3.0f, [this] { SpawnBulldozer(); }, this);
    DelayUtils::Delay(
        14.0f,
        [this] {
            if (GameObject* panel = FindHud("最后结束")) panel->SetActive(true);
        },
        this);
    DelayUtils::Delay(
        19.0f,
        [this] {
            GameObject* panel = FindHud("最后结束");
            if (auto* source = panel ? panel->GetComponent<engine::AudioSource>() : nullptr)
                source->SetEnabled(true);
        },
        this);
}

void SeasonTimeSystem::SpawnBulldozer() {
    if (AudoManager* audio = AudoManager::Instance.Get()) audio->PlaySoundEffect("铲车");
    const engine::Template* t = engine::Resources::Load("Prefabs/铲车/chache");
    if (!t) {
        engine::Log::Warning("[时间系统] 未找到铲车模板: Prefabs/铲车/chache");
        return;
    }
    GameObject* car = engine::Instantiate(*t, kBulldozerStart, engine::Quaternion::identity());
    if (!car) return;
    // The drive takes 20 seconds, in which the object may be destroyed by something else, so the
    // completion callback holds a reference it can test instead of a raw pointer.
    engine::Ref<GameObject> carRef = car;
    // From x = 61.9 to -80 is 141.9 units in 20 seconds, a steady speed of about 7 units per
    // second because of the linear ease.
    engine::DOLocalMoveX(car->transform(), -80.0f, 20.0f).SetEase(engine::Ease::Linear).OnComplete([carRef] {
        if (carRef) engine::Destroy(carRef.Get());
    });
}

void SeasonTimeSystem::CycleReset() {
    currentSeason = 0;
    currentDayProgress = 0.0f;
    dayTimer = 0.0f;
    seasonTimer = 0.0f;
    // Has to be set before SaveSeasonTimeData below, which refuses to write at night; the ending
    // is normally reached while it is still night.
    isDay = true;
    currentDay = 1;
    dayInSeason = 1;
    isTransitioning = false;
    pendingBattleStart = false;
    RecomputeSeasonDuration();
    SetSunToSeason(true);
    RefreshAllUI();
    SaveSeasonTimeData();
    // Raised after the fields are reset and saved, so a listener that reads the calendar already
    // finds day 1 of season 0.
    OnDayChanged.Invoke(1, 0);
    OnSeasonChanged.Invoke(0, seasons.empty() ? std::string() : seasons[0].seasonName);
    isRunning = true;
    // The ending silenced the music; the new cycle's first day has its day music again.
    SetMusicHeard(true);
    if (GameManager* gm = GameManager::Instance.Get()) gm->PlayMusicInOrder();
}

// The music is heard while the audio service's child "音乐", which holds the music source, is on.
void SeasonTimeSystem::SetMusicHeard(bool heard) {
    AudoManager* audio = AudoManager::Instance.Get();
    // Without an audio service there is nothing to switch, so this returns quietly; a service that
    // lacks the music child is logged.
    if (!audio) return;
    if (engine::Transform* music = audio->transform()->Find("音乐"))
        music->gameObject()->SetActive(heard);
    else
        engine::Log::Warning("[时间系统] 未找到音乐对象: 音乐");
}

// ---- the HUD ----

GameObject* SeasonTimeSystem::FindHud(const std::string& path) const {
    MyUIManager* ui = MyUIManager::Instance.Get();
    // A missing UI is logged with the path that was wanted and gives null, so each caller tests
    // the result before using it.
    if (!ui) {
        engine::Log::Warning("[时间系统] 未找到界面根对象: " + path);
        return nullptr;
    }
    return ui->FindChild(path);
}

void SeasonTimeSystem::SetStartButtonInteractable(bool value) {
    // The button is optional: if neither the scene nor the HUD search in Awake supplied one, calls
    // have no effect.
    if (onClickStartBattle) onClickStartBattle->SetInteractable(value);
}

void SeasonTimeSystem::RefreshAllUI() {
    UpdateSeasonUI();
    UpdateDayUI();
    UpdateTimeStateUI();
}

void SeasonTimeSystem::UpdateSeasonUI() {
    if (seasonText) seasonText->SetText(CurrentSeasonName());
}

void SeasonTimeSystem::UpdateDayUI() {
    // The total of 12 is fixed text and does not follow maxDaysPerCycle, so changing the cycle
    // length means changing this line too.
    if (dayText) dayText->SetText(std::to_string(currentDay) + "天/12天");
}

void SeasonTimeSystem::UpdateTimeStateUI() {
    if (timeStateText) timeStateText->SetText(isDay ? "白天" : "夜晚");
}
