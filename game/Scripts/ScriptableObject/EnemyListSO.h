#pragma once
// The night enemies' templates: minions and bosses (template names, resolved when asked).
#include <string>
#include <vector>

#include "ScriptableObject/ScriptableObject.h"

namespace engine {
struct Template;
}

class EnemyListSO : public ScriptableObject {
  public:
    std::vector<std::string> Soldiers;
    std::vector<std::string> bossList;

    int SoldiersCount() const { return static_cast<int>(Soldiers.size()); }
    int bossCount() const { return static_cast<int>(bossList.size()); }
    // None for an index outside the list or a name no template carries.
    const engine::Template* GetSoldiers(int index) const;
    const engine::Template* GetBoss(int index) const;
    void FromJson(const nlohmann::json& j) override;
};
