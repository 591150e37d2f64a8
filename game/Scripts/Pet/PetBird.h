#pragma once
// Stub: the pet bird. Only the members other classes call so far; its owner fills it in.
#include "Items/Item.h"

class PetBird : public Item {
  public:
    DataBase* ItemDataBase() override { return nullptr; }
    // Gives the bird a fresh record from its asset.
    void CreatePetBirdData() {}
};
