/*
 * Click runs a button's listeners only if the button is enabled and nothing above it blocks touch.
 * Tap does the same for a button looked up by path. The slider setters here end in Set, which
 * refits the value and reports it only when it changed.
 */
#include "engine/ui.h"

#include <cmath>

#include "engine/log.h"

namespace engine {

// One enabled group on the object or any ancestor is enough to block it.
bool ReachableByTouch(const GameObject& go) {
    if (!go.activeInHierarchy()) return false;
    for (const Transform* t = go.transform(); t; t = t->parent())
        for (auto* group : t->gameObject()->GetComponents<CanvasGroup>())
            if (group->enabled() && (!group->interactable() || !group->blocksRaycasts())) return false;
    return true;
}

bool Button::Click() {
    if (!isActiveAndEnabled() || !interactable_ || !ReachableByTouch(*gameObject())) return false;
    onClick.Invoke();
    return true;
}

bool Button::Tap(std::string_view path) {
    GameObject* go = GameObject::Find(path);
    Button* button = go ? go->GetComponent<Button>() : nullptr;
    if (!button) {
        Log::Warning("[UI] no active button at '" + std::string(path) + "'");
        return false;
    }
    return button->Click();
}

void Slider::SetMinValue(float v) {
    minValue_ = wholeNumbers_ ? std::round(v) : v;
    Set(value_, true);
}
void Slider::SetMaxValue(float v) {
    maxValue_ = wholeNumbers_ ? std::round(v) : v;
    Set(value_, true);
}
void Slider::SetWholeNumbers(bool v) {
    wholeNumbers_ = v;
    Set(value_, true);
}

float Slider::normalizedValue() const {
    return maxValue_ == minValue_ ? 0.0f : (value_ - minValue_) / (maxValue_ - minValue_);
}

void Slider::Set(float v, bool notify) {
    // The bounds may be given in reverse; with 10 and 0 the value is still held in 0 to 10.
    float lo = std::min(minValue_, maxValue_), hi = std::max(minValue_, maxValue_);
    float next = Mathf::Clamp(v, lo, hi);
    if (wholeNumbers_) next = std::round(next);
    if (next == value_) return;
    value_ = next;
    if (notify) onValueChanged.Invoke(value_);
}

}  // namespace engine
