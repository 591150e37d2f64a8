/*
 * Passes placing on to the object's Dragon; a null object or one without it is ignored.
 */
#include "Player/DragonControl.h"

#include "Items/Dragon.h"

void DragonControl::OnDragonPlacing(engine::GameObject* dragon) {
    if (Dragon* d = dragon ? dragon->GetComponent<Dragon>() : nullptr) d->OnStartDragonPlacing();
}
