#pragma once
// Every attacker damages through this. Type: "Player" (the player's swing), "鸟" (the pet bird),
// empty (enemies and projectiles).
#include <string>

class IItemTakeDamage {
  public:
    virtual ~IItemTakeDamage() = default;
    virtual void OnITakeDamage(int damage, const std::string& type) = 0;
    // Not a death event: asks whether the receiver is dead (true = dead).
    virtual bool OnDeath() = 0;
};
