/*
 * Runs three independent checks on whatever enters the trigger, so one object can match more than
 * one of them. The item and the home target are looked for on the touched object itself, the
 * player by tag.
 */
#include "Items/CarTriggerControler.h"

#include "Events/GameEvents.h"
#include "Items/Item.h"
#include "Player/SimpleActor.h"
#include "engine/log.h"
#include "engine/physics.h"

void CarTriggerControler::OnTriggerEnter(engine::Collider& other) {
    engine::GameObject* go = other.gameObject();
    if (Item* item = go->GetComponent<Item>()) {
        GameEvents::OnPlayerEffectEvent.Invoke("砸开");
        item->SetNoMeshRender();
    }
    if (other.CompareTag("Player")) {
        // The touched collider may sit below the actor in the hierarchy, so parents are searched
        // before the shared instance is used.
        SimpleActor* actor = go->GetComponentInParent<SimpleActor>();
        if (!actor) actor = SimpleActor::Instance.Get();
        if (actor)
            actor->SetMyModel();
        else
            engine::Log::Warning("[CarTriggerControler] 未找到玩家");
        GameEvents::OnPlayerEffectEvent.Invoke("敌人灭");
    }
    if (go->name() == "家被攻击目标") {
        GameEvents::OnPlayerEffectEvent.Invoke("砸开");
        if (engine::GameObject* home = engine::GameObject::Find("家树墩"))
            home->SetActive(false);
        else
            engine::Log::Warning("[CarTriggerControler] 未找到对象: 家树墩");
    }
}
