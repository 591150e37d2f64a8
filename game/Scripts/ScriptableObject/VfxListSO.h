#pragma once
// The effect list, by position (1-5 a dragon's shot by level, 6 coin shower, 7 block debris,
// 8 the orb's shot, 9 souls, 10 the orb's critical shot).
#include <vector>

#include "ScriptableObject/ScriptableObject.h"

class VFXItemSO;

class VfxListSO : public ScriptableObject {
  public:
    std::vector<VFXItemSO*> vfxItemSO;  // effect assets, owned by the asset store

    // Entry level − 1 clamped to the list; none (and an error) on an empty list.
    VFXItemSO* GetExplosionPS(int level) const;
};
