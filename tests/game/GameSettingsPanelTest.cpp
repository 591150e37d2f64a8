// The settings panel: volumes shown and saved, graphics level and frame rate stored and applied,
// the quit routine's saves, and a panel without the audio service.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "GameTestSupport.h"
#include "Manager/AudoManager.h"
#include "Manager/GameManager.h"
#include "Manager/SeasonTimeSystem.h"
#include "ScriptableObject/GameAssets.h"
#include "ScriptableObject/PlayerScriptableObject.h"
#include "ServiceObjects.h"
#include "UI/GameSettingsPanel.h"
#include "engine/audio.h"
#include "engine/autosave.h"
#include "engine/log.h"
#include "engine/loop.h"
#include "engine/prefs.h"
#include "engine/ui.h"

using namespace engine;

namespace {

class GameSettingsPanelTest : public GameTest {
  protected:
    GameSettingsPanel* panel = nullptr;
    void SetUp() override {
        GameTest::SetUp();
        GameAssets::LoadFrom(GameAssets::DefaultDirectory());
    }
    // The panel on a display root, as the scenes build it, with or without the audio service.
    void Build(bool withAudio = true) {
        if (withAudio) Construct(BuildAudioService);
        GameObject* canvas = GameObject::Create("Canvas");
        Construct([canvas] { return BuildSettingsPanel(canvas); });
        panel = FindObjectOfType<GameSettingsPanel>(true);
        Step();
    }
};

TEST_F(GameSettingsPanelTest, SlidersShowTheSavedVolumesAndEveryChangeIsAppliedAndSaved) {
    Build();
    EXPECT_FLOAT_EQ(panel->musicSlider->value(), 1.0f);  // nothing saved: both at 1
    EXPECT_FLOAT_EQ(panel->sfxSlider->value(), 1.0f);
    EXPECT_FALSE(SaveFiles::KeyExists("musicVolume"));  // showing the value wrote nothing back

    AudoManager* audio = AudoManager::Instance.Get();
    audio->_musicSource->SetClip(AudioClip::Create("m", 60.0f));
    audio->_musicSource->Play();
    panel->musicSlider->SetValue(0.35f);
    EXPECT_FLOAT_EQ(audio->musicVolume, 0.35f);
    EXPECT_FLOAT_EQ(audio->_musicSource->volume(), audio->masterVolume * 0.35f);
    EXPECT_FLOAT_EQ(SaveFiles::Load("musicVolume", 0.0f), 0.35f);
    panel->sfxSlider->SetValue(0.2f);
    audio->PlayLoopingSoundEffect("走路");
    EXPECT_FLOAT_EQ(audio->_loopingSoundEffectSource->volume(), 0.2f);
    EXPECT_FLOAT_EQ(SaveFiles::Load("sfxVolume", 0.0f), 0.2f);
    auto dump = StateDump::Collect()["settings"];
    EXPECT_FLOAT_EQ(dump["musicVolume"].get<float>(), 0.35f);
    EXPECT_FLOAT_EQ(dump["sfxVolume"].get<float>(), 0.2f);

    // Saved volumes are shown the next time a panel starts.
    Loop::ResetWorld();
    Build();
    EXPECT_FLOAT_EQ(panel->musicSlider->value(), 0.35f);
    EXPECT_FLOAT_EQ(panel->sfxSlider->value(), 0.2f);
}

TEST_F(GameSettingsPanelTest, FrameRateAndGraphicsButtonsStoreTheirValuesAndApplyThem) {
    Build();
    ASSERT_TRUE(Button::Tap("设置/设置按钮"));
    ASSERT_TRUE(Button::Tap("设置面板/30帧"));
    EXPECT_EQ(Time::targetFrameRate, 30);
    EXPECT_EQ(PlayerPrefs::GetInt("frameRate"), 30);
    EXPECT_EQ(StateDump::Collect()["settings"]["frameRate"], 30);
    ASSERT_TRUE(Button::Tap("设置面板/60帧"));
    EXPECT_EQ(PlayerPrefs::GetInt("frameRate"), 60);
    panel->OnClickBtn3060(2147483647);  // not one of the choices: ignored
    EXPECT_EQ(Time::targetFrameRate, 60);
    EXPECT_EQ(PlayerPrefs::GetInt("frameRate"), 60);

    // Low, then the world scene again: the low level is applied when it starts.
    ASSERT_TRUE(Button::Tap("设置面板/低画质"));
    EXPECT_EQ(PlayerPrefs::GetInt("gameSettingshow"), 2);
    ASSERT_TRUE(SceneManager::LoadScene("Main"));
    Step(2);
    EXPECT_FALSE(GameObject::Find("Terrain_High"));
    EXPECT_TRUE(GameObject::Find("Terrain_Low"));
    // In the world the high button applies at once.
    ASSERT_TRUE(Button::Tap("设置/设置按钮"));
    ASSERT_TRUE(Button::Tap("设置面板/高画质"));
    EXPECT_TRUE(GameObject::Find("Terrain_High"));
    EXPECT_FALSE(GameObject::Find("Terrain_Low"));
    EXPECT_EQ(StateDump::Collect()["settings"]["graphics"], 1);
}

TEST_F(GameSettingsPanelTest, QuitAtNightSavesThePlayerAndTheSetButNotTheCalendarThenQuits) {
    ASSERT_TRUE(SceneManager::LoadScene("Main"));
    Step(3);
    ASSERT_TRUE(SeasonTimeSystem::Instance);
    SeasonTimeSystem::Instance->isDay = false;
    SaveFiles::DeleteFile(SaveFiles::MainFile());
    SaveFiles::DeleteFile(SaveFiles::AutoSaveFile());
    GameAssets::Player().currentCoin = 12;
    ASSERT_TRUE(Button::Tap("设置/设置按钮"));
    ASSERT_TRUE(Button::Tap("设置面板/退出游戏"));
    Step(2);
    EXPECT_TRUE(SaveFiles::KeyExists(PlayerScriptableObject::kSaveKey));
    EXPECT_FALSE(SaveFiles::KeyExists(SeasonTimeSystem::SAVE_KEY_CURRENT_DAY));
    Loop::RunFor(0.9f);
    EXPECT_FALSE(SaveFiles::KeyExists("Main", SaveFiles::AutoSaveFile()));  // the set waits 1 s
    EXPECT_FALSE(Application::quitRequested());
    Loop::RunFor(0.2f);
    Step(2);
    EXPECT_TRUE(SaveFiles::KeyExists("Main", SaveFiles::AutoSaveFile()));
    EXPECT_TRUE(Application::quitRequested());
    PlayerScriptableObject saved;
    saved.LoadPlayerData();
    EXPECT_EQ(saved.currentCoin, 12);
}

TEST_F(GameSettingsPanelTest, WithoutTheAudioServiceThePanelLogsAndItsSlidersDoNothing) {
    LogCapture log;
    Build(false);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "[GameSettingsPanel] AudoManager 未找到！"));
    panel->musicSlider->SetValue(0.5f);
    EXPECT_FALSE(SaveFiles::KeyExists("musicVolume"));
    // Quitting without a clock, a player or an auto-save manager still quits.
    panel->OnClickQuitGame();
    Loop::RunFor(1.2f);
    Step(3);
    EXPECT_TRUE(Application::quitRequested());
    EXPECT_TRUE(SaveFiles::KeyExists(PlayerScriptableObject::kSaveKey));  // the player data asset itself
}

}  // namespace
