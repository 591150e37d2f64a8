#pragma once
// A small figure that wanders round its spot: walks to a random point of a disc, pauses a moment of
// real time, and walks on. Picked up it stops; put down it stands upright, remembers the place
// (saved under its name) and wanders round it.
#include <string>

#include "Items/Item.h"
#include "engine/math.h"
#include "engine/tween.h"

class Npc : public Item {
  public:
    std::string npcName;  // the object's name; the key of its saved position
    float patrolRadius = 5.0f;
    float moveSpeed = 2.0f;
    float minWaitTime = 1.0f, maxWaitTime = 3.0f;  // seconds of real time between two walks
    float fixedYPosition = 0.5f;
    engine::Vector3 patrolCenter{};
    bool isPatrolling = true;
    engine::TweenRef moveTweener;
    engine::Vector3 currentTarget{};

    DataBase* ItemDataBase() override { return nullptr; }

    void Awake() override;
    void Start() override;
    void OnDisable() override;
    void OnDestroy() override;
    void Interaction(engine::GameObject* target) override;
    void PickUp(engine::Transform* target) override;
    void Drop(engine::Transform* target) override;
    void OnITakeDamage(int /*damage*/, const std::string& /*type*/) override {}

    void StartPatrolling();
    void StopPatrolling();
    void CleanupTweens();
    void MoveToNextPoint();
    engine::Vector3 GetRandomPointInPatrolArea() const;

    bool Pausing() const { return pauseTweener.IsActive(); }

  private:
    // The pause between two walks; kept so that stopping cancels it with the walk.
    engine::TweenRef pauseTweener;
    engine::TweenRef turnTweener;

    engine::Vector3 AtFixedHeight(engine::Vector3 p) const { return {p.x, fixedYPosition, p.z}; }
    void StandAt(engine::Vector3 spot);
};
