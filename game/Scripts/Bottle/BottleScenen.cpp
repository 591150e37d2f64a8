/*
 * Connects the return button, picks a caption and schedules the button's appearance. Awake adds
 * the click listener before Start asks for the delayed show, and OnDestroy cancels that task
 * through the stored id.
 */
#include "Bottle/BottleScenen.h"

#include <nlohmann/json.hpp>

#include "Manager/AudoManager.h"
#include "Tools/CaptureReturn.h"
#include "Tools/DelayUtils.h"
#include "engine/log.h"
#include "engine/random.h"
#include "engine/report.h"

using namespace engine;

void BottleScenen::Awake() {
    // Without `btnGo`, a button already assigned to `BtnGoHome` is used; the error is logged only
    // when both are unset.
    if (btnGo) BtnGoHome = btnGo->GetComponent<Button>();
    if (BtnGoHome)
        BtnGoHome->onClick.AddListener([this] { OnBtnGoHome(); });
    else
        Log::Error("[BottleScenen] 回家按钮未设置");
    StateDump::Register(this, "capture", [this] {
        return nlohmann::json{{"scene", "Bottle"},
                              {"caption", strText ? strText->text() : std::string()},
                              {"returnShown", btnGo && btnGo->activeSelf()}};
    });
}

void BottleScenen::Start() {
    if (strText && !strs.empty())
        strText->SetText(strs[static_cast<size_t>(Random::Range(0, static_cast<int>(strs.size())))]);
    delayTaskId = CaptureReturn::ShowLater(this, btnGo, kButtonDelay);
    if (AudoManager* audio = AudoManager::Instance.Get()) audio->PlayMusic(kMusic);
}

void BottleScenen::OnDestroy() {
    // An id of -1 means that there is nothing to cancel.
    if (delayTaskId != -1) DelayUtils::Cancel(delayTaskId);
    delayTaskId = -1;
}

void BottleScenen::OnBtnGoHome() {
    CaptureReturn::BackToMain(true);
}
