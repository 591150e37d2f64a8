/*
 * Schedules the return button's appearance through DelayUtils and passes the trip back to "Main"
 * to SceneTransitionManager.
 */
#include "Tools/CaptureReturn.h"

#include "Manager/SceneTransitionManager.h"
#include "Tools/DelayUtils.h"
#include "engine/log.h"

int CaptureReturn::ShowLater(const engine::Component* owner, engine::Ref<engine::GameObject> button,
                             float delay) {
    return DelayUtils::Delay(
        delay,
        [button] {
            // Tested again when the delay ends, since the button can be destroyed while `owner`
            // still lives.
            if (button) button->SetActive(true);
        },
        owner);
}

void CaptureReturn::BackToMain(bool isWait) {
    if (SceneTransitionManager* service = SceneTransitionManager::Instance.Get())
        service->OnBtnGoHomeClick("Main", isWait);
    else
        engine::Log::Error("[CaptureReturn] SceneTransitionManager.Instance 为空，无法回到 Main");
}
