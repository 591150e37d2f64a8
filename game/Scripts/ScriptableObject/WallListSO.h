#pragma once
// The earth-block templates by level 0, 1, 2 (template names, resolved when asked).
#include <string>
#include <vector>

#include "ScriptableObject/ScriptableObject.h"

namespace engine {
struct Template;
}

class WallListSO : public ScriptableObject {
  public:
    std::vector<std::string> OrdinaryWallList;
    std::vector<std::string> MediumlWallList;
    std::vector<std::string> AdvancedWallList;

    const engine::Template* GetWall(int index, int type) const;
    void FromJson(const nlohmann::json& j) override;
};
