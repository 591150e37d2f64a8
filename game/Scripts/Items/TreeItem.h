#pragma once
// A fruit tree: struck empty, it drops one object from the food pool 2 s later (a food, now and then
// a pet bird) and grows new hearts some seconds after it fell empty. Observing it says whether
// anything is left on it. The component sits on the tree's root, which stays active while the
// streaming hides and shows the tree's model, so the regrowth is never cut off.
#include <string>

#include "InterFace/IInteraction.h"
#include "Items/EnemyBase.h"
#include "engine/ref.h"
#include "engine/routine.h"

class TreeItem : public EnemyBase, public IInteraction {
  public:
    static constexpr const char* kHitClip = "item被攻击";
    static constexpr const char* kHitSound = "树被攻击";
    static constexpr const char* kEmptyText = "这颗树看起来什么都没有！";
    static constexpr const char* kFullText = "一颗古老的树，蕴藏着一些神秘的东西！";
    static constexpr float kDropDelay = 2.0f;

    float RegenerateFruitTimer = 5.0f;  // seconds of game time from falling empty to new hearts
    engine::Ref<engine::Transform> dropPosition;

    void Awake() override;
    void OnHit() override;
    void Die() override;
    void PlayAnimation(const std::string& animationName) override;
    void InitAnimationType() override;
    void InitAnimatorType() override {}
    void Interaction(engine::GameObject* target) override;
    void DistanceOfDeparture() override {}

  private:
    engine::Routine Regenerate();
    void DropFruit();
};
