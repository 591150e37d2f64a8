#pragma once
// The static event hub. Lists live for the whole process and survive scene loads.
// Raises of the message, battle, effect and yes/no dialog fields are also reported as player-visible
// events.
#include <functional>
#include <string>

#include "Events/Delegate.h"
#include "Events/StartStopBattle.h"

namespace engine {
class GameObject;
}

class GameEvents {
  public:
    GameEvents() = delete;

    static void ReportMessage(const std::string& text);
    static void ReportBattle(const StartStopBattle& state);
    static void ReportEffect(const std::string& soundName);
    static void ReportDialog(const bool& show, const std::string& text,
                             const std::function<void(bool)>& answer);

    // (item, show)
    static inline Delegate<engine::GameObject*, bool> OnItemInteractedEvent;
    // (item, button name)
    static inline Delegate<engine::GameObject*, std::string> OnItemInteractionPanelClosedEvent;
    static inline Delegate<std::string> OnShowMessageEvent{&ReportMessage};
    static inline Delegate<bool> OnItemEatPanelOpenedEvnet;
    static inline Delegate<float> OnUpdateHungerSliderEvent;
    static inline Delegate<float> OnUpdateHeartsSliderEvent;
    // (show, text, answer callback)
    static inline Delegate<bool, std::string, std::function<void(bool)>> OnInformationMessYesNoEvent{
        &ReportDialog};
    static inline Delegate<std::string> OnSceneTransitionStartEvent;
    static inline Delegate<std::string> OnSceneTransitionCompleteEvent;
    static inline Delegate<StartStopBattle> OnStartTheBattleEvent{&ReportBattle};
    static inline Delegate<std::string> OnPlayerEffectEvent{&ReportEffect};

    static void ResetStatics();  // no listeners: a fresh process
};
