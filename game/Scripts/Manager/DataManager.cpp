/*
 * Keeps a list of raw item pointers without duplicates and, apart from that, empties the player's
 * inventory on request.
 */
#include "Manager/DataManager.h"

#include <algorithm>

#include "Player/SimpleActor.h"
#include "ScriptableObject/GameAssets.h"
#include "engine/log.h"

// Null and already registered items are ignored, so registering twice is harmless.
void DataManager::RegisterItem(IDataItemSave* item) {
    if (item && std::find(registeredItems.begin(), registeredItems.end(), item) == registeredItems.end())
        registeredItems.push_back(item);
}

// An item that was never registered changes nothing.
void DataManager::UnregisterItem(IDataItemSave* item) {
    registeredItems.erase(std::remove(registeredItems.begin(), registeredItems.end(), item),
                          registeredItems.end());
}

void DataManager::ClearInventory() {
    if (!SimpleActor::Instance) {
        engine::Log::Warning("[DataManager] SimpleActor.Instance 未找到");
        return;
    }
    GameAssets::Player().ClearInventory();  // the actor's data is the shared player data asset
}
