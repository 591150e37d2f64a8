/*
 * Answers wall lookups by level. FromJson fills three lists of template names; GetWall picks a
 * list by type and resolves the name at the index to a template, so FromJson must run first.
 */
#include "ScriptableObject/WallListSO.h"

#include <nlohmann/json.hpp>

#include "ScriptableObject/AssetJson.h"
#include "engine/log.h"
#include "engine/scene.h"

const engine::Template* WallListSO::GetWall(int index, int type) const {
    if (type < 0 || type > 2) {
        // A bad level can still give a wall: type 3 with index 7 ignores the index and answers the
        // first ordinary one.
        engine::Log::Error("Wall type out of range");
        // An empty ordinary list cannot answer: none instead of reading past the end.
        return OrdinaryWallList.empty() ? nullptr : engine::Templates::Find(OrdinaryWallList.front());
    }
    const auto& list = type == 2 ? AdvancedWallList : type == 1 ? MediumlWallList : OrdinaryWallList;
    if (index < 0 || index >= static_cast<int>(list.size())) {
        engine::Log::Error("Wall index out of range");
        return nullptr;
    }
    return engine::Templates::Find(list[static_cast<size_t>(index)]);
}

void WallListSO::FromJson(const nlohmann::json& j) {
    AssetJson::Read(j, "OrdinaryWallList", OrdinaryWallList);
    AssetJson::Read(j, "MediumlWallList", MediumlWallList);
    AssetJson::Read(j, "AdvancedWallList", AdvancedWallList);
}
