// Templates reached by resource path: the furniture rewards and the ending's bulldozer.
#include <string>

#include "GameScenes.h"
#include "Items/CarTriggerControler.h"
#include "Items/Furniture.h"
#include "engine/object.h"
#include "engine/physics.h"
#include "engine/render.h"
#include "engine/scene.h"

using engine::GameObject;

namespace {

GameObject* Prop(const std::string& name, engine::Vector3 size) {
    GameObject* go = GameObject::Create(name);
    GameObject* model = GameObject::Create("model", go->transform());
    auto* renderer = model->AddComponent<engine::MeshRenderer>();
    renderer->SetLocalBounds({0, size.y * 0.5f, 0}, size);
    return go;
}

// A furniture reward: it appears above the home, jumps down to the meadow and flies into the girl.
// It lands clear of the home stump (2 m round, its roots reaching 2.8 m) by the prop's own half
// length at least.
GameObject* FurnitureProp(const std::string& name, engine::Vector3 size) {
    GameObject* go = Prop(name, size);
    go->transform()->SetPosition({0.0f, 3.0f, 0.0f});
    auto* furniture = go->AddComponent<Furniture>();
    furniture->groundY = 0.0f;  // the meadow's ground
    furniture->randomRadiusRange = {4.0f, 6.0f};
    return go;
}

// The ending places the bulldozer with its pivot 11.4 m up; the model and the trigger volume hang
// that far below it, so that it drives along the ground at y 0 through the player's spot and the
// home instead of passing over them.
constexpr float kBulldozerPivotHeight = 11.4f;

// Moved by its tween, so its body is kinematic; the trigger volume smashes what it drives into.
GameObject* BuildBulldozer() {
    GameObject* car = Prop("chache", {6.0f, 4.0f, 10.0f});
    car->transform()->Find("model")->SetLocalPosition({0, -kBulldozerPivotHeight, 0});
    auto* body = car->AddComponent<engine::Rigidbody>();
    body->isKinematic = true;
    body->useGravity = false;
    auto* volume = car->AddComponent<engine::BoxCollider>();
    volume->isTrigger = true;
    volume->center = {0, 2.0f - kBulldozerPivotHeight, 0};
    volume->size = {6.0f, 4.0f, 10.0f};
    car->AddComponent<CarTriggerControler>();
    return car;
}

}  // namespace

void RegisterClockTemplates() {
    const std::pair<const char*, engine::Vector3> furniture[] = {
        {"chuang", {2.0f, 0.8f, 1.2f}},
        {"huolu", {1.0f, 1.2f, 1.0f}},
        {"taideng", {0.4f, 0.9f, 0.4f}},
        {"biao", {0.5f, 0.5f, 0.2f}},
    };
    for (auto& [name, size] : furniture) {
        std::string n = name;
        engine::Vector3 s = size;
        engine::Templates::Register(
            n, [n, s] { return FurnitureProp(n, s); }, "Prefabs/家具/" + n);
    }
    engine::Templates::Register("chache", BuildBulldozer, "Prefabs/铲车/chache");
}
