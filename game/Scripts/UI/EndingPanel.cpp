#include "UI/EndingPanel.h"

#include "Manager/GameManager.h"
#include "Manager/SceneTransitionManager.h"
#include "Tools/AutoSaveUtils.h"
#include "UI/GameSettingsPanel.h"
#include "engine/log.h"

void EndingPanel::OnClickNewCycle() {
    if (leaving) return;
    leaving = true;
    StartCoroutine(NewCycle());
}

void EndingPanel::OnClickQuitGame() {
    if (leaving) return;
    if (!settingsPanel) {
        engine::Log::Error("[EndingPanel] 未找到设置面板，无法保存并退出");
        return;
    }
    leaving = true;
    settingsPanel->OnClickQuitGame();
}

// What the player gathered since the last night's save (the souls still flying home) is kept, as
// on the way into the home interior; the calendar the reset wrote is saved again as the scene goes.
engine::Routine EndingPanel::NewCycle() {
    GameManager::SavePlayerData();
    co_await engine::NextFrame();
    AutoSaveUtils::SaveIfPresent();
    co_await engine::NextFrame();
    if (SceneTransitionManager* service = SceneTransitionManager::Instance.Get())
        service->OnBtnGoHomeClick("Main", true);
    else
        engine::Log::Error("[EndingPanel] SceneTransitionManager.Instance 为空，无法重新开始");
}
