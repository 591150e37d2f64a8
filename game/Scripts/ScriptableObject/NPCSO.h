#pragma once
// An NPC figure's asset: a name and a kind, no record.
#include "ScriptableObject/BaseItemScriptableObject.h"

class NPCSO : public BaseItemScriptableObject {
  public:
    ItemType GetItemType() const override { return ItemType::NPC; }
};
