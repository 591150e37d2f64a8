// Scene "Main": the battle part. The battle manager with the home in its target list, the home stump
// with its damage target, the go-home button, the hit flash, the home bar and the terrains. The timing
// bar, which the manager finds by name, is built with the girl's attack (MainAttack.cpp).
#include <string>

#include "Home/HomeItem.h"
#include "MainScene.h"
#include "Manager/GameManager.h"
#include "ScriptableObject/GameAssets.h"
#include "UI/PlayerStatePanel.h"
#include "engine/animation.h"
#include "engine/autosave.h"
#include "engine/object.h"
#include "engine/physics.h"
#include "engine/render.h"
#include "engine/ui.h"

using engine::GameObject;

namespace {

GameObject* Child(GameObject* parent, const std::string& name) {
    return GameObject::Create(name, parent ? parent->transform() : nullptr);
}

engine::Animation* AnimationWith(GameObject* go, const std::string& clip, float length) {
    auto* anim = go->AddComponent<engine::Animation>();
    anim->AddClip(clip, length);
    anim->SetPlayAutomatically(false);
    return anim;
}

// The HUD objects of the home: its bar on the status bars' parent, the go-home button and the red
// flash of a blow.
void BuildHomeHud(const MainClockPart& clock, HomeItem* home, MainBattlePart& part) {
    GameObject* hud = clock.hud.Get();
    GameObject* status = clock.status ? clock.status.Get() : Child(hud, "玩家状态");
    home->playerStatePanel = status->AddComponent<PlayerStatePanel>();
    part.statusPanel = home->playerStatePanel;
    GameObject* bar = Child(status, "家园血条");
    bar->AddComponent<engine::RectTransform>();
    auto* slider = bar->AddComponent<engine::Slider>();
    slider->SetValueWithoutNotify(1.0f);
    part.homeBar = slider;
    part.homeBarText = Child(bar, "Text")->AddComponent<engine::Text>();

    GameObject* goHome = Child(hud, "回家");
    goHome->AddComponent<engine::RectTransform>();
    goHome->AddComponent<engine::Button>()->onClick.AddListener([] {
        if (HomeItem::Instance) HomeItem::Instance->OnGoHomeBtn();
    });
    goHome->SetActive(false);
    home->homeBtnGo = goHome;
    part.goHomeButton = goHome;

    GameObject* flash = Child(hud, "红屏");
    flash->AddComponent<engine::RectTransform>();
    home->hitColorRedAnim = AnimationWith(flash, "玩家被攻击红屏", 0.5f);
    part.hitFlash = flash;
}

}  // namespace

engine::Vector3 HomeCenter(const MainBattlePart& battle) {
    return battle.stump ? battle.stump->transform()->position() : engine::Vector3::zero();
}

MainBattlePart BuildMainBattle(const MainClockPart& clock) {
    GameAssets::EnsureLoaded();  // the player data asset and the other configuration assets
    MainBattlePart part;

    // The home stump; its damage target is the child the enemies and the bulldozer reach.
    GameObject* stump = GameObject::Create("家树墩");
    stump->transform()->SetPosition({0, 0, 0});
    // Its look: a stump as wide and tall as its damage target.
    stump->AddComponent<engine::MeshRenderer>()->SetLocalBounds({0, 1.5f, 0}, {4, 3, 4},
                                                                engine::MeshShape::Cylinder);
    part.stump = stump;
    GameObject* target = Child(stump, "家被攻击目标");
    target->SetTag("Home");
    target->SetLayer(engine::LayerMask::NameToLayer("Home"));
    auto* box = target->AddComponent<engine::BoxCollider>();
    box->size = {4, 3, 4};
    box->center = {0, 1.5f, 0};
    auto* home = target->AddComponent<HomeItem>();
    home->anim = AnimationWith(target, "玩家碰撞到我", 0.5f);
    part.home = home;
    BuildHomeHud(clock, home, part);

    GameObject* managerGo = GameObject::Create("GameManager");
    auto* manager = managerGo->AddComponent<GameManager>();
    manager->PlayerItemGameObjects.emplace_back(target);
    GameObject* high = GameObject::Create("Terrain_High");
    GameObject* low = GameObject::Create("Terrain_Low");
    low->SetActive(false);
    manager->TerrainsGameObject = {high, low};
    GameObject* healFx = Child(managerGo, "龙加血特效");
    healFx->SetActive(false);
    manager->addDragonHealthFx = healFx;
    if (engine::Button* start = clock.startBattle.Get()) {
        manager->btnStartBattle = start;
        manager->btnsStartAnim.emplace_back(
            AnimationWith(start->gameObject(), GameManager::kButtonIntroClip, 0.6f));
    }
    part.manager = manager;
    return part;
}
