#pragma once
// The dragon templates by rarity (template names, resolved when asked).
#include <string>
#include <vector>

#include "Data/DragonType.h"
#include "ScriptableObject/ScriptableObject.h"

namespace engine {
struct Template;
}

class DragonListSO : public ScriptableObject {
  public:
    std::vector<std::string> OrdinaryDragonList;
    std::vector<std::string> RareDragonList;
    std::vector<std::string> EpicDragonList;

    // A template of that rarity chosen uniformly; none for an unknown rarity or an empty list.
    const engine::Template* GetDragonModel(DragonType dragonType) const;
    void FromJson(const nlohmann::json& j) override;
};
