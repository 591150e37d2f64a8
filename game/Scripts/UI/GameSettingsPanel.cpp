/*
 * Connects the settings controls to the running game and to stored values: volumes go to the audio
 * service and save files, graphics level and frame rate to PlayerPrefs. The sliders are filled
 * from the save files at start, and each later change is applied and stored at once. Quitting runs
 * as a routine that saves in steps before the application ends.
 */
#include "UI/GameSettingsPanel.h"

#include <fmt/format.h>

#include <nlohmann/json.hpp>

#include "Manager/GameManager.h"
#include "Manager/SeasonTimeSystem.h"
#include "Tools/AutoSaveUtils.h"
#include "engine/log.h"
#include "engine/loop.h"
#include "engine/math.h"
#include "engine/prefs.h"
#include "engine/report.h"
#include "engine/save.h"
#include "engine/time.h"

using engine::Log;
using engine::PlayerPrefs;

void GameSettingsPanel::Awake() {
    engine::StateDump::Register(this, "settings", [this] {
        nlohmann::json volume;  // none without the audio service
        // The dump is registered before Start fills audioManager, so until then it asks the shared
        // instance.
        AudoManager* audio = audioManager ? audioManager.Get() : AudoManager::Instance.Get();
        return nlohmann::json{
            {"musicVolume", audio ? nlohmann::json(audio->musicVolume) : volume},
            {"sfxVolume", audio ? nlohmann::json(audio->sfxVolume) : volume},
            {"frameRate", engine::Time::targetFrameRate},
            {"graphics", PlayerPrefs::GetInt(kGraphicsKey, 1)},
        };
    });
}

void GameSettingsPanel::Start() {
    audioManager = AudoManager::Instance;
    // Without the audio service the sliders get no handlers; graphics, frame rate and quitting do
    // not depend on it.
    if (!audioManager) {
        Log::Error("[GameSettingsPanel] AudoManager 未找到！");
        return;
    }
    InitializeSliders();
}

void GameSettingsPanel::InitializeSliders() {
    // The value is set before the handler is attached, so that showing it writes nothing back.
    if (musicSlider) {
        musicSlider->SetValue(engine::SaveFiles::Load("musicVolume", 1.0f));
        musicListener = musicSlider->onValueChanged.AddListener([this](float v) { OnMusicVolumeChanged(v); });
    }
    if (sfxSlider) {
        sfxSlider->SetValue(engine::SaveFiles::Load("sfxVolume", 1.0f));
        sfxListener = sfxSlider->onValueChanged.AddListener([this](float v) { OnSfxVolumeChanged(v); });
    }
}

void GameSettingsPanel::OnDestroy() {
    // An id of 0 counts as never attached, as when Start returned early.
    if (musicSlider && musicListener) musicSlider->onValueChanged.RemoveListener(musicListener);
    if (sfxSlider && sfxListener) sfxSlider->onValueChanged.RemoveListener(sfxListener);
}

void GameSettingsPanel::OnMusicVolumeChanged(float value) {
    if (!audioManager) return;
    audioManager->musicVolume = engine::Mathf::Clamp01(value);
    audioManager->ApplyMusicVolume();
    // The new volume is already in effect here, so a failed save does not undo it. The error is
    // logged only if LastFailureLogged() also holds.
    if (!engine::SaveFiles::Save("musicVolume", value) && engine::SaveFiles::LastFailureLogged())
        Log::Error("[GameSettingsPanel] 音乐音量保存失败");
}

void GameSettingsPanel::OnSfxVolumeChanged(float value) {
    if (!audioManager) return;
    audioManager->sfxVolume = engine::Mathf::Clamp01(value);
    audioManager->ApplySfxVolume();
    if (!engine::SaveFiles::Save("sfxVolume", value) && engine::SaveFiles::LastFailureLogged())
        Log::Error("[GameSettingsPanel] 音效音量保存失败");
}

// The level is 1 from the high button and 2 from the low one. It is stored first, so the choice is
// kept even with no GameManager to apply it.
void GameSettingsPanel::StoreGraphics(int level) {
    PlayerPrefs::SetInt(kGraphicsKey, level);
    if (GameManager::Instance)
        GameManager::Instance->ShowHightAndLowSetting(level);
    else  // outside the world scene: applied when it starts
        Log::Info("[GameSettingsPanel] 未找到 GameManager，画质将在进入世界时应用");
}

void GameSettingsPanel::OnClickHightSetting() {
    StoreGraphics(1);
}

void GameSettingsPanel::OnClickLowSetting() {
    StoreGraphics(2);
}

// The stored number is checked on reading too: 45, for example, gives a warning and the default.
// The stored entry is not rewritten, so the warning comes back at each read.
int GameSettingsPanel::StoredFrameRate() {
    const int rate = PlayerPrefs::GetInt(kFrameRateKey, kDefaultFrameRate);
    if (IsFrameRateChoice(rate)) return rate;
    Log::Warning(fmt::format("[GameSettingsPanel] 存储的帧率 {} 不是 30 或 60，使用默认值 {}", rate,
                             kDefaultFrameRate));
    return kDefaultFrameRate;
}

void GameSettingsPanel::ApplyStoredFrameRate() {
    engine::Time::targetFrameRate = StoredFrameRate();
}

void GameSettingsPanel::OnClickBtn3060(int number) {
    // A refused number leaves both the running rate and the stored one as they were.
    if (!IsFrameRateChoice(number)) {
        Log::Warning(fmt::format("[GameSettingsPanel] 帧率 {} 不是 30 或 60，已忽略", number));
        return;
    }
    engine::Time::targetFrameRate = number;
    PlayerPrefs::SetInt(kFrameRateKey, number);
}

void GameSettingsPanel::OnClickQuitGame() {
    StartCoroutine(OnQuitGame());
}

// Saves the calendar, then the player data, then the auto-save set, with at least one frame
// between steps. A missing time system or auto-save manager is logged and passed over, so the quit
// still goes through. Quit must stay last, after every save has been made.
engine::Routine GameSettingsPanel::OnQuitGame() {
    co_await engine::NextFrame();
    if (SeasonTimeSystem::Instance)
        SeasonTimeSystem::Instance->SaveSeasonTimeData();  // writes nothing at night
    else
        Log::Info("[GameSettingsPanel] 未找到时间系统，跳过保存日历");
    co_await engine::NextFrame();
    GameManager::SavePlayerData();
    co_await engine::WaitForSeconds(1.0f);
    co_await engine::NextFrame();
    if (!AutoSaveUtils::SaveIfPresent()) Log::Info("[GameSettingsPanel] 未找到自动存档管理器，跳过保存");
    co_await engine::NextFrame();
    engine::Application::Quit();
}
