/*
 * Starts food in the wild and subtracts bites, stopping at 0; eatOverEvent fires only when the
 * food was already dead on entry.
 */
#include "Data/FoodData.h"

#include "engine/math.h"

void FoodData::InitData(int minHealth, int maxHealthValue, InScene /*scene*/) {
    DrawHealth(minHealth, maxHealthValue, InScene::野外);
}

void FoodData::GetBeEaten(int eatCount, const std::function<void()>& eatOverEvent) {
    if (isDead) {
        if (eatOverEvent) eatOverEvent();
        return;
    }
    currentHealth = engine::Mathf::SubClamped(currentHealth, eatCount);
    if (currentHealth <= 0) {
        currentHealth = 0;
        isDead = true;
    }
}
