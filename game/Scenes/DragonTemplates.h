#pragma once
// The dragon templates (one per rarity, named in the dragon list asset) and the dragon egg's template.
#include <string>
#include <vector>

#include "engine/math.h"

struct DragonLook {
    std::string templateName;  // as the dragon list asset names it
    std::string assetName;     // its dragon asset in items.json
    engine::Vector3 bodySize;
};

namespace DragonTemplates {
constexpr const char* kEgg = "龙蛋";
constexpr const char* kEggAsset = "龙蛋";
const std::vector<DragonLook>& Looks();
}  // namespace DragonTemplates
