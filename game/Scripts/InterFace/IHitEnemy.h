/*
 * Receives a hit as a float damage amount, returning nothing.
 */
#pragma once
class IHitEnemy {
  public:
    virtual ~IHitEnemy() = default;
    virtual void OnHitEnemy(float damage) = 0;
};
