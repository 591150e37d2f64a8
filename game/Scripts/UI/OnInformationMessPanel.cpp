#include "UI/OnInformationMessPanel.h"

#include <nlohmann/json.hpp>

#include "Events/GameEvents.h"
#include "engine/log.h"
#include "engine/report.h"
#include "engine/ui.h"

using namespace engine;

void OnInformationMessPanel::Awake() {
    GameEvents::OnInformationMessYesNoEvent.Add(
        this, [this](bool request, std::string message, std::function<void(bool)> answer) {
            OnInformationMessYesNo(request, message, std::move(answer));
        });
    if (mesPanel) mesPanel->SetActive(false);
    if (yesButton) yesButton->onClick.AddListener([this] { OnButtonClicked(true); });
    if (noButton) noButton->onClick.AddListener([this] { OnButtonClicked(false); });
    answered_ = this;
    Ref<OnInformationMessPanel> self(this);
    ScriptHooks::Set("answer", [self](std::string_view argument) { return self && self->Answer(argument); });
    StateDump::Register(this, "dialog", [this] {
        return nlohmann::json{{"open", IsOpen()}, {"text", mesText ? mesText->text() : std::string()}};
    });
}

void OnInformationMessPanel::OnDestroy() {
    GameEvents::OnInformationMessYesNoEvent.Remove(this);
    if (answered_.Get() == this || !answered_) {
        ScriptHooks::Set("answer", nullptr);
        answered_.Reset();
    }
}

bool OnInformationMessPanel::IsOpen() const {
    return mesPanel && mesPanel->activeSelf();
}

void OnInformationMessPanel::OnInformationMessYesNo(bool request, const std::string& message,
                                                    std::function<void(bool)> answer) {
    GameEvents::OnPlayerEffectEvent.Invoke("提示");
    GameEvents::OnPlayerEffectEvent.Invoke("按钮1");
    if (mesText) mesText->SetText(request ? message : std::string());
    if (mesPanel) mesPanel->SetActive(request);
    // A new question replaces an open one; the earlier question gets no answer.
    currentCallback = request ? std::move(answer) : nullptr;
}

void OnInformationMessPanel::OnButtonClicked(bool result) {
    // Taken and the window closed first, so that an answer that asks again keeps its new question.
    std::function<void(bool)> answer = std::move(currentCallback);
    currentCallback = nullptr;
    if (mesPanel) mesPanel->SetActive(false);
    if (answer) answer(result);
}

// "yes" or "no" presses that button, as a finger would; false when no question is on screen.
bool OnInformationMessPanel::Answer(std::string_view argument) {
    if (!IsOpen()) return false;
    Button* button = argument == "yes" ? yesButton.Get() : noButton.Get();
    return button && button->Click();
}
