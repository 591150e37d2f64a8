#pragma once
// Keys by name and the primary pointer. A key pressed from outside (the program's script or the
// window) is down for the next frame only: GetKeyDown is true during that frame, after input
// delivery at the frame's first step. The primary pointer (mouse button or first finger) is
// reported the same way, its position in screen pixels from the bottom-left corner.
#include <string>
#include <string_view>

#include "engine/math.h"

namespace engine {

class Input {
  public:
    static void PressKey(std::string_view name);  // queued; delivered at the next frame's start
    static bool GetKeyDown(std::string_view name);
    static bool GetKey(std::string_view name) { return GetKeyDown(name); }

    // Queued like keys: the pointer goes down, moves or is lifted at a screen position.
    static void PointerDown(Vector2 position);
    static void PointerMove(Vector2 position);
    static void PointerUp(Vector2 position);
    // Button 0 is the primary pointer; other buttons never report.
    static bool GetMouseButtonDown(int button);  // went down during this frame's input
    static bool GetMouseButton(int button);      // held after this frame's input
    static bool GetMouseButtonUp(int button);    // lifted during this frame's input
    static Vector2 mousePosition();
};

}  // namespace engine
