#pragma once
// A small registry of objects that save their own data; nothing in the game uses it, a scene may
// bind ClearInventory to a button.
#include <vector>

#include "InterFace/IDataItemSave.h"
#include "engine/object.h"

class DataManager : public engine::Component {
  public:
    std::vector<IDataItemSave*> registeredItems;
    bool isSaving = false;  // not read by any behaviour

    void RegisterItem(IDataItemSave* item);
    void UnregisterItem(IDataItemSave* item);
    // Empties the carried items of the player actor's data asset.
    void ClearInventory();
};
