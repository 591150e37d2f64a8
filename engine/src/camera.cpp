/*
 * Converts between world space and screen pixels for a perspective camera. The maths lives in
 * CameraView, a plain value holding pose, field of view and clip planes, so it works without a
 * scene object. Camera builds a fresh view from its transform on each call and passes it the
 * current screen size.
 */
#include "engine/camera.h"

#include <cmath>

namespace engine {

Matrix4x4 CameraView::worldToCameraMatrix() const {
    // The inverse of the camera's pose: rotate back, after moving the eye to the origin.
    Quaternion back = Quaternion::Inverse(rotation);
    Matrix4x4 r = Matrix4x4::TRS({}, back, Vector3::one());
    // The matrix rotates before it translates, so the offset must be rotated too: back * (p -
    // position) = back * p + back * (-position).
    Vector3 t = back * (-position);
    r(0, 3) = t.x;
    r(1, 3) = t.y;
    r(2, 3) = t.z;
    return r;
}

Matrix4x4 CameraView::projectionMatrix(float aspect) const {
    return Matrix4x4::Perspective(fieldOfView, aspect, nearClipPlane, farClipPlane);
}

Ray CameraView::ScreenPointToRay(Vector2 screenPoint, Vector2 screenSize) const {
    float tanHalf = std::tan(fieldOfView * Mathf::Deg2Rad * 0.5f);
    float aspect = screenSize.y > 0 ? screenSize.x / screenSize.y : 1.0f;
    // Normalised device coordinates, -1..1 across the screen.
    float nx = screenSize.x > 0 ? screenPoint.x / screenSize.x * 2.0f - 1.0f : 0.0f;
    float ny = screenSize.y > 0 ? screenPoint.y / screenSize.y * 2.0f - 1.0f : 0.0f;
    // The field of view is vertical, so only x is scaled by aspect. At 90 degrees on a 200x100
    // screen, point (200, 50) gives local (2, 0, 1).
    Vector3 local{nx * tanHalf * aspect, ny * tanHalf, 1.0f};
    Vector3 direction = (rotation * local).normalized();
    // As local.z is 1, scaling by nearClipPlane starts the ray on the near plane, not at the eye.
    return {position + rotation * (local * nearClipPlane), direction};
}

Vector3 CameraView::WorldToScreenPoint(Vector3 world, Vector2 screenSize) const {
    Vector3 local = worldToCameraMatrix().MultiplyPoint3x4(world);
    float tanHalf = std::tan(fieldOfView * Mathf::Deg2Rad * 0.5f);
    float aspect = screenSize.y > 0 ? screenSize.x / screenSize.y : 1.0f;
    float depth = local.z;
    // Keeps the divisions below finite for a point level with the eye. Points behind it keep their
    // negative depth, which mirrors x and y, so callers must check the returned z.
    float d = std::fabs(depth) > 1e-6f ? depth : 1e-6f;
    float nx = local.x / (d * tanHalf * aspect);
    float ny = local.y / (d * tanHalf);
    return {(nx + 1.0f) * 0.5f * screenSize.x, (ny + 1.0f) * 0.5f * screenSize.y, depth};
}

float CameraView::PixelsPerUnitAt(float depth, Vector2 screenSize) const {
    float tanHalf = std::tan(fieldOfView * Mathf::Deg2Rad * 0.5f);
    // With a 90 degree field of view and a height of 100, depth 5 gives 10 pixels per unit; at or
    // behind the eye the result is 0.
    return depth > 1e-6f ? screenSize.y / (2.0f * depth * tanHalf) : 0.0f;
}

CameraView CameraView::LookingAt(Vector3 eye, Vector3 target, float fieldOfView) {
    CameraView v;
    v.position = eye;
    v.rotation = Quaternion::LookRotation(target - eye);
    v.fieldOfView = fieldOfView;
    return v;
}

CameraView Camera::view() const {
    CameraView v;
    v.position = transform()->position();
    v.rotation = transform()->rotation();
    v.fieldOfView = fieldOfView;
    v.nearClipPlane = nearClipPlane;
    v.farClipPlane = farClipPlane;
    return v;
}

Ray Camera::ScreenPointToRay(Vector3 screenPoint) const {
    return view().ScreenPointToRay({screenPoint.x, screenPoint.y}, Screen::size());
}

Vector3 Camera::WorldToScreenPoint(Vector3 world) const {
    return view().WorldToScreenPoint(world, Screen::size());
}

Camera* Camera::main() {
    for (GameObject* go : GameObject::FindGameObjectsWithTag("MainCamera"))
        for (Camera* c : go->GetComponents<Camera>())
            if (c->isActiveAndEnabled()) return c;
    return nullptr;
}

}  // namespace engine
