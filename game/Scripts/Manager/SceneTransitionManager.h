#pragma once
// Stub: scene changes behind the circular mask. Only the members other classes call so far; its owner fills
// it in.
#include <string>

#include "engine/object.h"
#include "engine/ref.h"
#include "engine/routine.h"

class SceneTransitionManager : public engine::Component {
  public:
    static inline engine::Ref<SceneTransitionManager> Instance;
    void OnBtnGoHomeClick(const std::string& /*sceneName*/, bool /*isWait*/) {}
    // The mask-only show, returned unstarted: the caller runs it on its own component.
    engine::Routine PlayMaskCircularTransition() { co_return; }
};
