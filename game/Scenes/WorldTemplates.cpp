// Templates of the world: trees and flowers.
#include "WorldTemplates.h"

#include "GameScenes.h"
#include "Items/Plant.h"
#include "Items/TreeItem.h"
#include "Items/TreeTriggerMat.h"
#include "Player/PetSpirit.h"
#include "ScriptableObject/GameAssets.h"
#include "WorldBuild.h"
#include "engine/animation.h"
#include "engine/autosave.h"
#include "engine/particles.h"
#include "engine/physics.h"
#include "engine/scene.h"
#include "engine/ui.h"

using namespace engine;
using WorldBuild::AddModel;
using WorldBuild::Child;

namespace {

constexpr Vector3 kCrown{3.0f, 5.0f, 3.0f};
constexpr Color kRedTint{0.9f, 0.2f, 0.2f};
constexpr Color kYellowTint{0.95f, 0.85f, 0.2f};
constexpr Color kPurpleTint{0.6f, 0.3f, 0.85f};

// A tree: its trunk on the root (struck and observed there, never switched off), its model as the
// first child (the one the streaming shows and hides) and the trigger that lets the camera see
// through it as the second.
GameObject* BuildTree(const char* name, Color foliage) {
    GameObject* root = GameObject::Create(name);
    auto* trunk = root->AddComponent<CapsuleCollider>();
    trunk->radius = 0.4f;
    trunk->height = 4.0f;
    trunk->center = {0.0f, 2.0f, 0.0f};

    GameObject* model = Child(root, "Model");
    AddModel(model, name, kCrown, {0.0f, kCrown.y / 2.0f, 0.0f}, foliage)
        ->sharedMaterial()
        ->SetFloat(TreeTriggerMat::kAlphaCutoff, TreeTriggerMat::kNormal);

    GameObject* trigger = Child(root, "TreeTrigger");
    trigger->SetTag("TreeTrigger");
    auto* volume = trigger->AddComponent<BoxCollider>();
    volume->isTrigger = true;
    volume->size = kCrown;
    volume->center = {0.0f, kCrown.y / 2.0f, 0.0f};
    trigger->AddComponent<TreeTriggerMat>()->tree = model;
    return root;
}

GameObject* BuildFruitTree() {
    GameObject* root = BuildTree(WorldTemplates::kFruitTree, Color{0.25f, 0.6f, 0.2f});
    root->SetLayer(LayerMask::NameToLayer("Interaction"));  // found by the observe command
    root->AddComponent<Animation>()->AddClip(TreeItem::kHitClip, 0.5f);
    auto* hit = Child(root, "受击粒子", {0.0f, 2.5f, 0.0f})->AddComponent<ParticleSystem>();
    hit->main.playOnAwake = false;
    hit->main.loop = false;
    hit->main.duration = 0.5f;
    hit->emission.rateOverTime = 0.0f;
    hit->emission.bursts = {{0.0f, 12}};
    auto* tree = root->AddComponent<TreeItem>();
    tree->dropPosition = Child(root, "掉落点", {1.2f, 2.0f, 0.0f})->transform();
    return root;
}

// A flower of the field: the flower item with its collider and pick-up clip, drawn in its colour.
GameObject* BuildFlower(const char* name, const char* color, Color tint) {
    GameObject* root = GameObject::Create(name);
    auto* collider = root->AddComponent<SphereCollider>();
    collider->radius = 0.3f;
    collider->center = {0.0f, 0.3f, 0.0f};
    root->AddComponent<Animation>()->AddClip(Plant::kPickUpClip, 0.3f);
    AddModel(root, name, {0.4f, 0.6f, 0.4f}, {0.0f, 0.3f, 0.0f}, tint);
    auto* plant = root->AddComponent<Plant>();
    plant->flowerColor = color;
    plant->itemData = GameAssets::Item("花");  // what the carried records hold for a flower
    return root;
}

// A saved flower: the same flower, named by its colour and kept by the auto-save set.
GameObject* BuildSavedFlower(const char* color, Color tint) {
    GameObject* root = BuildFlower(color, color, tint);
    root->AddComponent<AutoSave>();
    return root;
}

// The pet spirit, crying: its controller, the volume that the player's touch enters, its model with
// the idle and run states, the text over its head and two tears.
GameObject* BuildPetSpirit() {
    GameObject* go = GameObject::Create("PetSpirit");
    auto* controller = go->AddComponent<CharacterController>();
    controller->radius = 0.3f;
    controller->height = 0.8f;
    controller->center = {0.0f, 0.4f, 0.0f};
    auto* touch = go->AddComponent<SphereCollider>();
    touch->isTrigger = true;
    touch->radius = 1.5f;
    touch->center = {0.0f, 0.5f, 0.0f};

    GameObject* model = Child(go, "Model");
    AddModel(model, "PetSpirit", {0.6f, 0.8f, 0.6f}, {0.0f, 0.4f, 0.0f}, Color{0.7f, 0.9f, 1.0f});
    auto* animator = model->AddComponent<Animator>();
    animator->AddState("Idle", 1.5f, true);
    animator->AddState("Idle2", 2.0f, true);
    animator->AddState("Run", 0.6f, true);
    animator->Play("Idle");

    GameObject* text = Child(go, "Text", {0.0f, 1.4f, 0.0f});
    text->AddComponent<TextMesh>()->SetText("呜呜……");

    auto* spirit = go->AddComponent<PetSpirit>();
    spirit->talks = {"谢谢你找到我！", "我一个人在这里迷路了好久……", "以后就让我跟着你吧！"};
    spirit->textMesh = text->GetComponent<TextMesh>();
    spirit->characterController = controller;
    spirit->animator = animator;
    spirit->idleAnim = {"Idle", "Idle2"};
    spirit->col = touch;
    for (float side : {-0.15f, 0.15f}) {
        GameObject* tear = Child(go, "眼泪", {side, 0.6f, 0.25f});
        AddModel(tear, "眼泪", {0.06f, 0.12f, 0.06f}, {}, Color{0.5f, 0.7f, 1.0f});
        spirit->TearsGo.emplace_back(tear);
    }
    return go;
}

}  // namespace

void RegisterWorldTemplates() {
    using namespace WorldTemplates;
    Templates::Register(kFruitTree, &BuildFruitTree);
    Templates::Register(kPine, [] { return BuildTree(kPine, Color{0.1f, 0.4f, 0.25f}); });
    Templates::Register(kPetSpirit, &BuildPetSpirit);
    Templates::Register(kBirch, [] { return BuildTree(kBirch, Color{0.55f, 0.75f, 0.3f}); });

    Templates::Register(kRedFlower, [] { return BuildFlower(kRedFlower, kRed, kRedTint); });
    Templates::Register(kYellowFlower, [] { return BuildFlower(kYellowFlower, kYellow, kYellowTint); });
    Templates::Register(kPurpleFlower, [] { return BuildFlower(kPurpleFlower, kPurple, kPurpleTint); });
    Templates::Register(kRed, [] { return BuildSavedFlower(kRed, kRedTint); });
    Templates::Register(kYellow, [] { return BuildSavedFlower(kYellow, kYellowTint); });
    Templates::Register(kPurple, [] { return BuildSavedFlower(kPurple, kPurpleTint); });
}
