#pragma once
// What every pool of scene objects shares: a taken object is switched on, a returned one switched
// off, and one returned beyond the largest kept size is destroyed; the items a pool makes know the
// pool they return to.
#include <functional>
#include <memory>

#include "engine/object.h"
#include "engine/pool.h"

class GamePool {
  public:
    using GameObjectPool = engine::ObjectPool<engine::GameObject>;

    using Step = std::function<void(engine::GameObject*)>;
    // A pool of objects made by `create`, with the three steps (a pool that does more at a step
    // passes its own, which still calls the plain one).
    static std::shared_ptr<GameObjectPool> Make(std::function<engine::GameObject*()> create, int capacity,
                                                int maxSize, Step onTake = &Take, Step onReturn = &Return,
                                                Step onDrop = &Drop);

    static void Take(engine::GameObject* go);
    // Take, and the object's item counts as pooled again and is back in the auto-save set.
    static void TakeItem(engine::GameObject* go);
    static void Return(engine::GameObject* go);
    static void Drop(engine::GameObject* go);

    // The item of an object made for `pool`: it returns there, and counts as pooled and as a wild item.
    static void MarkPooledItem(engine::GameObject* go, const std::shared_ptr<GameObjectPool>& pool);
    // A dropped object falls: an impulse of 20 per unit of mass downwards and a random spin.
    static void FallWithSpin(engine::GameObject* go);
    // Destroys at once the children of `parent` that are switched off.
    static void DestroyInactiveChildren(engine::Transform* parent);
};
