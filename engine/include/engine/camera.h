#pragma once
// A camera: a perspective view from its object's transform (looking along its forward), with the
// screen size it draws to. The main camera is the first active, enabled camera tagged "MainCamera".
// Screen points are in pixels from the bottom-left corner; their z is the distance along the view.
#include "engine/math.h"
#include "engine/object.h"

namespace engine {

struct Ray {
    Vector3 origin;
    Vector3 direction;  // unit length
    Vector3 GetPoint(float distance) const { return origin + direction * distance; }
};

// The size of the screen the cameras draw to (the window, or a default when headless).
struct Screen {
    static inline int width = 1280;
    static inline int height = 720;
};

class Camera : public Component {
  public:
    float fieldOfView = 60.0f;  // vertical, degrees
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000.0f;

    static Camera* main();
    float aspect() const {
        return Screen::height > 0 ? static_cast<float>(Screen::width) / Screen::height : 1.0f;
    }
    // The ray from the camera through a screen point (z ignored), starting on the near plane.
    Ray ScreenPointToRay(Vector3 screenPoint) const;
    // Where a world point lands on the screen; z is its distance in front of the camera (negative
    // behind it).
    Vector3 WorldToScreenPoint(Vector3 worldPoint) const;
};

}  // namespace engine
