// The pet bird's template, handed out by the food pool, and the scene's list of birds in the dump.
#include <nlohmann/json.hpp>

#include "GameScenes.h"
#include "MainScene.h"
#include "Pet/PetBird.h"
#include "Pet/PetBirdGetEnemyTrigger.h"
#include "Pool/FoodPool.h"
#include "ScriptableObject/GameAssets.h"
#include "ScriptableObject/PetBirdDataSO.h"
#include "WorldBuild.h"
#include "engine/animation.h"
#include "engine/autosave.h"
#include "engine/log.h"
#include "engine/navigation.h"
#include "engine/object.h"
#include "engine/physics.h"
#include "engine/report.h"
#include "engine/scene.h"

using namespace engine;

namespace {

constexpr float kDetectionRadius = 8.0f;  // how far the bird notices enemies in a battle

GameObject* BuildPetBird() {
    GameObject* root = GameObject::Create("宠物鸟");
    root->SetTag("Pet");
    root->SetLayer(LayerMask::NameToLayer("Interaction"));
    auto* box = root->AddComponent<BoxCollider>();
    box->size = Vector3{0.4f, 0.4f, 0.4f};
    box->center = Vector3{0.0f, 0.2f, 0.0f};
    root->AddComponent<Rigidbody>();
    root->AddComponent<AutoSave>();
    WorldBuild::ItemClips(root);
    auto* agent = root->AddComponent<NavMeshAgent>();
    agent->radius = 0.3f;
    agent->height = 1.0f;
    agent->SetEnabled(false);  // the bird walks only at home

    // The first child: the model, turned round when the bird comes alive.
    GameObject* model = WorldBuild::Child(root, "小鸟模型");
    WorldBuild::AddModel(model, "宠物鸟", {0.4f, 0.4f, 0.5f}, {0, 0.2f, 0}, Color{0.95f, 0.8f, 0.2f, 1.0f});
    auto* animator = model->AddComponent<Animator>();
    animator->AddState("等待", 1.0f, true);
    animator->AddState("走", 0.6f, true);
    animator->AddState("被鸟攻击", 0.8f);
    animator->AddState("掉落", 1.0f, true);

    GameObject* detection = WorldBuild::Child(root, "敌人检测");
    auto* volume = detection->AddComponent<SphereCollider>();
    volume->isTrigger = true;
    volume->radius = kDetectionRadius;
    auto* trigger = detection->AddComponent<PetBirdGetEnemyTrigger>();
    detection->SetActive(false);

    auto* bird = root->AddComponent<PetBird>();
    bird->itemData = GameAssets::ItemAs<PetBirdDataSO>("宠物鸟");
    bird->trgGo = detection;
    bird->navMeshAgent = agent;
    trigger->petBird = bird;
    return root;
}

}  // namespace

void RegisterPetTemplates() {
    Templates::Register("宠物鸟", &BuildPetBird);
}

void BuildMainPets(const MainWavesPart& waves) {
    // The birds come from the food pool: the list lives as long as the pool's object.
    GameObject* pool = waves.foodPool ? waves.foodPool->gameObject() : nullptr;
    if (!pool) {
        Log::Warning("[PetTemplates] 场景中没有 FoodPool，宠物鸟列表不进入状态输出");
        return;
    }
    StateDump::Register(pool, "birds", &PetBird::DumpAll);
}
