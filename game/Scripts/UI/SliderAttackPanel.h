#pragma once
// The critical timing bar; does nothing yet: no bar is shown. These are the members the clock, the
// game manager and the audio service call.
#include "Events/StartStopBattle.h"
#include "engine/object.h"

class SliderAttackPanel : public engine::Component {
  public:
    void SetOnMusicNightDayChanged(StartStopBattle /*battle*/) {}
    void OnMusicNightDayChanged(int /*index*/) {}
};
