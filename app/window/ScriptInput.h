#pragma once
// The program's script actions that act as a person at the keyboard and mouse would:
// "keydown <key>", "keyup <key>", "click <x> <y>" (pixels from the window's top-left corner).
// The window sends them through its own event queue; headless they go straight to the input mapper.
#include <memory>
#include <string>
#include <string_view>

#include "InputMapper.h"

namespace window {

// The window system's own name of a key, as the window's key events give it ("j" and "J" are "J",
// "left" is "Left"); empty when no key has that name. Headless, a script's keys reach the game by
// these names too, and an unknown one is missed in both.
std::string KeyName(std::string_view key);

class ScriptInput {
  public:
    virtual ~ScriptInput() = default;
    // False when the key name is unknown.
    virtual bool KeyDown(std::string_view key) = 0;
    virtual bool KeyUp(std::string_view key) = 0;
    virtual bool Click(engine::Vector2 position) = 0;
};

// Headless: the mapper hit-tests clicks against the interface laid out at the Screen's size and
// the current view; called with BeginFrame before each frame.
class HeadlessInput : public ScriptInput {
  public:
    bool KeyDown(std::string_view key) override;
    bool KeyUp(std::string_view key) override;
    bool Click(engine::Vector2 position) override;
    void BeginFrame() { mapper_.BeginFrame(); }

  private:
    InputMapper mapper_;
};

}  // namespace window
