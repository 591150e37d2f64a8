#pragma once
// A plain effect object's lifetime: each time it is shown it goes back to its pool 5 s of game time
// later (destroyed when it has no pool). Hidden early, it is not given back a second time.
#include <memory>

#include "engine/object.h"
#include "engine/pool.h"
#include "engine/routine.h"

class ExplosionVfx : public engine::Component {
  public:
    using GameObjectPool = engine::ObjectPool<engine::GameObject>;

    std::weak_ptr<GameObjectPool> Pool;  // set by the effect pool
    float expOverTimer = 5.0f;

    void OnEnable() override;
    void OnDisable() override;
    engine::Routine ExplosionOver();
};
