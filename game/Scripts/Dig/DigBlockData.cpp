/*
 * Sets up, restores and measures one dig cell; position, grid key and level survive a Reset.
 */
#include "Dig/DigBlockData.h"

#include <algorithm>

#include "engine/random.h"

DigBlockData::DigBlockData(engine::Vector3 center, engine::Vector2Int grid, int level)
    : worldPosition(center), gridPosition(grid), requiredHits(DrawRequiredHits()), blockLevel(level) {}

int DigBlockData::DrawRequiredHits() {
    return engine::Random::Range(2, 5);
}

void DigBlockData::Reset() {
    currentHits = 0;
    requiredHits = DrawRequiredHits();
    lastDigTime = 0.0f;
    lastHitTime = 0.0f;
    isAvailable = true;
    isBeingDug = false;
}

int DigBlockData::GetRemainingHits() const {
    return std::max(0, requiredHits - currentHits);
}

float DigBlockData::GetHealthPercentage() const {
    // Not clamped, unlike GetRemainingHits: 1 strike of 3 leaves about 0.67, and a strike beyond
    // the need makes it negative.
    return static_cast<float>(requiredHits - currentHits) / static_cast<float>(requiredHits);
}
