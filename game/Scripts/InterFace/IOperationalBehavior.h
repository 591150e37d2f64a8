/*
 * A target transform accompanies both carrying actions, picking up and dropping.
 */
#pragma once
namespace engine {
class Transform;
}

class IOperationalBehavior {
  public:
    virtual ~IOperationalBehavior() = default;
    virtual void PickUp(engine::Transform* target) = 0;
    virtual void Drop(engine::Transform* target) = 0;
};
