// Scene "Main": the girl's attack. The critical timing bar "暴力攻击检测" on the display root with its
// slider, critical band and icon; the orb with its home point above the stump and its riding point on
// the girl; the girl's earphones and loudspeaker; and her attack component's links.
#include <string>

#include "Home/HomeItem.h"
#include "Items/BaoZhu.h"
#include "MainScene.h"
#include "Manager/GameManager.h"
#include "Player/AttackCooldownSystem.h"
#include "Player/PlayerAttackState.h"
#include "UI/MyUIManager.h"
#include "UI/SliderAttackPanel.h"
#include "engine/animation.h"
#include "engine/object.h"
#include "engine/physics.h"
#include "engine/render.h"
#include "engine/touch.h"
#include "engine/ui.h"

using namespace engine;

namespace {

// The orb rests above the stump by day and rides beside the girl's waist in battle: its shots leave
// at 0.8 m, through minions and bosses alike.
constexpr Vector3 kOrbAboveHome{0.0f, 3.5f, 0.0f};
constexpr Vector3 kRidingPoint{0.6f, -0.2f, 0.0f};  // from her pivot, the middle of her 2-m capsule

// The attack button locks for 1.1 s, the other buttons for their 2 s. Pressed as soon as it is free, it
// stops the timing bar's marker 0.8 s into its run from 0 (the marker restarts 0.3 s after each stop),
// which at every night track's speed (0.9 to 1) lies in the critical band: the orb's best rhythm is the
// button's.
constexpr float kAttackCooldown = 1.1f;

constexpr Color kBandColor{0.92f, 0.16f, 0.12f, 1.0f};

GameObject* Child(GameObject* parent, const std::string& name, Vector3 local = {}) {
    GameObject* go = GameObject::Create(name, parent ? parent->transform() : nullptr);
    go->transform()->SetLocalPosition(local);
    return go;
}

GameObject* Prop(GameObject* parent, const std::string& name, Vector3 local, Vector3 size) {
    GameObject* go = Child(parent, name, local);
    go->AddComponent<MeshRenderer>()->SetLocalBounds({0, 0, 0}, size);
    return go;
}

// Spanning its anchors exactly, grown by `grow` (units, both ways shared out round its middle).
RectTransform* Rect(GameObject* go, Vector2 anchorMin, Vector2 anchorMax, Vector2 grow = {}) {
    auto* rect = go->AddComponent<RectTransform>();
    rect->SetAnchorMin(anchorMin);
    rect->SetAnchorMax(anchorMax);
    rect->SetSizeDelta(grow);
    return rect;
}

// The bar: the slider (range 0 to 1) with the critical band over 0.699 to 0.874 of its length at
// its full height, the marker (the slider's handle, standing out above and below the bar) and, just
// past the bar's end, the icon that grows on a critical stop, in the band's colour and marked 暴.
// Off until a battle starts.
SliderAttackPanel* BuildTimingBar(GameObject* hud) {
    GameObject* root = Child(hud, SliderAttackPanel::kObjectName);
    Rect(root, {0.3f, 0.15f}, {0.7f, 0.2f});
    auto* bar = root->AddComponent<SliderAttackPanel>();

    GameObject* sliderGo = Child(root, "Slider");
    Rect(sliderGo, {0, 0}, {1, 1});
    auto* slider = sliderGo->AddComponent<Slider>();
    slider->SetInteractable(false);
    GameObject* band = Child(sliderGo, "暴击区");
    Rect(band, {bar->criticalRangeMin, 0.0f}, {bar->criticalRangeMax, 1.0f});
    band->AddComponent<Image>()->SetColor(kBandColor);
    Rect(Child(sliderGo, "Handle"), {0, 0}, {0, 1}, {12, 18});
    sliderGo->SetActive(false);

    GameObject* icon = Child(sliderGo, "暴击图标");
    Rect(icon, {1, 0.5f}, {1, 0.5f}, {40, 40})->SetAnchoredPosition({28, 0});
    auto* image = icon->AddComponent<Image>();
    image->SetColor(kBandColor);
    GameObject* mark = Child(icon, "Text");
    Rect(mark, {0, 0}, {1, 1});
    auto* markText = mark->AddComponent<Text>();
    markText->SetText("暴");
    markText->SetFontSize(26);
    auto* grow = icon->AddComponent<Animation>();
    grow->AddClip(SliderAttackPanel::kCriticalClip, 0.4f);
    grow->SetPlayAutomatically(false);

    bar->slider = slider;
    bar->target = image;
    bar->targetImageAnim = grow;
    bar->SetEnabled(false);
    return bar;
}

BaoZhu* BuildOrb(GameObject* player, Vector3 stump) {
    GameObject* home = GameObject::Create("宝珠的家");
    home->transform()->SetPosition(stump + kOrbAboveHome);
    GameObject* ride = Child(player, "宝珠位置", kRidingPoint);

    GameObject* go = GameObject::Create("宝珠");
    go->transform()->SetPosition(stump + kOrbAboveHome);
    go->AddComponent<MeshRenderer>()->SetLocalBounds({0, 0, 0}, {0.4f, 0.4f, 0.4f});
    auto* recoil = go->AddComponent<Animation>();
    recoil->AddClip(BaoZhu::kAttackClip, 0.3f);
    recoil->SetPlayAutomatically(false);
    auto* orb = go->AddComponent<BaoZhu>();
    orb->goHomeDirection = home->transform();
    orb->myParent = ride->transform();
    orb->attackAnim = recoil;
    return orb;
}

}  // namespace

MainAttackPart BuildMainAttack(const MainClockPart& clock, const MainBattlePart& battle,
                               const MainPlayerPart& player) {
    GameObject* girl = player.girl.Get();
    if (!girl) return {};
    SliderAttackPanel* bar = BuildTimingBar(clock.hud.Get());
    BaoZhu* orb = BuildOrb(girl, HomeCenter(battle));
    GameManager* manager = battle.manager.Get();
    if (manager) manager->sliderAttackPanel = bar;
    orb->gameManager = manager;
    orb->sliderAttackPanel = bar;
    if (clock.hud) orb->myUIManager = clock.hud->GetComponent<MyUIManager>();

    // The attack button is the first.
    if (!player.actionButtons.empty() && player.actionButtons.front())
        if (auto* cooldown = player.actionButtons.front()->GetComponent<AttackCooldownSystem>())
            cooldown->cooldownTime = kAttackCooldown;
    MainAttackPart part{bar, orb};
    auto* attack = girl->GetComponent<PlayerAttackState>();
    if (!attack) return part;
    attack->erji = Prop(girl, "耳机", {0.0f, 0.85f, 0.0f}, {0.5f, 0.2f, 0.3f});
    attack->laba = Prop(girl, "喇叭", {-0.4f, 0.5f, 0.2f}, {0.25f, 0.25f, 0.4f});
    attack->homeColider = battle.home ? battle.home->GetComponent<Collider>() : nullptr;
    attack->baoZhu = orb;
    attack->sliderAttackPanel = bar;
    return part;
}
