/*
 * Forwards selected raises of the event hub to the engine's event report and empties the hub's
 * lists on reset. The Report functions are handed to their delegates as reporters, so they run
 * before the listeners and even when there are none.
 */
#include "Events/GameEvents.h"

#include "engine/report.h"

void GameEvents::ReportMessage(const std::string& text) {
    engine::EventReport::Emit("message", text);
}
void GameEvents::ReportBattle(const StartStopBattle& state) {
    engine::EventReport::Emit("battle", StartStopBattleName(state));
}
void GameEvents::ReportEffect(const std::string& soundName) {
    engine::EventReport::Emit("sound", soundName);
}

// A question put on screen, its colour tags kept; hiding the dialog shows nothing.
void GameEvents::ReportDialog(const bool& show, const std::string& text, const std::function<void(bool)>&) {
    if (show) engine::EventReport::Emit("dialog", text);
}

// Clear empties only the listener lists; each delegate keeps its reporter, so raises after a reset
// are still reported.
void GameEvents::ResetStatics() {
    OnItemInteractedEvent.Clear();
    OnItemInteractionPanelClosedEvent.Clear();
    OnShowMessageEvent.Clear();
    OnItemEatPanelOpenedEvnet.Clear();
    OnUpdateHungerSliderEvent.Clear();
    OnUpdateHeartsSliderEvent.Clear();
    OnInformationMessYesNoEvent.Clear();
    OnSceneTransitionStartEvent.Clear();
    OnSceneTransitionCompleteEvent.Clear();
    OnStartTheBattleEvent.Clear();
    OnPlayerEffectEvent.Clear();
}
