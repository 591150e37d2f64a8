/*
 * Pairs an initialising call with a saving call, both without arguments.
 */
#pragma once
class IGameData {
  public:
    virtual ~IGameData() = default;
    virtual void InitData() = 0;
    virtual void SaveData() = 0;
};
