#pragma once
// One dig cell: its centre, grid key and level, and the strikes it has taken.
#include "engine/math.h"

class DigBlockData {
  public:
    engine::Vector3 worldPosition{};
    engine::Vector2Int gridPosition{};
    int currentHits = 0;
    int requiredHits = 0;      // 2 to 4, drawn afresh when the cell comes back
    float lastDigTime = 0.0f;  // game time of the break
    float lastHitTime = 0.0f;  // game time of the last counted strike
    bool isAvailable = true;   // whole: it can be struck
    bool isBeingDug = false;   // struck at least once and not broken
    int blockLevel = 0;        // 0 ordinary, 1 medium, 2 advanced

    DigBlockData(engine::Vector3 center, engine::Vector2Int grid, int level);

    void Reset();
    int GetRemainingHits() const;
    float GetHealthPercentage() const;

    static int DrawRequiredHits();
};
