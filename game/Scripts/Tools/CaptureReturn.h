#pragma once
// The capture scenes' way back to the world: the return button appears a few seconds after the
// scene starts, and its click changes to "Main".
#include "engine/object.h"
#include "engine/ref.h"

class CaptureReturn {
  public:
    // Shows `button` `delay` seconds of game time from now unless `owner` is gone by then; returns
    // the delayed call's id (-1 when nothing was scheduled).
    static int ShowLater(const engine::Component* owner, engine::Ref<engine::GameObject> button, float delay);
    // The change back to "Main"; `isWait` true skips the 2-s wait before the mask.
    static void BackToMain(bool isWait);
};
