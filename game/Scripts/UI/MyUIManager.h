#pragma once
// The root of the heads-up display: other code finds display objects by path under it. Shows the
// banner, a line of text for a few seconds.
#include <string>

#include "engine/object.h"
#include "engine/ref.h"

class MyUIManager : public engine::Component {
  public:
    static inline engine::Ref<MyUIManager> Instance;  // the last one created

    engine::Ref<engine::GameObject> nightText;  // the banner object, with a text component

    void Awake() override;

    // Shows the text and hides the banner after `seconds` of game time. A newer banner does not
    // cancel an older one's hide: whichever hide comes first hides the banner.
    void ShowTextMessage(const std::string& message, float seconds);
    // The critical-combo text for a streak of `number` critical shots in a row; does nothing yet: the
    // combo text comes with the rest of the display.
    void PlayCriticalStrikeTextAnimation(int /*number*/) {}
    // A display object by its path under the root; logged when missing.
    engine::GameObject* FindChild(const std::string& path) const;
};
