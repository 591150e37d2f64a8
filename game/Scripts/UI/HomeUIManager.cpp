/*
 * Runs the sleep toggle of the home interior and the way back to the main scene. A press flips
 * isSleep and starts one toggle routine; going to sleep in turn starts a second routine that fills
 * the bar. The two have separate handles, so getting up can stop the fill too. Scene references
 * are tested before use, so one left unset skips only its own step.
 */
#include "UI/HomeUIManager.h"

#include <nlohmann/json.hpp>

#include "Home/HomeJoy.h"
#include "Manager/AudoManager.h"
#include "Manager/HomeManager.h"
#include "Manager/SceneTransitionManager.h"
#include "engine/log.h"
#include "engine/math.h"
#include "engine/report.h"
#include "engine/time.h"

using engine::Log;

void HomeUIManager::Awake() {
    engine::StateDump::Register(this, "interior", [this] {
        nlohmann::json girl;
        if (homeJoy) {
            engine::Vector3 p = homeJoy->transform()->position();
            girl = {p.x, p.y, p.z};
        }
        auto* home = engine::FindObjectOfType<HomeManager>(true);
        return nlohmann::json{
            {"asleep", isSleep},
            {"sleepBar", slider ? slider->value() : 0.0f},
            {"sleepBarShown", slider && slider->gameObject()->activeSelf()},
            {"label", sleepText ? sleepText->text() : std::string()},
            {"furniture", home ? home->ShownFurniture() : std::vector<std::string>{}},
            {"girl", girl},
        };
    });
}

void HomeUIManager::Start() {
    if (slider) slider->SetValue(0.0f);
    ShowBar(false);
}

void HomeUIManager::OnDestroy() {
    StopAllCoroutines();
}

void HomeUIManager::ShowBar(bool on) {
    if (slider) slider->gameObject()->SetActive(on);
}

void HomeUIManager::PlaceGirl(engine::Vector3 position, engine::Vector3 rotation) {
    if (!homeJoy) {
        Log::Warning("[HomeUIManager] homeJoy 未设置");
        return;
    }
    homeJoy->transform()->SetLocalPosition(position);
    homeJoy->transform()->SetLocalEulerAngles(rotation);
}

void HomeUIManager::OnClickSleep() {
    isSleep = !isSleep;
    // A toggle that has not finished yet is replaced, so that its later steps cannot undo this one.
    if (toggleCoroutine) StopCoroutine(toggleCoroutine);
    toggleCoroutine = StartCoroutine(isSleep ? GoToSleep() : GetUp());
}

// The girl is moved a frame after homeJoy is disabled, so the bed pose is set with walking already
// off. The button hidden at the end comes back when FillSlider finishes.
engine::Routine HomeUIManager::GoToSleep() {
    if (sleepText) sleepText->SetText("起床");
    if (homeJoy) homeJoy->SetEnabled(false);
    co_await engine::NextFrame();
    PlaceGirl(kBedPosition, kBedRotation);
    if (slider) slider->SetValue(0.0f);
    ShowBar(true);
    sliderCoroutine = StartCoroutine(FillSlider());
    if (sleepBtn) sleepBtn->SetActive(false);
}

// Sums frame times and divides by sleepDuration: with 5 seconds, 2.5 elapsed gives 0.5. The last
// frame can overshoot, as in 5.02 / 5, hence the clamp. A duration of zero skips the loop and so
// the division. The full bar stays half a second longer before it is hidden.
engine::Routine HomeUIManager::FillSlider() {
    if (slider) slider->SetValue(0.0f);
    float elapsed = 0.0f;
    while (elapsed < sleepDuration) {
        elapsed += engine::Time::deltaTime;
        if (slider) slider->SetValue(engine::Mathf::Clamp01(elapsed / sleepDuration));
        co_await engine::NextFrame();
    }
    if (slider) slider->SetValue(1.0f);
    co_await engine::WaitForSeconds(0.5f);
    if (slider) slider->SetValue(0.0f);
    ShowBar(false);
    if (sleepBtn) sleepBtn->SetActive(true);
    sliderCoroutine = {};
}

engine::Routine HomeUIManager::GetUp() {
    if (sleepText) sleepText->SetText("睡觉");
    // A fill left running would go on writing the slider after the girl is up.
    if (sliderCoroutine) StopCoroutine(sliderCoroutine);
    sliderCoroutine = {};
    PlaceGirl(kUpPosition, kUpRotation);
    co_await engine::WaitForSeconds(0.1f);
    if (homeJoy) homeJoy->SetEnabled(true);
    ShowBar(false);
}

void HomeUIManager::OnClickOutside() {
    if (AudoManager::Instance)
        AudoManager::Instance->PlaySoundEffect("按钮1");
    else
        Log::Warning("[HomeUIManager] AudoManager.Instance 未找到");
    if (isSleep) return;
    if (SceneTransitionManager::Instance)
        SceneTransitionManager::Instance->OnBtnGoHomeClick("Main", true);
    else
        Log::Error("[HomeUIManager] SceneTransitionManager.Instance 未找到!");
}
