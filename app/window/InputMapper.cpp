/*
 * Turns key and pointer events into presses, drags and releases on the engine's controls, and
 * remembers what each key or pointer took hold of so that the release reaches the same control. A
 * pointer is tested against the interface once, when it goes down; its Capture then decides what
 * moves and the release do. Keys press buttons at once, while the stick direction is worked out
 * from the held keys in BeginFrame. Controls are kept as Refs and fetched again at each use, since
 * one may be gone by then.
 */
#include "InputMapper.h"

#include "engine/input.h"
#include "engine/loop.h"
#include "engine/presentation.h"
#include "engine/report.h"
#include "engine/touch.h"
#include "engine/ui.h"

using namespace engine;

namespace window {

namespace {

TouchStick* ActiveStick() {
    for (TouchStick* s : GameObject::FindObjectsOfType<TouchStick>())
        if (s->isActiveAndEnabled() && s->activated()) return s;
    return nullptr;
}

TouchButton* ActionButton(std::string_view key) {
    for (const auto& k : Presentation::Get().actionKeys)
        if (key == k.key)
            for (TouchButton* b : GameObject::FindObjectsOfType<TouchButton>())
                if (b->name() == k.button && b->isActiveAndEnabled()) return b;
    return nullptr;
}

// Screen pixels from the top-left to the engine's screen points, from the bottom-left.
Vector2 ToScreenPoint(Vector2 p, Vector2 screen) {
    return {p.x, screen.y - p.y};
}

}  // namespace

void InputMapper::KeyDown(std::string_view key) {
    if (!keys_.emplace(key).second) return;  // held already: a repeat
    Input::PressKey(key);
    if (key == "Escape") {
        // A panel the game names opens itself through its hook; without one, Esc quits.
        const std::string& hook = Presentation::Get().escapeHook;
        if (hook.empty() || !ScriptHooks::Invoke(hook, "")) Application::Quit();
        return;
    }
    // Only an accepted press is remembered, so KeyUp does not release a button that this key
    // failed to press.
    if (TouchButton* b = ActionButton(key); b && b->PointerDown()) keyButtons_[std::string(key)] = b;
}

void InputMapper::KeyUp(std::string_view key) {
    auto it = keys_.find(key);
    if (it == keys_.end()) return;
    keys_.erase(it);
    if (auto held = keyButtons_.find(key); held != keyButtons_.end()) {
        if (auto* b = dynamic_cast<TouchButton*>(held->second.Get())) b->PointerUp();
        keyButtons_.erase(held);
    }
}

Vector2 InputMapper::KeyDirection() const {
    auto down = [&](std::initializer_list<std::string_view> names) {
        for (auto n : names)
            if (keys_.count(n)) return 1.0f;
        return 0.0f;
    };
    // Opposite keys cancel, and D with Right still counts as 1. W and D give (1, 1), which becomes
    // about (0.71, 0.71), so a diagonal pushes no harder than a straight direction.
    Vector2 d{down({"D", "Right"}) - down({"A", "Left"}), down({"W", "Up"}) - down({"S", "Down"})};
    return d.normalized();
}

void InputMapper::BeginFrame() {
    Vector2 d = KeyDirection();
    bool pointerOnStick = false;
    for (auto& [id, c] : pointers_)
        if (c.kind == TargetKind::TouchStick) pointerOnStick = true;
    if (pointerOnStick) return;  // a finger on the stick wins over the keys
    auto* held = dynamic_cast<TouchStick*>(keyStick_.Get());
    if (d == Vector2{}) {
        if (held) held->Release();
        keyStick_.Reset();
        keyDirection_ = {};
        return;
    }
    TouchStick* stick = held ? held : ActiveStick();
    if (!stick) return;
    // Drag is sent only when something changed: another stick, a new direction, or a stick no
    // longer held down. If Drag refuses a stick not yet held, keyStick_ stays unset and the next
    // frame tries again.
    if (stick != held || d != keyDirection_ || !stick->isFingerDown()) {
        if (stick->Drag(d * stick->radius())) keyStick_ = stick;
        keyDirection_ = d;
    }
}

void InputMapper::SetInterface(UiFrame frame, const CameraView& view, Vector2 screenSize) {
    frame_ = std::move(frame);
    view_ = view;
    screen_ = screenSize;
}

bool InputMapper::Holds(const Component* control) const {
    for (auto& [id, c] : pointers_)
        if (c.control.Get() == control) return true;
    for (auto& [key, b] : keyButtons_)
        if (b.Get() == control) return true;
    return keyStick_.Get() == control && control;
}

void InputMapper::PointerDown(int id, Vector2 position) {
    if (pointers_.count(id)) return;
    const UiTarget* t = frame_.TargetAt(position);
    if (!t) {
        // Not on the interface: the engine's pointer press, which reaches the object under it
        // through the main camera's ray at the next frame's input step.
        Input::PressPointer(ToScreenPoint(position, screen_));
        return;
    }
    // Copied out of the frame, because SetInterface may replace frame_ while the pointer is still
    // down.
    Capture c{t->kind, t->control, t->rect, t->unitsPerPixel};
    if (t->kind == TargetKind::TouchButton) {
        auto* b = dynamic_cast<TouchButton*>(t->control.Get());
        if (!b || !b->PointerDown()) return;
    }
    pointers_[id] = c;
    Drive(c, position);
}

void InputMapper::PointerMove(int id, Vector2 position) {
    auto it = pointers_.find(id);
    if (it != pointers_.end()) Drive(it->second, position);
}

void InputMapper::PointerUp(int id, Vector2 position) {
    auto it = pointers_.find(id);
    if (it == pointers_.end()) return;
    Capture c = it->second;
    // Forgotten before the control is called, so whatever the click or release sets off finds this
    // pointer no longer held.
    pointers_.erase(it);
    Component* control = c.control.Get();
    if (!control) return;
    switch (c.kind) {
        case TargetKind::Button:
            // A click is a release over the button it went down on.
            if (c.rect.Contains(position)) static_cast<Button*>(control)->Click();
            break;
        case TargetKind::TouchButton:
            static_cast<TouchButton*>(control)->PointerUp();
            break;
        case TargetKind::TouchStick:
            static_cast<TouchStick*>(control)->Release();
            break;
        case TargetKind::Slider:
        case TargetKind::Blocker:
            break;
    }
}

void InputMapper::Drive(const Capture& c, Vector2 position) {
    Component* control = c.control.Get();
    if (!control) return;
    if (c.kind == TargetKind::TouchStick) {
        // Pixels grow downwards and the stick's y upwards, hence the minus below: 40 pixels above
        // the centre at 1.5 units per pixel is an offset of -60 and a drag of +60.
        Vector2 offset = (position - c.rect.center()) * c.unitsPerPixel;
        static_cast<TouchStick*>(control)->Drag({offset.x, -offset.y});
    } else if (c.kind == TargetKind::Slider) {
        auto* slider = static_cast<Slider*>(control);
        // The width check avoids a division by zero. With x 200 and w 400, a pointer at 300 gives
        // 0.25.
        if (slider->interactable() && c.rect.w > 0)
            slider->SetNormalizedValue((position.x - c.rect.x) / c.rect.w);
    }
}

void InputMapper::ReleaseAll() {
    // KeyUp and PointerUp erase from the containers, so both loops walk copies. The point (-1, -1)
    // is off the screen, so a held button lying within the screen is not clicked. BeginFrame comes
    // last: with no keys left and no pointer on the stick, it lets go of the keyboard's stick.
    for (auto key : std::set<std::string, std::less<>>(keys_)) KeyUp(key);
    for (auto& [id, c] : std::map<int, Capture>(pointers_)) PointerUp(id, Vector2{-1, -1});
    BeginFrame();
}

}  // namespace window
