#pragma once
// Told by a trigger volume when the player enters (true) or leaves (false).
class ITriggerInteraction {
  public:
    virtual ~ITriggerInteraction() = default;
    virtual void OnEnterExitTTrigger(bool obj) = 0;
};
