#pragma once
// The ending panel "最后结束", shown late in the end of the cycle: its two buttons lead on. "重新开始"
// starts the new cycle in a fresh scene "Main", from the day-1 calendar the reset saved (the girl
// free, her model, the stump, the items and the start-battle button back, all of which the ending
// left frozen, hidden or switched off); "退出游戏" saves and quits as the settings panel's quit does.
#include "engine/object.h"
#include "engine/ref.h"
#include "engine/routine.h"

class GameSettingsPanel;

class EndingPanel : public engine::Component {
  public:
    static constexpr const char* kNewCycleButton = "重新开始";
    static constexpr const char* kQuitButton = "退出游戏";

    engine::Ref<GameSettingsPanel> settingsPanel;  // the scene's, whose quit routine the quit runs

    void OnClickNewCycle();
    void OnClickQuitGame();

  private:
    engine::Routine NewCycle();
    bool leaving = false;  // one way on: a second press of either button does nothing
};
