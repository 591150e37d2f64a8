#pragma once
// The critical timing bar. Its behaviour comes with the attack issue; these are the members the clock
// and the audio service call.
#include "Events/StartStopBattle.h"
#include "engine/object.h"

class SliderAttackPanel : public engine::Component {
  public:
    // 开始战斗 starts the bar; anything else hides and stops it.
    void SetOnMusicNightDayChanged(StartStopBattle /*battle*/) {}
    // Sets the marker's speed by the night track's number.
    void OnMusicNightDayChanged(int /*index*/) {}
};
