#pragma once
// An earth block's record.
#include "Data/DataBase.h"

class WallData : public DataBase {
  public:
    void InitData(int minHealth, int maxHealth, InScene scene) override;
};
