#pragma once
// Keys by name and the primary pointer (mouse button 0 or a touch). A key or pointer press from
// outside (the program's script) is down for the next frame only: GetKeyDown / GetMouseButtonDown
// are true during that frame, after input delivery at the frame's first step.
//
// A delivered pointer press also reaches the scene: the main camera's ray through the press point
// finds the nearest collider it hits (the physics ray-cast rules), and every active, enabled
// component of that collider's object gets OnPointerDown.
#include <string>
#include <string_view>

#include "engine/math.h"

namespace engine {

class GameObject;

class Input {
  public:
    static void PressKey(std::string_view name);  // queued; delivered at the next frame's start
    static bool GetKeyDown(std::string_view name);
    static bool GetKey(std::string_view name) { return GetKeyDown(name); }

    // A press of the primary pointer at a screen point (pixels from the bottom-left corner),
    // queued like a key.
    static void PressPointer(Vector2 screenPoint);
    // A press on a scene object, as if the pointer hit it: at the screen point where the main
    // camera sees the centre of the object's collider bounds (its position when it has no
    // collider). False, with nothing queued, when the object is inactive, there is no main camera
    // or the point lies behind it.
    static bool PressPointerOn(const GameObject& target);
    // Only the primary button (0) exists; a press is down for its delivery frame.
    static bool GetMouseButtonDown(int button);
    // Where the pointer was last pressed (z = 0).
    static Vector3 mousePosition();
};

}  // namespace engine
