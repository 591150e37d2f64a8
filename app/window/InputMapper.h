#pragma once
// Keyboard, mouse and finger input turned into the game's own controls: WASD and the arrow keys
// drive the active touch stick, the five action keys press the action buttons by name, Esc calls
// the script hook the vocabulary names for it (a settings panel) or quits; pointers press interface buttons,
// sliders, the stick and the touch buttons of the last laid-out interface, and a press on no control is the
// engine's pointer press (which reaches the 3D object under it through the main camera's ray).
// Every key also reaches the engine's keys by name. No SDL here: the window feeds it events, and
// the headless program feeds it script actions.
#include <map>
#include <set>
#include <string>
#include <string_view>

#include "UiLayout.h"
#include "engine/camera.h"
#include "engine/ref.h"

namespace window {

class InputMapper {
  public:
    // Key names as the window system gives them: "W", "Left", "Escape", "J".
    void KeyDown(std::string_view key);
    void KeyUp(std::string_view key);
    // Pointers by id (0 the mouse, fingers from 1), positions in screen pixels from the top-left.
    void PointerDown(int id, engine::Vector2 position);
    void PointerMove(int id, engine::Vector2 position);
    void PointerUp(int id, engine::Vector2 position);
    // Lifts every held key and pointer (the window lost the focus).
    void ReleaseAll();
    // Before each frame: the keyboard's stick direction reaches the active stick.
    void BeginFrame();

    // What the pointers hit: the interface as last drawn and the view it was drawn from.
    void SetInterface(UiFrame frame, const engine::CameraView& view, engine::Vector2 screenSize);
    const UiFrame& interface() const { return frame_; }
    // True while a pointer or a key holds the control down.
    bool Holds(const engine::Component* control) const;

  private:
    struct Capture {
        TargetKind kind;
        engine::Ref<engine::Component> control;
        Rect rect;
        float unitsPerPixel;
    };
    void Drive(const Capture& c, engine::Vector2 position);
    engine::Vector2 KeyDirection() const;

    UiFrame frame_;
    engine::CameraView view_;
    engine::Vector2 screen_{1280, 720};
    std::set<std::string, std::less<>> keys_;
    std::map<int, Capture> pointers_;  // pointers holding a control
    std::map<std::string, engine::Ref<engine::Component>, std::less<>> keyButtons_;  // held action keys
    engine::Ref<engine::Component> keyStick_;  // the stick the keyboard holds
    engine::Vector2 keyDirection_{};
};

}  // namespace window
