/*
 * Carries a flower by parenting it to the carrier, and turns a put-down into a request to the
 * flower field for a saved flower. The colour and scale of that request come from the two Drop
 * fields, which must be set before Drop runs.
 */
#include "Items/Plant.h"

#include "Events/GameEvents.h"
#include "Manager/PlantSettingManager_Optimized.h"
#include "Trigger/WildTrigger.h"
#include "engine/log.h"
#include "engine/physics.h"

using namespace engine;

void Plant::Awake() {
    Item::Awake();
    InitAniationComponent();
}

void Plant::Interaction(GameObject* target) {
    if (!GameEvents::OnItemInteractedEvent.Empty()) GameEvents::OnItemInteractedEvent.Invoke(target, true);
}

void Plant::PickUp(Transform* target) {
    // Switched off while carried; Drop switches it on again.
    if (itemCollider) itemCollider->SetEnabled(false);
    PlayAnimations(kPickUpClip);
    transform()->SetParent(target);
    transform()->SetLocalPosition(Vector3::zero());
    GameEvents::OnPlayerEffectEvent.Invoke("拿");
}

void Plant::Drop(Transform* /*target*/) {
    isWere = WildTrigger::IsHomeArea(transform()->position());
    if (itemCollider) itemCollider->SetEnabled(true);
    flowerColor = DropFlowerColor;
    Vector3 p = transform()->position();
    // Only x and z of the resting place are passed on: a flower let go at (3, 1.2, 7) is saved at
    // (3, 0, 7).
    if (PlantSettingManager_Optimized* field = PlantSettingManager_Optimized::instance.Get())
        field->CreateSaveFlower(DropFlowerColor, Vector3{p.x, 0.0f, p.z}, DropFlowerScale, isWere);
    else
        Log::Warning("[Plant] 花田不存在，放下的花 " + gameObject()->name() + " 没有留下");
    GameEvents::OnPlayerEffectEvent.Invoke("丢下");
}
