#pragma once
// Stub: the food item kind. Only the members other classes call so far; its owner fills it in.
#include "Items/Item.h"

class Food : public Item {
  public:
    DataBase* ItemDataBase() override { return nullptr; }
    // Gives the food a fresh record from its asset.
    void CreateFoodData() {}
};
