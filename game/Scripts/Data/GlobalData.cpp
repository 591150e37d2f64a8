/*
 * Caches the furniture list and writes it back when a name is added.
 */
#include "Data/GlobalData.h"

#include <algorithm>

#include "engine/log.h"
#include "engine/save.h"

std::vector<std::string>& GlobalData::FurnituresList() {
    if (!_furnituresList)
        _furnituresList = engine::SaveFiles::Load("FurnituresList", std::vector<std::string>{});
    return *_furnituresList;
}

void GlobalData::SetFurnituresList(std::vector<std::string> list) {
    _furnituresList = std::move(list);
}

void GlobalData::AddFurniture(const std::string& furnitureName) {
    // A reference to the cached list, so the new name stays unlocked in memory even if the save
    // below fails.
    auto& list = FurnituresList();
    if (std::find(list.begin(), list.end(), furnitureName) != list.end()) return;
    list.push_back(furnitureName);
    if (!engine::SaveFiles::Save("FurnituresList", list))
        engine::Log::Error("[GlobalData] 家具列表保存失败: " + furnitureName);
}
