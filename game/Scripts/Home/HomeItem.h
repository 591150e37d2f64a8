#pragma once
// The home's health. Its behaviour comes with the battle issue; these are the members the clock calls.
#include "engine/object.h"
#include "engine/ref.h"

class HomeItem : public engine::Component {
  public:
    static inline engine::Ref<HomeItem> Instance;
    // True when the home's health is at or below 0.
    bool OnDeath() { return false; }
};
