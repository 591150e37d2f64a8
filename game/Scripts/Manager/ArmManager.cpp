/*
 * Reveals the capture scene's return button after a delay, wires its click to the trip back, and
 * reports to the state dump whether the button is showing.
 */
#include "Manager/ArmManager.h"

#include <nlohmann/json.hpp>

#include "Tools/CaptureReturn.h"
#include "engine/log.h"
#include "engine/report.h"

using namespace engine;

void ArmManager::Awake() {
    StateDump::Register(this, "capture", [this] {
        return nlohmann::json{{"scene", "Arm"},
                              {"returnShown", btnGoHome && btnGoHome->gameObject()->activeSelf()}};
    });
}

void ArmManager::Start() {
    // A missing button ends the setup here, before either call below dereferences it.
    if (!btnGoHome) {
        Log::Error("[ArmManager] 回家按钮未设置");
        return;
    }
    CaptureReturn::ShowLater(this, btnGoHome->gameObject(), kButtonDelay);
    btnGoHome->onClick.AddListener([] { CaptureReturn::BackToMain(false); });
}
