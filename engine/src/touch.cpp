/*
 * Queues button presses and stick moves, then hands them to the controls when Deliver runs as an
 * input-phase system. A queued press becomes a pointer-down in one Deliver and its pointer-up in
 * the next, so the button is held in between. Queued controls are kept as Ref and skipped if they
 * are gone by delivery.
 */
#include "engine/touch.h"

#include <vector>

#include "engine/loop.h"
#include "facilities.h"

namespace engine {

namespace {
struct Queue {
    std::vector<Ref<TouchButton>> downs;
    std::vector<Ref<TouchButton>> ups;  // lifted at the frame after their press
    struct StickMove {
        Ref<TouchStick> stick;
        bool release;
        Vector2 offset;
    };
    std::vector<StickMove> stick;
};
Queue& Pending() {
    static Queue q;
    return q;
}
}  // namespace

void detail::InstallTouch() {
    Loop::AddSystem(Phase::Input, 10, &TouchInput::Deliver, &TouchInput::Reset);
}

namespace {

TouchStick* ActiveStick() {
    for (auto* s : GameObject::FindObjectsOfType<TouchStick>())
        if (s->isActiveAndEnabled()) return s;
    return nullptr;
}
}  // namespace

void TouchControl::SetLabelText(std::string text) {
    if (Text* t = label_.Get()) t->SetText(std::move(text));
}

bool TouchControl::PointerDown() {
    if (state_ == State::Inactive || !isActiveAndEnabled() || !ReachableByTouch(*gameObject())) return false;
    state_ = State::Pressed;
    // A handler may destroy this control, so the event below is raised only if self still refers
    // to it.
    Ref<TouchControl> self(this);
    PointerEventData data{{}, 0, gameObject()};
    for (auto* c : gameObject()->GetComponents<Component>())
        if (c != this && c->isActiveAndEnabled()) c->OnPointerDown(data);
    if (self) onPointerDown.Invoke(index_);
    return true;
}

// The state changes before the event, so a handler that calls back in or disables the control
// doesn't raise it twice.
void TouchControl::PointerUp() {
    if (state_ != State::Pressed) return;
    state_ = State::Active;
    onPointerUp.Invoke(index_);
}

void TouchControl::OnDisable() {
    PointerUp();
}

bool TouchButton::Press() {
    if (!PointerDown()) return false;
    PointerUp();
    return true;
}

bool TouchStick::PointerDown() {
    if (fingerDown_) return true;
    if (!TouchControl::PointerDown()) return false;
    fingerDown_ = true;
    direction_ = {};
    return true;
}

bool TouchStick::Drag(Vector2 offset) {
    if (!PointerDown()) return false;
    Vector2 d = offset / radius_;
    float length = std::min(d.magnitude(), 1.0f);
    if (length <= deadZone_) {
        direction_ = {};
    } else {
        // Rescales the range outside the dead zone to 0..1, so the output rises from zero without
        // a jump: with radius 100 and dead zone 0.2, an offset of 60 gives (0.6 - 0.2) / 0.8 =
        // 0.5.
        direction_ = d.normalized() * ((length - deadZone_) / (1.0f - deadZone_));
    }
    return true;
}

void TouchStick::Release() {
    if (!fingerDown_) return;
    fingerDown_ = false;
    direction_ = {};
    TouchControl::PointerUp();
}

bool TouchInput::Press(std::string_view objectName) {
    for (auto* b : GameObject::FindObjectsOfType<TouchButton>()) {
        if (b->name() == objectName && b->isActiveAndEnabled()) {
            Pending().downs.emplace_back(b);
            return true;
        }
    }
    return false;
}

// x and y are fractions of the radius, made into an offset here because Drag divides by the radius
// again.
bool TouchInput::SetStick(float x, float y) {
    TouchStick* s = ActiveStick();
    if (!s) return false;
    Pending().stick.push_back({s, false, Vector2{x, y} * s->radius()});
    return true;
}

bool TouchInput::ReleaseStick() {
    TouchStick* s = ActiveStick();
    if (!s) return false;
    Pending().stick.push_back({s, true, {}});
    return true;
}

void TouchInput::Deliver() {
    Queue& q = Pending();
    // Moved out first, because the loop over downs refills q.ups for the next call.
    auto ups = std::move(q.ups);
    q.ups.clear();
    for (auto& b : ups)
        if (b) b->PointerUp();
    auto downs = std::move(q.downs);
    q.downs.clear();
    for (auto& b : downs) {
        if (b && b->PointerDown()) q.ups.push_back(b);
    }
    auto moves = std::move(q.stick);
    q.stick.clear();
    for (auto& m : moves) {
        if (!m.stick) continue;
        if (m.release)
            m.stick->Release();
        else
            m.stick->Drag(m.offset);
    }
}

void TouchInput::Reset() {
    Queue& q = Pending();
    q.downs.clear();
    q.ups.clear();
    q.stick.clear();
}

}  // namespace engine
