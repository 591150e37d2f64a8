#pragma once
// Cameras: where the scene is seen from (the camera object's pose), the field of view and the near
// and far planes; screen points to rays and world points to the screen. Plain math: nothing here
// draws, so it works the same headless and under the window, which only reads it.
#include "engine/math.h"
#include "engine/object.h"

namespace engine {

struct Ray {
    Vector3 origin{};
    Vector3 direction{0, 0, 1};  // unit length
    Vector3 GetPoint(float distance) const { return origin + direction * distance; }
};

// The size in pixels of the screen the game is shown on. The window sets it; headless it keeps the
// default, so that screen-space answers are the same in both modes.
struct Screen {
    static inline int width = 1280;
    static inline int height = 720;
    static Vector2 size() { return {static_cast<float>(width), static_cast<float>(height)}; }
};

// What a camera sees from a pose, without a scene object: the camera component's math, and the view
// a front end uses when the scene has no camera. Screen points are in pixels from the bottom-left
// corner, y up.
struct CameraView {
    Vector3 position{};
    Quaternion rotation{};
    float fieldOfView = 60.0f;  // vertical, degrees
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000.0f;

    // World to the camera's frame: x right, y up, z forward (the depth).
    Matrix4x4 worldToCameraMatrix() const;
    Matrix4x4 projectionMatrix(float aspect) const;
    // The ray from the near plane through the screen point, away from the camera.
    Ray ScreenPointToRay(Vector2 screenPoint, Vector2 screenSize) const;
    // x and y in pixels; z the depth in front of the camera in world units (negative: behind it).
    Vector3 WorldToScreenPoint(Vector3 world, Vector2 screenSize) const;
    // Screen pixels per world unit at a depth (for things drawn at a world size, such as labels).
    float PixelsPerUnitAt(float depth, Vector2 screenSize) const;
    // A view from `eye` looking at `target`, world up kept up.
    static CameraView LookingAt(Vector3 eye, Vector3 target, float fieldOfView = 60.0f);
};

class Camera : public Component {
  public:
    float fieldOfView = 60.0f;  // vertical, degrees
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000.0f;

    // The view from this camera's object as it stands now.
    CameraView view() const;
    float aspect() const {
        return Screen::height > 0 ? static_cast<float>(Screen::width) / static_cast<float>(Screen::height)
                                  : 1.0f;
    }
    // Screen point in pixels from the bottom-left of the Screen; its z is ignored.
    Ray ScreenPointToRay(Vector3 screenPoint) const;
    Vector3 WorldToScreenPoint(Vector3 world) const;

    // The first active, enabled camera whose object is tagged "MainCamera"; null when there is none.
    static Camera* main();
};

}  // namespace engine
