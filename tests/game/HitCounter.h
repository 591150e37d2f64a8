#pragma once
// A damage receiver for tests: counts the blows it takes, their damage and the kind of the last one.
#include <string>

#include "InterFace/IItemTakeDamage.h"
#include "engine/object.h"

class HitCounter : public engine::Component, public IItemTakeDamage {
  public:
    int hits = 0;
    int taken = 0;
    std::string lastType = "unset";
    void OnITakeDamage(int damage, const std::string& type) override {
        ++hits;
        taken += damage;
        lastType = type;
    }
    bool OnDeath() override { return false; }
};
