#pragma once
// Observed by the player: the observe command passes the object's own scene object.
namespace engine {
class GameObject;
}

class IInteraction {
  public:
    virtual ~IInteraction() = default;
    virtual void Interaction(engine::GameObject* target) = 0;
    virtual void DistanceOfDeparture() = 0;
};
