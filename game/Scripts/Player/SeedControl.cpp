/*
 * Starts planting on the object's Seed; null or seedless objects are ignored.
 */
#include "Player/SeedControl.h"

#include "Items/Seed.h"

void SeedControl::OnSeedPlanting(engine::GameObject* seed) {
    if (Seed* egg = seed ? seed->GetComponent<Seed>() : nullptr) egg->OnStartSeedPlanting();
}
