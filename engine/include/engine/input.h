#pragma once
// Keys by name. A key pressed from outside (the program's script) is down for the next frame only:
// GetKeyDown is true during that frame, after input delivery at the frame's first step.
#include <string>
#include <string_view>

namespace engine {

class Input {
  public:
    static void PressKey(std::string_view name);  // queued; delivered at the next frame's start
    static bool GetKeyDown(std::string_view name);
    static bool GetKey(std::string_view name) { return GetKeyDown(name); }
};

}  // namespace engine
