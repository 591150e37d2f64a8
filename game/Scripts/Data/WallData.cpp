/*
 * Draws the block's starting health, ignoring the caller's scene for the wild.
 */
#include "Data/WallData.h"

void WallData::InitData(int minHealth, int maxHealthValue, InScene /*scene*/) {
    DrawHealth(minHealth, maxHealthValue, InScene::野外);
}
