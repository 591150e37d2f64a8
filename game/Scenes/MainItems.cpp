// Scene "Main": the items' part. On the girl: the carried stack's parent above her head, her mouth,
// belly and home arrow, and the components of carrying, eating, the item commands and the bump
// detection; in the world round the home: a toy and a wandering figure.
#include <string>

#include "Items/Npc.h"
#include "Items/Toy.h"
#include "Items/Wall.h"
#include "MainScene.h"
#include "Player/CollisionInteractionControl.h"
#include "Player/DragonControl.h"
#include "Player/EatingControl.h"
#include "Player/InventroyControl.h"
#include "Player/PlayerInScene.h"
#include "Player/PlayerInterAction.h"
#include "Player/PlayerState.h"
#include "Player/SeedControl.h"
#include "ScriptableObject/GameAssets.h"
#include "WorldBuild.h"
#include "engine/log.h"
#include "engine/object.h"
#include "engine/physics.h"
#include "engine/report.h"

using namespace engine;
using WorldBuild::AddClips;
using WorldBuild::AddModel;
using WorldBuild::Child;

namespace {

// Above her head (her pivot is the capsule's centre) and a little ahead, so that what she puts down
// is thrown clear of her instead of through her.
constexpr Vector3 kStackPoint{0.0f, 1.6f, 1.1f};
constexpr float kItemClip = 0.3f;

void BuildPlayerPoints(GameObject* player) {
    auto* stack = player->GetComponent<InventroyControl>();
    auto* hunger = player->GetComponent<PlayerState>();
    if (!stack || !hunger) {
        Log::Error("[MainItems] 玩家缺少 InventroyControl 或 PlayerState");
        return;
    }
    stack->inventoryParent = Child(player, "背包", kStackPoint)->transform();
    GameObject* mouth = Child(player, "嘴", kMouthPoint);
    // Points of her model, which draws nothing of its own here: a renderer on them would hide her body.
    GameObject* belly = Child(player, "肚子", {0.0f, -0.1f, 0.0f});
    hunger->Belly = belly->transform();
    GameObject* arrow = Child(player, "回家方向", {0.0f, -0.95f, 0.0f});
    hunger->goHomeDirection = arrow->transform();

    player->AddComponent<SeedControl>();
    player->AddComponent<DragonControl>();
    player->AddComponent<EatingControl>()->eatPosition = mouth->transform();
    player->AddComponent<PlayerInterAction>();
    player->AddComponent<CollisionInteractionControl>();
    player->AddComponent<PlayerInScene>();
}

// A carryable object lying in the world, with the clips every item plays.
GameObject* BuildWorldItem(const std::string& name, Vector3 at, Vector3 size, Color tint) {
    GameObject* go = GameObject::Create(name);
    go->transform()->SetPosition(at);
    go->SetLayer(LayerMask::NameToLayer("Interaction"));
    go->AddComponent<Rigidbody>()->drag = WorldBuild::kItemDrag;
    go->AddComponent<BoxCollider>()->size = size;
    AddClips(go, {"item拾取缩放动画", "item丢弃缩放动画", "玩家碰撞到我"}, kItemClip);
    AddModel(Child(go, "Model"), name, size, {}, tint);
    return go;
}

void BuildToyAndFigure() {
    GameObject* toy =
        BuildWorldItem("玩具熊", {5.0f, 0.3f, 2.0f}, {0.5f, 0.6f, 0.4f}, Color{0.7f, 0.5f, 0.3f});
    toy->AddComponent<Toy>()->itemData = GameAssets::Item("玩具熊");

    // The figure walks by tweens: its body never falls.
    GameObject* figure =
        BuildWorldItem("小人", {-8.0f, 0.5f, 4.0f}, {0.4f, 1.0f, 0.4f}, Color{0.3f, 0.6f, 0.9f});
    figure->GetComponent<Rigidbody>()->isKinematic = true;
    figure->AddComponent<Npc>()->itemData = GameAssets::Item("玩偶");
}

}  // namespace

void BuildMainItems(const MainPlayerPart& player) {
    GameAssets::EnsureLoaded();
    if (player.girl)
        BuildPlayerPoints(player.girl.Get());
    else
        Log::Error("[MainItems] 玩家未创建，跳过背包与进食");
    BuildToyAndFigure();
    StateDump::RegisterStatic("walls", &Wall::DumpAll);
}
