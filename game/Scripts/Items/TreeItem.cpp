#include "Items/TreeItem.h"

#include <nlohmann/json.hpp>

#include "Events/GameEvents.h"
#include "Pool/FoodPool.h"
#include "Tools/DelayUtils.h"
#include "engine/animation.h"
#include "engine/log.h"
#include "engine/report.h"

using namespace engine;

namespace {
// Every fruit tree of the scene with its hearts, for the state dump.
nlohmann::json TreesDump() {
    nlohmann::json out = nlohmann::json::array();
    for (TreeItem* tree : GameObject::FindObjectsOfType<TreeItem>(true)) {
        Vector3 p = tree->transform()->position();
        out.push_back({{"name", tree->gameObject()->name()},
                       {"position", {p.x, p.y, p.z}},
                       {"hearts", tree->currentHearts},
                       {"dead", tree->IsDead()}});
    }
    return out;
}
}  // namespace

void TreeItem::Awake() {
    EnemyBase::Awake();
    InitAnimationType();
    InitAnimatorType();
    // The field lists every tree; the latest tree made owns it, and trees go only with the scene.
    StateDump::Register(this, "trees", &TreesDump);
}

void TreeItem::InitAnimationType() {
    anim = GetComponent<Animation>();
}

void TreeItem::PlayAnimation(const std::string& animationName) {
    if (anim) anim->Play(animationName);
}

void TreeItem::OnHit() {
    PlayAnimation(kHitClip);
    PlayHitParticle();
    GameEvents::OnPlayerEffectEvent.Invoke(kHitSound);
}

void TreeItem::Die() {
    if (FoodPool::Instance)
        DelayUtils::Delay(
            kDropDelay, [this] { DropFruit(); }, this);
    StartCoroutine(Regenerate());
}

void TreeItem::DropFruit() {
    if (!FoodPool::Instance) return;  // the pool went away during the wait
    if (!dropPosition) {
        Log::Warning("[TreeItem] " + gameObject()->name() + " 没有设置掉落位置，跳过掉落");
        return;
    }
    if (GameObject* drop = FoodPool::Instance->SpawnFood(dropPosition->position()))
        EventReport::Emit("drop", drop->name());
}

Routine TreeItem::Regenerate() {
    co_await WaitForSeconds(RegenerateFruitTimer);
    OnInit();
}

void TreeItem::Interaction(GameObject* /*target*/) {
    GameEvents::OnShowMessageEvent.Invoke(isDead ? kEmptyText : kFullText);
}
