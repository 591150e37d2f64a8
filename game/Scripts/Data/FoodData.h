#pragma once
// A food's record: the health fields count the bites left.
#include <functional>

#include "Data/DataBase.h"

class FoodData : public DataBase {
  public:
    int addPlayerHealth = 13;  // not health: the hunger one bite restores; not serialized

    int AddPlayerHealth() const { return addPlayerHealth; }
    void InitData(int minHealth, int maxHealth, InScene scene) override;
    // One call per bite. The bite that empties the food still counts; the call after it ends the eating.
    void GetBeEaten(int eatCount, const std::function<void()>& eatOverEvent);
};
