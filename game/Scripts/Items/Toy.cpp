/*
 * Passes carrying on to the base's item state, adding a scale clip for each change and announcing
 * interactions through the game events.
 */
#include "Items/Toy.h"

#include "Events/GameEvents.h"

using namespace engine;

void Toy::Awake() {
    Item::Awake();
    InitAniationComponent();
}

void Toy::Interaction(GameObject* target) {
    GameEvents::OnItemInteractedEvent.Invoke(target, true);
}

void Toy::PickUp(Transform* target) {
    SetItemState(true, target);
    PlayAnimations("item拾取缩放动画");
}

void Toy::Drop(Transform* target) {
    SetItemState(false, target);
    PlayAnimations("item丢弃缩放动画");
}
