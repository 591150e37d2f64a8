#pragma once
// The battle manager. Its behaviour comes with the battle issue; these are the members the clock, the
// audio service and the night waves use. The routines run on the caller's own object.
#include <vector>

#include "UI/SliderAttackPanel.h"
#include "engine/object.h"
#include "engine/ref.h"
#include "engine/routine.h"

class GameManager : public engine::Component {
  public:
    static inline engine::Ref<GameManager> Instance;
    engine::Ref<SliderAttackPanel> sliderAttackPanel;
    std::vector<engine::Ref<engine::GameObject>> EnemyItemGameObjects;
    std::vector<engine::Ref<engine::GameObject>> PlayerItemGameObjects;

    engine::Routine StartTheBattle(int /*currentDay*/) { co_return; }
    engine::Routine StartAddDragonHeath() { co_return; }
    void OnWaveStart(int /*totalEnemies*/) {}
    void AddToEnemyBattleList(engine::GameObject* /*enemy*/) {}
    void RemoveFromEnemyBattleList(engine::GameObject* /*enemy*/) {}
    bool HasEnemyInBattle() const { return false; }
};
