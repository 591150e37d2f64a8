#pragma once
// Stand-ins for what scene Main does not hold yet, for the window's tests and benchmark: a player
// tagged "Player" who walks where the touch stick points, the stick and the five action buttons
// under the display root, dragons tagged "Dragon". Each is added only when the scene lacks it,
// so the real ones take over as they arrive; the scene's follow camera is given the stand-in player.
#include <string>

#include "Camera/CameraSystem.h"
#include "engine/object.h"
#include "engine/physics.h"
#include "engine/render.h"
#include "engine/time.h"
#include "engine/touch.h"
#include "engine/ui.h"

namespace standins {

// Walks along the stick's ground direction at a fixed speed.
class Walker : public engine::Component {
  public:
    float speed = 4.0f;
    void Update() override {
        auto* stick = engine::GameObject::FindObjectOfType<engine::TouchStick>();
        if (!stick) return;
        transform()->SetPosition(transform()->position() +
                                 stick->groundDirection() * speed * engine::Time::deltaTime);
    }
};

inline engine::GameObject* Player(engine::Vector3 at) {
    if (engine::GameObject* real = engine::GameObject::FindWithTag("Player")) return real;
    engine::GameObject* girl = engine::GameObject::Create("Player");
    girl->SetTag("Player");
    girl->SetLayer(engine::LayerMask::NameToLayer("Player"));
    girl->transform()->SetPosition(at);
    auto* body = girl->AddComponent<engine::CapsuleCollider>();
    body->radius = 0.35f;
    body->height = 1.4f;
    body->center = {0, 0.7f, 0};
    girl->AddComponent<Walker>();
    // The scene's follow camera takes her as its target, behind and above her as the scene places it.
    if (auto* follow = engine::GameObject::FindObjectOfType<CameraSystem>()) {
        constexpr engine::Vector3 behind{0.0f, 6.0f, -8.0f};
        follow->target = girl->transform();
        follow->transform()->SetPosition(at + behind);
        follow->defaultOffset = follow->offset = behind;  // in case its start has run already
    }
    return girl;
}

// The stick and the five action buttons, each button with its cooldown label.
inline void Controls() {
    engine::GameObject* hud = engine::GameObject::Find("Canvas");
    if (!hud || engine::GameObject::FindObjectOfType<engine::TouchStick>()) return;
    engine::GameObject* root = engine::GameObject::Create("操作", hud->transform());
    engine::GameObject::Create("摇杆", root->transform())->AddComponent<engine::TouchStick>();
    int index = 0;
    for (const char* name : {"攻击1", "观察", "放下", "挖掘", "回家"}) {
        engine::GameObject* go = engine::GameObject::Create(name, root->transform());
        auto* button = go->AddComponent<engine::TouchButton>();
        button->SetIndex(index++);
        auto* label = engine::GameObject::Create("冷却", go->transform())->AddComponent<engine::Text>();
        label->SetFontSize(30);
        button->SetLabel(label);
    }
}

inline engine::GameObject* Dragon(engine::Vector3 at) {
    engine::GameObject* dragon = engine::GameObject::Create("龙");
    dragon->SetTag("Dragon");
    dragon->transform()->SetPosition(at);
    auto* body = dragon->AddComponent<engine::MeshRenderer>();
    body->SetLocalBounds({0, 0.8f, 0}, {1.2f, 1.6f, 2.0f}, engine::MeshShape::Capsule);
    auto* head = engine::GameObject::Create("头", dragon->transform())->AddComponent<engine::MeshRenderer>();
    head->SetLocalBounds({0, 1.7f, 0.9f}, {0.7f, 0.7f, 0.7f}, engine::MeshShape::Sphere);
    return dragon;
}

}  // namespace standins
