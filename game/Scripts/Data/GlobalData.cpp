#include "Data/GlobalData.h"

#include <algorithm>

std::vector<std::string>& GlobalData::FurnituresList() {
    if (!_furnituresList) _furnituresList.emplace();
    return *_furnituresList;
}

void GlobalData::SetFurnituresList(std::vector<std::string> list) {
    _furnituresList = std::move(list);
}

void GlobalData::AddFurniture(const std::string& furnitureName) {
    auto& list = FurnituresList();
    if (std::find(list.begin(), list.end(), furnitureName) != list.end()) return;
    list.push_back(furnitureName);
}
