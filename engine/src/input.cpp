#include "engine/input.h"

#include <set>
#include <vector>

#include "engine/loop.h"
#include "facilities.h"

namespace engine {

namespace {
struct PointerEvent {
    enum class Kind { Down, Move, Up } kind;
    Vector2 position;
};
struct Keys {
    std::vector<std::string> queued;
    std::set<std::string, std::less<>> down;
    std::vector<PointerEvent> pointerQueue;
    bool pointerHeld = false, pointerWentDown = false, pointerWentUp = false;
    Vector2 pointerPosition{};
};
void Deliver(Keys& keys) {
    keys.down.clear();
    for (auto& name : keys.queued) keys.down.insert(name);
    keys.queued.clear();
    keys.pointerWentDown = keys.pointerWentUp = false;
    for (const PointerEvent& e : keys.pointerQueue) {
        keys.pointerPosition = e.position;
        if (e.kind == PointerEvent::Kind::Down && !keys.pointerHeld) {
            keys.pointerHeld = keys.pointerWentDown = true;
        } else if (e.kind == PointerEvent::Kind::Up && keys.pointerHeld) {
            keys.pointerHeld = false;
            keys.pointerWentUp = true;
        }
    }
    keys.pointerQueue.clear();
}
Keys& K() {
    static Keys k;
    return k;
}
}  // namespace

void detail::InstallInput() {
    Loop::AddSystem(
        Phase::Input, 0, [] { Deliver(K()); }, [] { K() = Keys{}; });
}

void Input::PressKey(std::string_view name) {
    K().queued.emplace_back(name);
}
bool Input::GetKeyDown(std::string_view name) {
    return K().down.count(name) > 0;
}

void Input::PointerDown(Vector2 position) {
    K().pointerQueue.push_back({PointerEvent::Kind::Down, position});
}
void Input::PointerMove(Vector2 position) {
    K().pointerQueue.push_back({PointerEvent::Kind::Move, position});
}
void Input::PointerUp(Vector2 position) {
    K().pointerQueue.push_back({PointerEvent::Kind::Up, position});
}
bool Input::GetMouseButtonDown(int button) {
    return button == 0 && K().pointerWentDown;
}
bool Input::GetMouseButton(int button) {
    return button == 0 && K().pointerHeld;
}
bool Input::GetMouseButtonUp(int button) {
    return button == 0 && K().pointerWentUp;
}
Vector2 Input::mousePosition() {
    return K().pointerPosition;
}

}  // namespace engine
