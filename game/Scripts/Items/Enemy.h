#pragma once
// Stub: the night enemy. Only the members other classes call so far; its owner fills it in.
#include "engine/object.h"

class Enemy : public engine::Component {
  public:
    // Stops the enemy and returns it to its pool.
    void OnGameOver() {}
};
