#pragma once
// The battle manager. Its behaviour comes with the battle issue; these are the members the clock and
// the audio service use. The routines run on the caller's own object.
#include "UI/SliderAttackPanel.h"
#include "engine/object.h"
#include "engine/ref.h"
#include "engine/routine.h"

class GameManager : public engine::Component {
  public:
    static inline engine::Ref<GameManager> Instance;
    engine::Ref<SliderAttackPanel> sliderAttackPanel;

    engine::Routine StartTheBattle(int /*currentDay*/) { co_return; }
    engine::Routine StartAddDragonHeath() { co_return; }
};
