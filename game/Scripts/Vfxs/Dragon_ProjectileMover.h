#pragma once
// Stub: the shot that flies at an enemy and damages it on contact. Does nothing yet: it only holds
// what the effect pool hands it, the pool it returns to and the damage of that pool.
#include <memory>

#include "engine/object.h"
#include "engine/pool.h"

class Dragon_ProjectileMover : public engine::Component {
  public:
    using GameObjectPool = engine::ObjectPool<engine::GameObject>;

    std::weak_ptr<GameObjectPool> Pool;
    int damage = 10;
};
