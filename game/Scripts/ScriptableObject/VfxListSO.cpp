#include "ScriptableObject/VfxListSO.h"

#include <algorithm>

#include "engine/log.h"

VFXItemSO* VfxListSO::GetExplosionPS(int level) const {
    if (vfxItemSO.empty()) {
        engine::Log::Error("[VfxListSO] 特效列表为空");
        return nullptr;
    }
    int last = static_cast<int>(vfxItemSO.size()) - 1;
    return vfxItemSO[static_cast<size_t>(std::clamp(level - 1, 0, last))];
}
