/*
 * Loads the minion and boss template names and resolves one by index through a shared bounds
 * check.
 */
#include "ScriptableObject/EnemyListSO.h"

#include <nlohmann/json.hpp>

#include "ScriptableObject/AssetJson.h"
#include "engine/scene.h"

namespace {
// Indices count from 0: with two names, 0 and 1 are looked up, while -1 and 2 give none.
const engine::Template* At(const std::vector<std::string>& list, int index) {
    if (index < 0 || index >= static_cast<int>(list.size())) return nullptr;
    return engine::Templates::Find(list[static_cast<size_t>(index)]);
}
}  // namespace

const engine::Template* EnemyListSO::GetSoldiers(int index) const {
    return At(Soldiers, index);
}
const engine::Template* EnemyListSO::GetBoss(int index) const {
    return At(bossList, index);
}

void EnemyListSO::FromJson(const nlohmann::json& j) {
    AssetJson::Read(j, "Soldiers", Soldiers);
    AssetJson::Read(j, "bossList", bossList);
}
