// The dragon templates, one per rarity of the dragon list asset, and the dragon egg's template.
#include "DragonTemplates.h"

#include <string>

#include "GameScenes.h"
#include "Items/Dragon.h"
#include "Items/Seed.h"
#include "ScriptableObject/AssetSlots.h"
#include "ScriptableObject/DragonSO.h"
#include "ScriptableObject/GameAssets.h"
#include "ScriptableObject/SeedDataScriptableObject.h"
#include "WorldBuild.h"
#include "engine/animation.h"
#include "engine/autosave.h"
#include "engine/object.h"
#include "engine/particles.h"
#include "engine/physics.h"
#include "engine/render.h"
#include "engine/scene.h"
#include "engine/ui.h"

using namespace engine;

namespace {

// A placed dragon's pivot stands 2.906 m up; its body, collider and fire point hang below the pivot so
// that it sits on the ground and its shots fly at the height of the enemies it fires at.
constexpr float kBodyDrop = Dragon::kPlacedHeight;
constexpr float kShotHeight = 0.8f;  // above the ground: through minions and bosses alike

GameObject* Child(GameObject* parent, const std::string& name, Vector3 local = {}) {
    GameObject* go = GameObject::Create(name, parent->transform());
    go->transform()->SetLocalPosition(local);
    return go;
}

Image* Widget(GameObject* parent, const std::string& name, float fill = 1.0f) {
    GameObject* go = Child(parent, name);
    go->AddComponent<RectTransform>();
    auto* image = go->AddComponent<Image>();
    image->SetFillAmount(fill);
    return image;
}

// The world-space panel above the body: heart with its mask, experience bar (hidden) and level label.
void BuildPanel(GameObject* root, float bodyHeight) {
    GameObject* canvas = Child(root, "Canvas", {0, -kBodyDrop + bodyHeight + 0.5f, 0});
    canvas->AddComponent<Canvas>();
    Image* heart = Widget(canvas, "心");
    Widget(heart->gameObject(), "mask", 0.0f);
    Image* bar = Widget(canvas, "经验条");
    Widget(bar->gameObject(), "value", 0.0f);
    bar->gameObject()->SetActive(false);
    Child(canvas, "等级显示")->AddComponent<TextMesh>();
}

GameObject* BuildDragon(const DragonLook& look) {
    GameObject* root = GameObject::Create(look.templateName);
    root->SetTag("Dragon");
    root->SetLayer(LayerMask::NameToLayer("Interaction"));
    // Kinematic until its set-up says otherwise: a hatched dragon does not drop before it is placed.
    auto* body = root->AddComponent<Rigidbody>();
    body->mass = 3.0f;
    body->isKinematic = true;
    auto* box = root->AddComponent<BoxCollider>();
    box->size = look.bodySize;
    box->center = {0, -kBodyDrop + look.bodySize.y * 0.5f, 0};
    root->AddComponent<AutoSave>();
    WorldBuild::ItemClips(root);

    GameObject* model = Child(root, "Model", {0, -kBodyDrop, 0});
    model->AddComponent<SkinnedMeshRenderer>()->SetSharedMesh(
        Mesh::Create(look.templateName + "Mesh", look.bodySize, {0, look.bodySize.y * 0.5f, 0}));
    auto* animator = model->AddComponent<Animator>();
    for (int i = 1; i <= 7; ++i) animator->AddState("Idle" + std::to_string(i), 2.0f, true);
    for (int i = 1; i <= 5; ++i) animator->AddState("Attack" + std::to_string(i), 0.6f + 0.05f * i);
    animator->AddState("Die", 1.5f);
    auto* healClip = model->AddComponent<Animation>();
    healClip->AddClip("龙加血", 0.8f);
    healClip->SetPlayAutomatically(false);

    Child(root, "发射位置", {0, -kBodyDrop + kShotHeight, look.bodySize.z * 0.5f + 0.2f});
    Child(root, "金币接收点", {0, -kBodyDrop + look.bodySize.y, 0});
    BuildPanel(root, look.bodySize.y);

    GameObject* heal = Child(root, "加血特效", {0, -kBodyDrop + look.bodySize.y * 0.5f, 0});
    auto* fx = heal->AddComponent<ParticleSystem>();
    fx->main.playOnAwake = false;
    fx->main.loop = false;
    fx->main.duration = 1.0f;
    fx->main.startLifetime = 1.0f;

    auto* dragon = root->AddComponent<Dragon>();
    auto* so = GameAssets::ItemAs<DragonSO>(look.assetName);
    dragon->itemData = so;
    dragon->matAddHeathAnimation = healClip;
    dragon->coinReceivePoint = root->transform()->Find("金币接收点");
    // The template's record: alive at the kind's full health; a hatch gives the dragon its own.
    int health = so ? so->maxHealth : 1;
    dragon->dragonDate.currentHealth = dragon->dragonDate.maxHealth = health;
    dragon->dragonDate.inScene = InScene::家园;
    return root;
}

GameObject* BuildEgg() {
    GameObject* root = GameObject::Create(DragonTemplates::kEgg);
    root->SetLayer(LayerMask::NameToLayer("Interaction"));
    // Heavy enough that the generator's upward throw lifts it a few metres, not a hundred.
    auto* body = root->AddComponent<Rigidbody>();
    body->mass = 5.0f;
    body->drag = WorldBuild::kItemDrag;  // put down, it comes to rest instead of sliding on
    root->AddComponent<SphereCollider>()->radius = 0.4f;
    root->AddComponent<AutoSave>();
    WorldBuild::ItemClips(root);

    // The first child: the shell, turned round as the egg grows.
    GameObject* shell = Child(root, "蛋壳");
    auto* renderer = shell->AddComponent<MeshRenderer>();
    renderer->SetLocalBounds({0, 0, 0}, {0.7f, 0.9f, 0.7f});
    renderer->SetSharedMaterial(Material::Create("龙蛋材质"));
    auto* animator = shell->AddComponent<Animator>();
    animator->AddState("Idle", 1.0f, true);
    animator->AddState("种下", 0.6f);

    GameObject* barObject = Child(root, "孵化进度", {0, 1.0f, 0});
    barObject->AddComponent<Canvas>();
    auto* slider = barObject->AddComponent<Slider>();
    barObject->SetActive(false);

    auto* seed = root->AddComponent<Seed>();
    auto* asset = GameAssets::ItemAs<SeedDataScriptableObject>(DragonTemplates::kEggAsset);
    seed->itemData = asset;
    seed->sliderGo = barObject;
    seed->seedSlider = slider;
    seed->eggRenderer = {renderer};
    seed->seedData = SeedData(false, 0.0f, asset ? asset->NeedMaxSeedTimer : 10.0f, false);
    return root;
}

}  // namespace

const std::vector<DragonLook>& DragonTemplates::Looks() {
    static const std::vector<DragonLook> looks = {
        {"普通龙", "普通龙", {1.2f, 1.4f, 1.8f}},
        {"稀有龙", "稀有龙", {1.4f, 1.6f, 2.0f}},
        {"史诗龙", "史诗龙", {1.6f, 1.9f, 2.4f}},
    };
    return looks;
}

void RegisterDragonTemplates() {
    for (const DragonLook& look : DragonTemplates::Looks())
        Templates::Register(
            look.templateName, [look] { return BuildDragon(look); }, "", AssetSlots::kDragon);
    Templates::Register(DragonTemplates::kEgg, &BuildEgg);
}
