#include "ScriptableObject/VfxListSO.h"

#include <algorithm>

#include "engine/log.h"

VFXItemSO* VfxListSO::GetExplosionPS(int level) const {
    if (vfxItemSO.empty()) {
        engine::Log::Error("[VfxListSO] 特效列表为空");
        return nullptr;
    }
    // The level is clamped before it is turned into a position: level - 1 of int's least overflows.
    const int count = static_cast<int>(vfxItemSO.size());
    return vfxItemSO[static_cast<size_t>(std::clamp(level, 1, count) - 1)];
}
