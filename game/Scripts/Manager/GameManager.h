#pragma once
// The battle manager of the world scene: starts the night battle, keeps the lists that connect
// attackers and targets, counts the wave's deaths and ends the night in victory or defeat. It also
// runs the day playlist, the graphics level, the morning heal of the dragons, the HUD buttons'
// intro and the quit routine.
#include <array>
#include <string>
#include <vector>

#include "engine/object.h"
#include "engine/ref.h"
#include "engine/routine.h"

namespace engine {
class Animation;
class Button;
}  // namespace engine
class SliderAttackPanel;

class GameManager : public engine::Component {
  public:
    static inline engine::Ref<GameManager> Instance;
    // The clip each start button plays 4 s after the start, at a speed of its own.
    static constexpr const char* kButtonIntroClip = "按钮出现";

    std::vector<engine::Ref<engine::GameObject>> EnemyItemGameObjects;
    std::vector<engine::Ref<engine::GameObject>> PlayerItemGameObjects;
    std::vector<engine::Ref<engine::GameObject>> TerrainsGameObject;  // 0 high quality, 1 low quality
    engine::Ref<SliderAttackPanel> sliderAttackPanel;
    engine::Ref<engine::GameObject> addDragonHealthFx;
    std::vector<engine::Ref<engine::Animation>> btnsStartAnim;
    engine::Ref<engine::Button> btnStartBattle;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    void OnApplicationQuit() override;

    engine::Routine StartTheBattle(int currentDay);
    void OnWaveStart(int totalEnemies);
    void AddToEnemyBattleList(engine::GameObject* enemy);
    void RemoveFromEnemyBattleList(engine::GameObject* enemy);
    bool HasEnemyInBattle() const;
    void AddToPlayerBattleList(engine::GameObject* target);
    void RemoveFromPlayerBattleList(engine::GameObject* target);
    engine::Routine StopAllEnemyBattleAsync(bool isVictory);
    engine::Routine GameOver();
    engine::Routine StartAddDragonHeath();
    void PlayMusicInOrder();
    void ShowHightAndLowSetting(int number);
    void PlayBtnSound();
    void OnClickQuitGame();

    // "playerData" through the player actor; the shared player data asset itself when there is no actor.
    static void SavePlayerData();

    bool IsBattleActive() const { return isBattleActive; }
    int CurrentMusicIndex() const { return currentMusicIndex; }
    int CurrentWaveTotalEnemies() const { return currentWaveTotalEnemies; }
    int CurrentWaveKilledEnemies() const { return currentWaveKilledEnemies; }

  private:
    bool isBattleActive = false;
    bool isHealing = false;  // a morning heal runs (when there is no heal effect to mark it)
    int currentMusicIndex = 0;
    std::array<std::string, 4> musicTracks{"第一首", "第二首", "第三首", "第四首"};
    engine::RoutineHandle musicCoroutine;
    int currentWaveTotalEnemies = 0;
    int currentWaveKilledEnemies = 0;

    void ClearEnemyBattleList();
    engine::Routine ClearEnemyBattleListBatched();
    engine::Routine PlayMusicLoop();
    engine::Routine PlayButtonsIntro();
    engine::Routine QuitGame();
    void TellTimingBar(bool battleStarts);
    static bool Contains(const std::vector<engine::Ref<engine::GameObject>>& list,
                         const engine::GameObject* go);
};
