/*
 * Steers a night's battle from its start to victory or defeat, and looks after the day music, the
 * morning heal and the saves around it. StartTheBattle gathers the targets and has EnemySpawner
 * send the wave; kills then come in through RemoveFromEnemyBattleList, and the last one starts
 * StopAllEnemyBattleAsync as a victory. GameOver is the losing path and runs the same ending
 * without moving the day on. isBattleActive ties these together: it refuses a second start or end
 * and holds the playlist back. Most of the battle routines keep a Ref to the manager and check it
 * after a wait, since the object may be destroyed in between.
 */
#include "Manager/GameManager.h"

#include <fmt/format.h>

#include <algorithm>

#include "Data/DataBase.h"
#include "Events/GameEvents.h"
#include "Home/HomeItem.h"
#include "Items/Dragon.h"
#include "Items/Enemy.h"
#include "Items/Item.h"
#include "Manager/AudoManager.h"
#include "Manager/EnemySpawner.h"
#include "Manager/SceneTransitionManager.h"
#include "Manager/SeasonTimeSystem.h"
#include "Manager/TeachingManager.h"
#include "Player/PlayerState.h"
#include "Player/SimpleActor.h"
#include "ScriptableObject/GameAssets.h"
#include "Tools/AutoSaveUtils.h"
#include "UI/MyUIManager.h"
#include "UI/SliderAttackPanel.h"
#include "engine/animation.h"
#include "engine/log.h"
#include "engine/loop.h"
#include "engine/prefs.h"
#include "engine/random.h"
#include "engine/time.h"
#include "engine/ui.h"

using namespace engine;

namespace {
constexpr const char* kNoClock = "[GameManager] SeasonTimeSystem.Instance 未找到!";
constexpr int kBatchSize = 10;  // enemies returned per frame by the batched clearing
}  // namespace

// A null `go` would match an entry whose object no longer resolves, so the callers test for null
// first.
bool GameManager::Contains(const std::vector<Ref<GameObject>>& list, const GameObject* go) {
    return std::any_of(list.begin(), list.end(), [go](const Ref<GameObject>& r) { return r.Get() == go; });
}

void GameManager::Awake() {
    Instance = this;
    // The lookup by name is only a fallback for a scene that did not set the bar; it may still end
    // up null.
    if (!sliderAttackPanel)
        if (GameObject* bar = GameObject::Find(SliderAttackPanel::kObjectName))
            sliderAttackPanel = bar->GetComponent<SliderAttackPanel>();
}

void GameManager::Start() {
    PlayMusicInOrder();
    if (AudoManager::Instance)
        AudoManager::Instance->PlayEnvironmentalSoundEffects("草原声音");
    else
        Log::Warning("[GameManager] AudoManager.Instance 未找到");
    StartCoroutine(PlayButtonsIntro());
    int level = PlayerPrefs::GetInt("gameSettingshow", 1);
    // Another stored value leaves the terrains as the scene has them.
    if (level == 1 || level == 2) ShowHightAndLowSetting(level);
}

void GameManager::OnDestroy() {
    if (btnStartBattle) btnStartBattle->SetInteractable(true);
    // Without this a waiting routine could resume and touch members of a manager that is gone.
    Routines::StopAllOnObject(gameObject());
}

// Closing the app saves what the quit routine saves (the clock writes its own calendar at quit),
// without its waits: there is no next frame.
void GameManager::OnApplicationQuit() {
    SavePlayerData();
    AutoSaveUtils::SaveIfPresent();
}

Routine GameManager::PlayButtonsIntro() {
    co_await WaitForSeconds(4.0f);
    for (auto& anim : btnsStartAnim) {
        if (!anim) continue;
        // Each button draws its own speed, so the buttons do not move in step.
        float speed = Random::Range(0.6f, 1.2f);
        anim->SetPlayAutomatically(false);
        anim->Stop();
        anim->SetSpeed(kButtonIntroClip, speed);
        anim->Play(kButtonIntroClip);
    }
}

// Setting 1 shows the first terrain and hides the second, 2 does the reverse. An index beyond the
// list or an empty entry is skipped.
void GameManager::ShowHightAndLowSetting(int number) {
    if (number != 1 && number != 2) return;
    auto show = [this](size_t index, bool on) {
        if (index < TerrainsGameObject.size() && TerrainsGameObject[index])
            TerrainsGameObject[index]->SetActive(on);
    };
    show(0, number == 1);
    show(1, number == 2);
}

// ---- the day playlist ----

void GameManager::PlayMusicInOrder() {
    // Replaces a running loop, so two playlists never compete. currentMusicIndex is kept, and the
    // new loop starts with the track it points at.
    if (musicCoroutine) StopCoroutine(musicCoroutine);
    musicCoroutine = StartCoroutine(PlayMusicLoop());
}

Routine GameManager::PlayMusicLoop() {
    bool warned = false;
    for (;;) {
        while (isBattleActive) co_await NextFrame();
        const std::string& track = musicTracks[static_cast<size_t>(currentMusicIndex)];
        float length = 0.0f;
        // Without an AudoManager the length stays 0, so the loop passes over one track per frame;
        // `warned` keeps that from logging each time.
        if (AudoManager::Instance) {
            AudoManager::Instance->PlayMusic(track, false);
            length = AudoManager::Instance->GetMusicClipLength(track);
        } else if (!warned) {
            Log::Warning("[GameManager] AudoManager.Instance 未找到，无法播放音乐");
            warned = true;
        }
        float timer = 0.0f;
        // Every track takes at least one frame, so tracks without a length never spin within a frame.
        do {
            co_await NextFrame();
            timer += Time::deltaTime;
        } while (timer < length && !isBattleActive);
        // A track cut off by a battle is not counted as played and starts again from the beginning
        // afterwards. The index wraps round: with three tracks, 2 is followed by 0.
        if (!isBattleActive)
            currentMusicIndex = (currentMusicIndex + 1) % static_cast<int>(musicTracks.size());
    }
}

// ---- the battle lists ----

void GameManager::OnWaveStart(int totalEnemies) {
    // Sets the planned total, not the number already on the field, because the enemies arrive one
    // by one over the wave.
    currentWaveTotalEnemies = totalEnemies;
    currentWaveKilledEnemies = 0;
    Log::Info(fmt::format("[GameManager] 🌊 波次开始 - 计划生成敌人: {0}", totalEnemies));
}

// An enemy is listed once only. RemoveFromEnemyBattleList erases a single entry, so a second one
// would stay behind and could be counted as another kill.
void GameManager::AddToEnemyBattleList(GameObject* enemy) {
    if (enemy && !Contains(EnemyItemGameObjects, enemy)) EnemyItemGameObjects.emplace_back(enemy);
}

void GameManager::RemoveFromEnemyBattleList(GameObject* enemy) {
    if (!enemy) return;
    auto it = std::find_if(EnemyItemGameObjects.begin(), EnemyItemGameObjects.end(),
                           [enemy](const Ref<GameObject>& r) { return r.Get() == enemy; });
    // Only a listed enemy counts as a kill, so reporting the same one twice adds nothing the
    // second time.
    if (it == EnemyItemGameObjects.end()) return;
    EnemyItemGameObjects.erase(it);
    currentWaveKilledEnemies += 1;
    // A home already fallen has lost the night: its defeat ends the battle, and a last enemy dying
    // meanwhile must not win it first (the next morning would then be replayed as a lost day).
    bool homeFallen = HomeItem::Instance && HomeItem::Instance->DefeatUnderWay();
    // Compares kills with the planned total rather than looking for an empty list. With 4 planned
    // and the first 2 killed before the third arrives, the list is empty but 2 < 4 keeps the
    // battle going. Once the ending has cleared isBattleActive, further removals cannot start a
    // second victory.
    if (isBattleActive && !homeFallen && currentWaveKilledEnemies >= currentWaveTotalEnemies)
        StartCoroutine(StopAllEnemyBattleAsync(true));
}

// An empty list can also mean a pause between two spawns, so this does not tell whether the wave
// is over.
bool GameManager::HasEnemyInBattle() const {
    return !EnemyItemGameObjects.empty();
}

void GameManager::AddToPlayerBattleList(GameObject* target) {
    if (target && !Contains(PlayerItemGameObjects, target)) PlayerItemGameObjects.emplace_back(target);
}

void GameManager::RemoveFromPlayerBattleList(GameObject* target) {
    // The null test inside the match keeps a null target from erasing an entry whose object is
    // gone.
    auto it = std::find_if(PlayerItemGameObjects.begin(), PlayerItemGameObjects.end(),
                           [target](const Ref<GameObject>& r) { return target && r.Get() == target; });
    if (it != PlayerItemGameObjects.end()) PlayerItemGameObjects.erase(it);
}

void GameManager::ClearEnemyBattleList() {
    if (EnemyItemGameObjects.empty()) return;
    Log::Warning(fmt::format("[GameManager] 同步清理 {0} 个敌人", EnemyItemGameObjects.size()));
    // Loops over a copy, so that OnGameOver may lead to removals from the real list without
    // breaking the iteration.
    auto copy = EnemyItemGameObjects;
    for (auto& ref : copy)
        if (GameObject* go = ref.Get())
            if (auto* enemy = go->GetComponent<Enemy>()) enemy->OnGameOver();
    EnemyItemGameObjects.clear();
}

// The clearing used at a battle's end, spread over frames to avoid one long frame. With 25 enemies
// it pauses after the 10th and the 20th, then once more at the end. An empty list still takes one
// frame.
Routine GameManager::ClearEnemyBattleListBatched() {
    if (EnemyItemGameObjects.empty()) {
        co_await NextFrame();
        co_return;
    }
    Ref<GameManager> self(this);
    auto copy = EnemyItemGameObjects;
    int counted = 0;
    for (auto& ref : copy) {
        GameObject* go = ref.Get();
        if (!go) continue;
        auto* enemy = go->GetComponent<Enemy>();
        if (!enemy) continue;
        enemy->OnGameOver();
        if (++counted % kBatchSize == 0) {
            co_await NextFrame();
            // The copy lives in the routine and outlasts the manager, but the member list cleared
            // below does not.
            if (!self) co_return;
        }
    }
    EnemyItemGameObjects.clear();
    co_await NextFrame();
}

// ---- battle start and end ----

void GameManager::TellTimingBar(bool battleStarts) {
    if (!sliderAttackPanel) return;
    // The bar is switched on before it hears of the start. At the end it is only told; GameOver
    // switches it off itself later.
    if (battleStarts) sliderAttackPanel->SetEnabled(true);
    sliderAttackPanel->SetOnMusicNightDayChanged(battleStarts ? StartStopBattle::开始战斗
                                                              : StartStopBattle::结束战斗);
}

Routine GameManager::StartTheBattle(int currentDay) {
    if (isBattleActive) {
        Log::Warning("战斗已经在进行中！");
        co_return;
    }
    Ref<GameManager> self(this);
    if (AudoManager::Instance)
        AudoManager::Instance->PlayMusicNight(currentDay);
    else
        Log::Warning("[GameManager] AudoManager.Instance 未找到");
    // Raised before the first wait, so a second call made meanwhile is refused above and the day
    // playlist stops advancing.
    isBattleActive = true;
    GameEvents::OnStartTheBattleEvent.Invoke(StartStopBattle::开始战斗);
    co_await WaitForEndOfFrame{};
    if (!self) co_return;

    // Enemies left over from earlier go first, before the spawner is asked for the new wave
    // further down.
    ClearEnemyBattleList();
    for (GameObject* dragon : GameObject::FindGameObjectsWithTag("Dragon")) AddToPlayerBattleList(dragon);
    co_await NextFrame();
    if (!self) co_return;

    // Walls count as targets only at home; a wall without the item base always does.
    for (GameObject* wall : GameObject::FindGameObjectsWithTag("Wall")) {
        auto* item = wall->GetComponent<Item>();
        DataBase* data = item ? item->ItemDataBase() : nullptr;
        if (!item || (data && data->inScene == InScene::家园)) AddToPlayerBattleList(wall);
    }
    co_await NextFrame();
    if (!self) co_return;

    // The wave is ordered only once the dragons and walls are on the target list.
    if (EnemySpawner::Instance)
        EnemySpawner::Instance->EnemyStartAttack(currentDay);
    else
        Log::Error("[GameManager] EnemySpawner.Instance 未找到!");
    // The flag is kept in the preferences, so the lesson is for the first battle ever, not the
    // first of each run. It is set even when there is no TeachingManager to show it.
    if (PlayerPrefs::GetInt("FirstBattle", 0) == 0) {
        PlayerPrefs::SetInt("FirstBattle", 1);
        if (TeachingManager::Instance)
            TeachingManager::Instance->ShowTextToTeachingType("第一次开始战斗");
        else
            Log::Warning("[GameManager] TeachingManager.Instance 未找到");
    }
    TellTimingBar(true);
}

// Ends a battle in steps, a frame or more apart: stop the spawner, announce the end, clear the
// field, move the day on if won, then save. Both RemoveFromEnemyBattleList and GameOver come here.
Routine GameManager::StopAllEnemyBattleAsync(bool isVictory) {
    Ref<GameManager> self(this);
    PlayMusicInOrder();  // waits until the battle flag is cleared
    if (!isBattleActive) {
        Log::Warning("当前没有战斗在进行！");
        co_return;
    }
    currentWaveTotalEnemies = 0;
    currentWaveKilledEnemies = 0;
    // Cleared before the first wait, so another call in the same moment stops at the check above.
    isBattleActive = false;
    // Must come before the clearing, or the wave routine would go on adding enemies while the list
    // is emptied.
    if (EnemySpawner::Instance) EnemySpawner::Instance->StopEnemySpawner();
    co_await NextFrame();
    if (!self) co_return;

    GameEvents::OnStartTheBattleEvent.Invoke(StartStopBattle::结束战斗);
    co_await NextFrame();
    if (!self) co_return;

    co_await ClearEnemyBattleListBatched();
    if (!self) co_return;

    // Only a victory moves the day on. After a defeat GameOver resets the clock to the current
    // day's morning itself.
    if (isVictory) {
        if (SeasonTimeSystem::Instance)
            SeasonTimeSystem::Instance->SkipToNextDayMorning();
        else
            Log::Error(kNoClock);
    }
    co_await NextFrame();
    if (!self) co_return;

    // Saved after the skip, so that a won night is stored with the new morning already reached.
    AutoSaveUtils::SaveIfPresent();
    co_await NextFrame();
    if (!self) co_return;

    SavePlayerData();
    TellTimingBar(false);
}

// Plays out a defeat behind the transition: the battle ends, the message shows, the clock goes
// back to this day's morning, and the home and the player's hunger are restored. The fixed waits
// add up to 4 s, not counting the battle's own ending.
Routine GameManager::GameOver() {
    Ref<GameManager> self(this);
    if (btnStartBattle) btnStartBattle->SetInteractable(true);
    // A home lost after nightfall but before the battle began: that battle is not started, or it
    // would run into the replayed morning.
    if (SeasonTimeSystem* clock = SeasonTimeSystem::Instance.Get()) clock->CancelPendingBattle();
    PlayMusicInOrder();
    if (SceneTransitionManager::Instance)
        StartCoroutine(SceneTransitionManager::Instance->PlayMaskCircularTransition());
    else
        Log::Warning("[GameManager] SceneTransitionManager.Instance 未找到");
    co_await WaitForSeconds(0.5f);
    if (!self) co_return;

    // A home can fall with no battle running; the ending is then left out, but the day is still
    // reset.
    if (isBattleActive) {
        // The battle's end runs on the manager's object: stopping the home's routines (which run this
        // defeat) must not cut a battle's end half way.
        co_await StartCoroutine(StopAllEnemyBattleAsync(false));
        if (!self) co_return;
    }
    co_await WaitForSeconds(0.5f);
    if (!self) co_return;

    if (MyUIManager::Instance)
        MyUIManager::Instance->ShowTextMessage("守护失败！", 8.0f);
    else
        Log::Warning("[GameManager] MyUIManager.Instance 未找到");
    co_await WaitForSeconds(1.0f);
    if (!self) co_return;

    if (SeasonTimeSystem::Instance)
        SeasonTimeSystem::Instance->ResetToCurrentDayMorning();
    else
        Log::Error(kNoClock);
    co_await WaitForSeconds(2.0f);
    if (!self) co_return;

    // The home's losing state is cleared before its health is filled up again.
    if (HomeItem::Instance) HomeItem::Instance->ResetHealthDecreaseState();
    if (auto* hunger = FindObjectOfType<PlayerState>()) hunger->ResetHungerState();
    if (HomeItem::Instance)
        HomeItem::Instance->AddPropertyHomeHealthFull();
    else
        Log::Warning("[GameManager] HomeItem.Instance 未找到");
    // Saved last, so that the file holds the restored home and not the fallen one.
    AutoSaveUtils::SaveIfPresent();
    if (sliderAttackPanel) sliderAttackPanel->SetEnabled(false);
}

// ---- morning heal ----

Routine GameManager::StartAddDragonHeath() {
    Ref<GameManager> self(this);
    Ref<GameObject> fx = addDragonHealthFx;
    // The effect marks a heal under way; without one the manager keeps its own mark.
    if (fx ? fx->activeInHierarchy() : isHealing) co_return;
    // Set along with the effect, so the check above also works when the effect object is missing
    // or disappears midway.
    isHealing = true;
    if (fx) fx->SetActive(true);
    // At most ten rounds of 10 a second apart, so 100 for a dragon present throughout. The dragons
    // are looked up afresh each round: one that appears after three rounds gets the remaining 70.
    // With no dragon in the scene the heal ends early.
    for (int step = 0; step < 10; ++step) {
        auto dragons = GameObject::FindGameObjectsWithTag("Dragon");
        if (dragons.empty()) break;
        for (GameObject* go : dragons)
            if (auto* dragon = go->GetComponent<Dragon>()) dragon->TriggerAddHealth(10);
        co_await WaitForSeconds(1.0f);
        if (!self) co_return;
    }
    if (fx) fx->SetActive(false);
    isHealing = false;
}

// ---- buttons and quit ----

void GameManager::PlayBtnSound() {
    if (AudoManager::Instance)
        AudoManager::Instance->PlaySoundEffect("按钮1");
    else
        Log::Warning("[GameManager] AudoManager.Instance 未找到");
}

void GameManager::OnClickQuitGame() {
    StartCoroutine(QuitGame());
}

// Saves the clock, the player and the rest one after another with waits between them, and quits
// only after a further second.
Routine GameManager::QuitGame() {
    if (SeasonTimeSystem::Instance)
        SeasonTimeSystem::Instance->SaveSeasonTimeData();
    else
        Log::Error(kNoClock);
    co_await WaitForEndOfFrame{};
    SavePlayerData();
    co_await NextFrame();
    AutoSaveUtils::SaveIfPresent();
    co_await WaitForSeconds(1.0f);
    co_await NextFrame();
    Application::Quit();
}

// With an actor in the scene, its own save is used; otherwise the player asset is saved directly,
// so scenes without the actor store the data too.
void GameManager::SavePlayerData() {
    if (SimpleActor::Instance)
        SimpleActor::Instance->SaveItemData();
    else
        GameAssets::Player().SavePlayerData();
}
