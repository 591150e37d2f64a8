/*
 * Starts the figure's spin, the music and the delayed return button, and reports the button's
 * state to the state dump. The button comes last, so without one the spin and music still run.
 */
#include "UFO/UFOSceneManager.h"

#include <nlohmann/json.hpp>

#include "Manager/AudoManager.h"
#include "Tools/CaptureReturn.h"
#include "engine/log.h"
#include "engine/report.h"
#include "engine/tween.h"

using namespace engine;

void UFOSceneManager::Awake() {
    StateDump::Register(this, "capture", [this] {
        return nlohmann::json{{"scene", "UFO"},
                              {"returnShown", goHomeBtn && goHomeBtn->gameObject()->activeSelf()}};
    });
}

void UFOSceneManager::Start() {
    // The turn is added to the current rotation. Linear easing keeps the speed even across loops,
    // at 360 / 3 = 120 degrees per second.
    if (targetPlayer)
        DOLocalRotate(targetPlayer.Get(), {0.0f, 360.0f, 0.0f}, kTurnSeconds, RotateMode::LocalAxisAdd)
            .SetEase(Ease::Linear)
            .SetLoops(-1, LoopType::Restart);
    if (AudoManager* audio = AudoManager::Instance.Get()) audio->PlayMusic(kMusic);
    if (!goHomeBtn) {
        Log::Error("[UFOSceneManager] 回家按钮未设置");
        return;
    }
    CaptureReturn::ShowLater(this, goHomeBtn->gameObject(), kButtonDelay);
    goHomeBtn->onClick.AddListener([] { CaptureReturn::BackToMain(false); });
}
