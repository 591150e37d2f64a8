#pragma once
// Configuration asset of a carryable object: its display name, description and kind.
#include <string>

#include "Data/ItemType.h"
#include "ScriptableObject/ScriptableObject.h"

class BaseItemScriptableObject : public ScriptableObject {
  public:
    std::string itemName;
    std::string description;
    virtual ItemType GetItemType() const = 0;
    void FromJson(const nlohmann::json& j) override;
};
