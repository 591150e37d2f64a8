#pragma once
// Stub: the home-area trigger. Only the members other classes call so far; its owner fills it in.
#include <string>

#include "engine/object.h"

class WildTrigger : public engine::Component {
  public:
    // The player's area: "家里区域" (also at process start) or "野外区域".
    static inline std::string PlayerInSceneName = "家里区域";
    static void ResetStatics() { PlayerInSceneName = "家里区域"; }
};
