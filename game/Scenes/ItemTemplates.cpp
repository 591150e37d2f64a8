// The templates of the carryable drops: the earth blocks by level (named in the wall list asset)
// and the foods the fruit trees drop (named by the food pool), each with its item asset, its
// model and the clips its kind plays.
#include <string>

#include "GameScenes.h"
#include "Items/Food.h"
#include "Items/Wall.h"
#include "ScriptableObject/AssetSlots.h"
#include "ScriptableObject/FoodDataScriptableObject.h"
#include "ScriptableObject/GameAssets.h"
#include "WorldBuild.h"
#include "engine/autosave.h"
#include "engine/object.h"
#include "engine/particles.h"
#include "engine/physics.h"
#include "engine/scene.h"

using namespace engine;
using WorldBuild::AddClips;
using WorldBuild::AddModel;
using WorldBuild::Child;

namespace {

constexpr float kClipSeconds = 0.3f;

// The body every drop shares: on the "Interaction" layer, falling and coming to rest.
GameObject* BuildBody(const std::string& name, const char* tag) {
    GameObject* go = GameObject::Create(name);
    go->SetTag(tag);
    go->SetLayer(LayerMask::NameToLayer("Interaction"));
    go->AddComponent<Rigidbody>()->drag = WorldBuild::kItemDrag;
    return go;
}

// An earth block: a metre cube tagged "Wall", kept by the auto-save set so that walls at home stay.
GameObject* BuildBlock(const std::string& name, Color tint) {
    GameObject* go = BuildBody(name, "Wall");
    go->AddComponent<BoxCollider>()->size = Vector3{1.0f, 1.0f, 1.0f};
    go->AddComponent<AutoSave>();
    AddClips(go, {"item拾取缩放动画", "item丢弃缩放动画", Wall::kHitClip}, kClipSeconds);
    AddModel(Child(go, "Model"), name, {1.0f, 1.0f, 1.0f}, {}, tint);
    go->AddComponent<Wall>()->itemData = GameAssets::Item(name);
    return go;
}

// A food: the whole model and the eaten one (hidden), the crumbs a bite throws and its record; kept
// by the auto-save set with the bites it has left.
GameObject* BuildFood(const std::string& name, Color whole, Color eaten) {
    GameObject* go = BuildBody(name, "Untagged");
    go->GetComponent<Rigidbody>()->mass = 0.3f;
    go->AddComponent<SphereCollider>()->radius = 0.2f;
    go->AddComponent<AutoSave>();
    AddClips(go, {"item拾取缩放动画", "item丢弃缩放动画", "玩家碰撞到我", Food::kEatClip}, kClipSeconds);
    GameObject* wholeModel = Child(go, "完整");
    AddModel(wholeModel, name, {0.4f, 0.4f, 0.4f}, {}, whole);
    GameObject* eatenModel = Child(go, "吃剩");
    AddModel(eatenModel, name + "吃剩", {0.15f, 0.35f, 0.15f}, {}, eaten);
    eatenModel->SetActive(false);
    auto* crumbs = Child(go, "碎屑")->AddComponent<ParticleSystem>();
    crumbs->main.playOnAwake = false;
    crumbs->main.loop = false;
    crumbs->main.duration = 0.4f;
    crumbs->main.startLifetime = 0.4f;

    auto* food = go->AddComponent<Food>();
    food->itemData = GameAssets::Item(name);
    food->itemModles = {wholeModel, eatenModel};
    if (auto* asset = GameAssets::ItemAs<FoodDataScriptableObject>(name))
        food->currentFoodData = asset->GetFoodData();
    return go;
}

}  // namespace

void RegisterItemTemplates() {
    const auto block = [](const char* name, Color color) {
        Templates::Register(
            name, [name, color] { return BuildBlock(name, color); }, "", AssetSlots::kBlock);
    };
    block("普通土块", Color{0.55f, 0.4f, 0.25f});
    block("中等土块", Color{0.45f, 0.32f, 0.2f});
    block("高级土块", Color{0.35f, 0.3f, 0.3f});
    Templates::Register("苹果", [] {
        return BuildFood("苹果", Color{0.85f, 0.15f, 0.1f}, Color{0.9f, 0.85f, 0.6f});
    });
    Templates::Register("蘑菇", [] {
        return BuildFood("蘑菇", Color{0.8f, 0.6f, 0.45f}, Color{0.6f, 0.5f, 0.4f});
    });
}
