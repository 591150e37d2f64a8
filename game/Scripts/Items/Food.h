#pragma once
// The food item kind; does nothing yet: a food has no record and cannot be eaten. These are the
// members the food pool calls.
#include "Items/Item.h"

class Food : public Item {
  public:
    DataBase* ItemDataBase() override { return nullptr; }
    void CreateFoodData() {}
};
