/*
 * Draws the bird's starting values, ignoring the caller's scene for the wild.
 */
#include "Data/PetBirdData.h"

void PetBirdData::InitData(int minHealth, int maxHealthValue, InScene /*scene*/) {
    DrawHealth(minHealth, maxHealthValue, InScene::野外);
}
