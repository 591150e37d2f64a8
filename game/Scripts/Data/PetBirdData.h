#pragma once
// The pet bird's record: the health fields hold its fly time.
#include "Data/DataBase.h"

class PetBirdData : public DataBase {
  public:
    void InitData(int minHealth, int maxHealth, InScene scene) override;
};
