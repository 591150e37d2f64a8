// Scene "Main": the wild's part. The ground everywhere, the home ground and the home-area volume round
// the stump, the dig area with its ground out in the wild, and the catcher spawner with its danger
// marker (the catchers under it come from their own builder).
#include <string>

#include "Dig/DigManager.h"
#include "MainScene.h"
#include "Manager/EnemyWildManager.h"
#include "Trigger/WildTrigger.h"
#include "engine/object.h"
#include "engine/physics.h"

using namespace engine;

namespace {

constexpr float kWorldSide = 400.0f;
// The home area: a square round the stump at the origin, with the spot before the stump inside.
constexpr float kHomeSide = 20.0f;
// The dig area lies in the wild beyond the home area's near side, its cells reaching the level-1
// and level-2 rings.
constexpr Vector3 kDigCenter{0.0f, 0.0f, -30.0f};
constexpr float kDigSide = 30.0f;

// A flat slab whose top is the ground level y = 0.
BoxCollider* Slab(GameObject* go, float side, float thickness) {
    auto* box = go->AddComponent<BoxCollider>();
    box->size = {side, thickness, side};
    box->center = {0.0f, -thickness / 2.0f, 0.0f};
    return box;
}

GameObject* Child(GameObject* parent, const std::string& name) {
    return GameObject::Create(name, parent ? parent->transform() : nullptr);
}

}  // namespace

MainWildPart BuildMainWild(const MainBattlePart& battle, const MainPlayerPart& player) {
    // Thick, so that a fall from the flight home never passes through it in one step.
    Slab(GameObject::Create("Ground"), kWorldSide, 10.0f);

    GameObject* stump = battle.stump.Get();
    GameObject* homeGround = Child(stump, "HomeGround");
    homeGround->SetLayer(LayerMask::NameToLayer("Home"));
    Slab(homeGround, kHomeSide, 0.2f);

    GameObject* homeArea = Child(stump, "HomeArea");
    auto* volume = homeArea->AddComponent<BoxCollider>();
    volume->isTrigger = true;
    volume->size = {kHomeSide, 14.0f, kHomeSide};  // up to the flight's height
    volume->center = {0.0f, 5.0f, 0.0f};
    homeArea->AddComponent<WildTrigger>();

    GameObject* digArea = GameObject::Create("DigManager");
    digArea->transform()->SetPosition(kDigCenter);
    auto* grid = digArea->AddComponent<DigManager>();
    grid->areaCenter = kDigCenter;
    grid->areaWidth = grid->areaHeight = kDigSide;
    GameObject* digGround = Child(digArea, "DigGround");
    digGround->SetLayer(LayerMask::NameToLayer("Dig"));
    Slab(digGround, kDigSide, 0.2f);

    GameObject* spawnerGo = GameObject::Create("EnemyWildManager");
    auto* spawner = spawnerGo->AddComponent<EnemyWildManager>();
    if (player.girl) spawner->player = player.girl->transform();
    GameObject* marker = Child(spawnerGo, "危险提示");
    marker->SetActive(false);
    spawner->dangerWarning = marker;
    return {spawner};
}
