/*
 * Two calls for food: one receives a transform, one takes nothing.
 */
#pragma once
namespace engine {
class Transform;
}

class IFoodInteraction {
  public:
    virtual ~IFoodInteraction() = default;
    virtual void EatTransform(engine::Transform* target) = 0;
    virtual void ItemEating() = 0;
};
