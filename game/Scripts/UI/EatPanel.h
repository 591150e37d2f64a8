#pragma once
// The eat window with its two buttons: the eat button opens and closes the mouth (every opening is
// one bite), the throw-away button ends the meal. They reach the meal through two static events.
#include <array>
#include <string>

#include "Events/Delegate.h"
#include "engine/object.h"
#include "engine/ref.h"

namespace engine {
class Button;
}

class EatPanel : public engine::Component {
  public:
    static inline Delegate<> OnStartEatAddHunger;  // one bite
    static inline Delegate<> OnOverEatAddHunger;   // the meal ends
    static void ResetStatics() {
        OnStartEatAddHunger.Clear();
        OnOverEatAddHunger.Clear();
    }

    static constexpr const char* kEatButton = "吃/嘴";
    static constexpr const char* kThrowButton = "吃/吃的丢掉";

    engine::Ref<engine::Button> eatBtn;
    engine::Ref<engine::Button> closeBtn;
    std::array<std::string, 2> eatImage;  // sprites of the eat button: at rest, mouth open
    engine::Ref<engine::GameObject> eatPanel;
    bool isOnEat = false;

    void Awake() override;
    // Subscribed while enabled, so that the panel works again after a disable and re-enable.
    void OnEnable() override;
    void OnDisable() override;

    void HandleItemEatPanelOpened(bool open);
    void OnEatBtnClick();
    void OnClickEatOverBtn();

  private:
    int eatListener = 0;
    int closeListener = 0;
    void ShowSprite(int index);
};
