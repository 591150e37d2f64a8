#pragma once
// Touched by the player.
class ICollisionInteraction {
  public:
    virtual ~ICollisionInteraction() = default;
    virtual void OnSceneCollisionEnter() = 0;
};
