/*
 * Turns button clicks into the two static meal events and keeps the eat button's sprite in step
 * with isOnEat. Awake finds the buttons below this object; enabling attaches the handlers and
 * disabling detaches them.
 */
#include "UI/EatPanel.h"

#include "Events/GameEvents.h"
#include "engine/log.h"
#include "engine/ui.h"

using namespace engine;

namespace {
// Gives null after a warning when the path or its Button is missing; the handlers are then simply
// not attached.
Button* ButtonAt(Transform* root, const char* path) {
    Transform* t = root->Find(path);
    Button* button = t ? t->gameObject()->GetComponent<Button>() : nullptr;
    if (!button) Log::Warning(std::string("[EatPanel] 未找到按钮: ") + path);
    return button;
}
}  // namespace

void EatPanel::Awake() {
    eatBtn = ButtonAt(transform(), kEatButton);
    closeBtn = ButtonAt(transform(), kThrowButton);
}

void EatPanel::OnEnable() {
    GameEvents::OnItemEatPanelOpenedEvnet.Add(this, [this](bool open) { HandleItemEatPanelOpened(open); });
    if (eatBtn) eatListener = eatBtn->onClick.AddListener([this] { OnEatBtnClick(); });
    if (closeBtn) closeListener = closeBtn->onClick.AddListener([this] { OnClickEatOverBtn(); });
}

void EatPanel::OnDisable() {
    GameEvents::OnItemEatPanelOpenedEvnet.Remove(this);
    if (eatBtn) eatBtn->onClick.RemoveListener(eatListener);
    if (closeBtn) closeBtn->onClick.RemoveListener(closeListener);
}

// Opening and closing both reset the mouth, so the next click on the eat button is a bite.
void EatPanel::HandleItemEatPanelOpened(bool open) {
    if (eatPanel) eatPanel->SetActive(open);
    ShowSprite(0);
    isOnEat = false;
}

void EatPanel::OnEatBtnClick() {
    // Clicks alternate between opening and closing, so four clicks make two bites.
    isOnEat = !isOnEat;
    if (!isOnEat) {
        ShowSprite(0);
        return;
    }
    GameEvents::OnPlayerEffectEvent.Invoke("吃苹果");
    ShowSprite(1);
    OnStartEatAddHunger.Invoke();
}

void EatPanel::OnClickEatOverBtn() {
    OnOverEatAddHunger.Invoke();
}

// The index must be 0 or 1, the two slots of eatImage.
void EatPanel::ShowSprite(int index) {
    if (Button* button = eatBtn.Get())
        if (auto* image = button->GetComponent<Image>())
            image->SetSprite(eatImage[static_cast<size_t>(index)]);
}
