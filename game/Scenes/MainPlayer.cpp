// Scene "Main": the player's part. The on-screen stick and the five action buttons under their own
// parent on the display root, and the girl: her body, capsule, actor, dig hit and the components of
// the later commands, her model with its animator states and dig event, and her ray points.
#include <string>

#include "Items/CoinTransferManager.h"
#include "MainScene.h"
#include "Player/AttackCooldownSystem.h"
#include "Player/DigState.h"
#include "Player/InventroyControl.h"
#include "Player/PlayerAnimatorEvents.h"
#include "Player/PlayerAttackState.h"
#include "Player/PlayerState.h"
#include "Player/SimpleActor.h"
#include "ScriptableObject/GameAssets.h"
#include "engine/animation.h"
#include "engine/object.h"
#include "engine/physics.h"
#include "engine/touch.h"
#include "engine/ui.h"

using namespace engine;

namespace {

constexpr float kDigClip = 0.8f;     // the dig state's clip, as long as the dig routine
constexpr float kDigEventAt = 0.4f;  // where in it the strike lands

GameObject* Child(GameObject* parent, const std::string& name) {
    return GameObject::Create(name, parent ? parent->transform() : nullptr);
}

TouchStick* BuildStick(GameObject* hud) {
    GameObject* go = Child(hud, "摇杆");
    go->AddComponent<RectTransform>();
    return go->AddComponent<TouchStick>();
}

std::vector<Ref<TouchButton>> BuildActionButtons(GameObject* hud) {
    std::vector<Ref<TouchButton>> buttons;
    GameObject* group = Child(hud, "动作按钮");
    group->AddComponent<RectTransform>();
    int index = 0;
    for (const char* name : kActionButtons) {
        GameObject* go = Child(group, name);
        go->AddComponent<RectTransform>();
        auto* button = go->AddComponent<TouchButton>();
        button->SetIndex(index++);
        GameObject* label = Child(go, "Text");
        label->AddComponent<RectTransform>();
        button->SetLabel(label->AddComponent<Text>());
        go->AddComponent<AttackCooldownSystem>()->targetButton = button;
        buttons.emplace_back(button);
    }
    return buttons;
}

// The model: the states the actor and its commands play (the attack's as long as the attack holds
// them), and the dig clip's strike.
GameObject* BuildModel(GameObject* player, const PlayerAttackState& attack, DigState* dig) {
    GameObject* model = Child(player, "Player");
    auto* animator = model->AddComponent<Animator>();
    for (const char* loop : {"Idle", "idle", "Walk", "飞", "被抓"}) animator->AddState(loop, 1.0f, true);
    animator->AddState("jump", 1.0f);
    animator->AddState(attack.atk1AnimationName, attack.attack1Duration);
    animator->AddState(attack.atk2AnimationName, attack.attack2Duration);
    animator->AddState(attack.atk3AnimationName, attack.attack3Duration);
    animator->AddState("挖掘", kDigClip);
    auto* events = model->AddComponent<PlayerAnimatorEvents>();
    events->digState = dig;
    Ref<PlayerAnimatorEvents> ref(events);
    animator->AddEvent("挖掘", kDigEventAt, [ref] {
        if (ref) ref->OnDigAnimEvent();
    });
    auto* coin = model->AddComponent<Animation>();
    coin->AddClip("玩家吃金币", 0.5f);
    coin->SetPlayAutomatically(false);
    return model;
}

}  // namespace

MainPlayerPart BuildMainPlayer(const MainClockPart& clock, const MainBattlePart& battle,
                               const MainEffectsPart& effects) {
    GameAssets::EnsureLoaded();
    MainPlayerPart part;
    TouchStick* stick = BuildStick(clock.hud.Get());
    part.actionButtons = BuildActionButtons(clock.hud.Get());

    GameObject* player = GameObject::Create("Girl");
    player->SetTag("Player");
    player->SetLayer(LayerMask::NameToLayer("Player"));
    // Resting on the ground before the home stump: the capsule's centre is her pivot.
    const Vector3 home = HomeCenter(battle);
    const Vector3 spot = home + SimpleActor::kHomeSpotOffset;
    player->transform()->SetPosition({spot.x, home.y + 1.0f, spot.z});
    player->AddComponent<Rigidbody>();
    auto* capsule = player->AddComponent<CapsuleCollider>();
    capsule->radius = 0.5f;
    capsule->height = 2.0f;
    auto* attack = player->AddComponent<PlayerAttackState>();
    player->AddComponent<InventroyControl>();
    player->AddComponent<PlayerState>();
    auto* dig = player->AddComponent<DigState>();
    auto* actor = player->AddComponent<SimpleActor>();

    GameObject* model = BuildModel(player, *attack, dig);
    actor->animator = model->GetComponent<Animator>();
    actor->eatGoldAnimation = model->GetComponent<Animation>();
    actor->playerData = &GameAssets::Player();
    actor->homePosition = home;
    actor->inputMove = stick;
    GameObject* observe = Child(player, "RayPosition");
    observe->transform()->SetLocalPosition({0.0f, 0.0f, 0.5f});
    actor->rayPosition = observe->transform();
    GameObject* digRay = Child(player, "DigRayPosition");
    digRay->transform()->SetLocalPosition({0.0f, 0.0f, 0.8f});
    dig->digRayPosition = digRay->transform();
    actor->playerStatePanel = battle.statusPanel;
    // The coins fed to a dragon fly from above her head.
    if (CoinTransferManager* transfer = effects.coinTransfer.Get()) {
        GameObject* coinPoint = Child(player, "CoinSpawnPoint");
        coinPoint->transform()->SetLocalPosition({0.0f, 1.5f, 0.0f});
        transfer->playerCoinSpawnPoint = coinPoint->transform();
        actor->coinTransferManager = transfer;
    }
    part.girl = player;
    part.actor = actor;
    return part;
}
