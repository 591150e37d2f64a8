#pragma once
// Stub: the defending dragon. Only the members other classes call so far; its owner fills it in.
#include "Items/Item.h"

class Dragon : public Item {
  public:
    DataBase* ItemDataBase() override { return nullptr; }
    void TriggerAddHealth(int /*health*/) {}
    // Takes fed coins as experience; does nothing yet: refuses every feeding until dragons level up.
    bool ReceiveCoinsAndUpgrade(int /*coinAmount*/) { return false; }
};
