#pragma once
// The effect list: the effect assets by position, from 1, in the order lists.json names them. Its
// users ask for the positions by the names below.
#include <algorithm>
#include <vector>

#include "ScriptableObject/ScriptableObject.h"

class VFXItemSO;

class VfxListSO : public ScriptableObject {
  public:
    static constexpr int kDragonShot = 1;  // 1 to 5: a dragon's shot, by the dragon's level
    static constexpr int kDragonShotLevels = 5;
    static constexpr int kCoinShower = 6;
    static constexpr int kBlockDebris = 7;  // a broken wall's earth fragments
    static constexpr int kOrbShot = 8;
    static constexpr int kSouls = 9;  // what a dead enemy leaves
    static constexpr int kOrbCriticalShot = 10;
    static constexpr int kPositions = 10;

    // The position of a dragon's shot at that level, the level kept between 1 and 5.
    static constexpr int DragonShot(int level) {
        return kDragonShot + std::clamp(level, 1, kDragonShotLevels) - 1;
    }

    std::vector<VFXItemSO*> vfxItemSO;  // effect assets, owned by the asset store

    // Entry level − 1 clamped to the list; none (and an error) on an empty list.
    VFXItemSO* GetExplosionPS(int level) const;
};
