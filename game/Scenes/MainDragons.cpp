// Scene "Main": the dragons' part. The egg generator with the egg template, the hatcher with the dragon
// list, and the heal zone on the home ground beside the stump.
#include "DragonTemplates.h"
#include "MainScene.h"
#include "Manager/DragonEggControlerManager.h"
#include "Manager/DragonItemManager.h"
#include "Pet/AddDragonHealth.h"
#include "ScriptableObject/GameAssets.h"
#include "engine/object.h"
#include "engine/physics.h"
#include "engine/render.h"

using namespace engine;

namespace {

// A dragon placed on this pad, north of the stump, is healed while it stands there.
constexpr Vector3 kHealZoneOffset{0.0f, 0.0f, 5.0f};
constexpr Vector3 kHealZoneSize{4.0f, 6.0f, 4.0f};

}  // namespace

void BuildMainDragons(const MainBattlePart& battle) {
    GameAssets::EnsureLoaded();

    GameObject* generatorObject = GameObject::Create("DragonEggControlerManager");
    auto* generator = generatorObject->AddComponent<DragonEggControlerManager>();
    generator->DragonEgg = DragonTemplates::kEgg;
    generator->maxEggsGenerated = 3;

    GameObject* hatcherObject = GameObject::Create("DragonItemManager");
    hatcherObject->AddComponent<DragonItemManager>()->dragonListSo = &GameAssets::DragonList();

    GameObject* zone = GameObject::Create("龙的治疗区域");
    zone->transform()->SetPosition(HomeCenter(battle) + kHealZoneOffset);
    auto* volume = zone->AddComponent<BoxCollider>();
    volume->isTrigger = true;
    volume->size = kHealZoneSize;
    volume->center = {0.0f, kHealZoneSize.y * 0.5f, 0.0f};
    zone->AddComponent<AddDragonHealth>();
    GameObject* pad = GameObject::Create("治疗台", zone->transform());
    pad->AddComponent<MeshRenderer>()->SetLocalBounds({0, 0.05f, 0},
                                                      {kHealZoneSize.x, 0.1f, kHealZoneSize.z});
}
