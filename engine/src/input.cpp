/*
 * Simulates key and pointer input for the frame loop. The Press methods only queue; Deliver, run
 * in the Input phase, turns the queue into the state that the query methods read until the next
 * delivery. A press made after that phase therefore shows up one frame later.
 */
#include "engine/input.h"

#include <set>
#include <vector>

#include "engine/camera.h"
#include "engine/loop.h"
#include "engine/object.h"
#include "engine/physics.h"
#include "engine/touch.h"
#include "facilities.h"

namespace engine {

namespace {
struct Keys {
    std::vector<std::string> queued;
    // The transparent comparator lets GetKeyDown look up a string_view without building a string.
    std::set<std::string, std::less<>> down;
    std::vector<Vector2> queuedPresses;
    bool pointerDown = false;
    Vector2 pointer{};
};
Keys& K() {
    static Keys k;
    return k;
}

// The pointer-down call on whatever the main camera's ray through the point hits.
void PressScene(Vector2 point) {
    Camera* cam = Camera::main();
    if (!cam) return;
    Ray ray = cam->ScreenPointToRay({point.x, point.y, 0.0f});
    RaycastHit hit;
    if (!Physics::Raycast(ray.origin, ray.direction, hit)) return;
    GameObject* go = hit.collider->gameObject();
    Ref<GameObject> target(go);
    PointerEventData data{point, 0, go};
    for (auto* c : go->GetComponents<Component>()) {
        if (!target) return;  // a handler destroyed it
        // Tested per component, since an earlier handler may have disabled a later one.
        if (c->isActiveAndEnabled()) c->OnPointerDown(data);
    }
}

void Deliver() {
    auto& keys = K();
    // A key counts as down for one delivery only, and repeated presses of one name merge in the
    // set.
    keys.down.clear();
    for (auto& name : keys.queued) keys.down.insert(name);
    keys.queued.clear();
    // Taken out before any handler runs, so a handler that presses again queues for the next frame
    // instead of changing the vector being looped over.
    auto presses = std::move(keys.queuedPresses);
    keys.queuedPresses.clear();
    keys.pointerDown = !presses.empty();
    for (Vector2 p : presses) {
        // Set before the call so handlers read their own press position; afterwards the last press
        // of the frame stays.
        keys.pointer = p;
        PressScene(p);
    }
}
}  // namespace

void detail::InstallInput() {
    Loop::AddSystem(Phase::Input, 0, &Deliver, [] {
        auto& keys = K();
        keys.queued.clear();
        keys.down.clear();
        keys.queuedPresses.clear();
        keys.pointerDown = false;
        keys.pointer = {};
    });
}

void Input::PressKey(std::string_view name) {
    K().queued.emplace_back(name);
}
bool Input::GetKeyDown(std::string_view name) {
    return K().down.count(name) > 0;
}

void Input::PressPointer(Vector2 screenPoint) {
    K().queuedPresses.push_back(screenPoint);
}

// True means the press was queued, not that the target got it: the ray is cast at delivery, and a
// nearer collider takes the hit.
bool Input::PressPointerOn(const GameObject& target) {
    if (!target.activeInHierarchy()) return false;
    Camera* cam = Camera::main();
    if (!cam) return false;
    Vector3 centre = target.transform()->position();
    if (auto* collider = target.GetComponent<Collider>()) centre = collider->bounds().center;
    Vector3 screen = cam->WorldToScreenPoint(centre);
    // Points at or behind the camera plane have no usable screen position.
    if (screen.z <= 0.0f) return false;
    PressPointer({screen.x, screen.y});
    return true;
}

bool Input::GetMouseButtonDown(int button) {
    return button == 0 && K().pointerDown;
}

Vector3 Input::mousePosition() {
    return {K().pointer.x, K().pointer.y, 0.0f};
}

}  // namespace engine
