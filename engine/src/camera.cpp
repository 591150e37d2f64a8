#include "engine/camera.h"

#include <cmath>

namespace engine {

Camera* Camera::main() {
    for (GameObject* go : GameObject::FindGameObjectsWithTag("MainCamera"))
        if (auto* cam = go->GetComponent<Camera>(); cam && cam->isActiveAndEnabled()) return cam;
    return nullptr;
}

namespace {
// Half-extents of the view at distance 1 along the forward axis.
Vector2 HalfExtents(const Camera& cam) {
    float h = std::tan(cam.fieldOfView * 0.5f * Mathf::Deg2Rad);
    return {h * cam.aspect(), h};
}
}  // namespace

Ray Camera::ScreenPointToRay(Vector3 screenPoint) const {
    const Transform* t = transform();
    Vector2 half = HalfExtents(*this);
    float nx = Screen::width > 0 ? screenPoint.x / Screen::width * 2.0f - 1.0f : 0.0f;
    float ny = Screen::height > 0 ? screenPoint.y / Screen::height * 2.0f - 1.0f : 0.0f;
    Vector3 dir = t->forward() + t->right() * (nx * half.x) + t->up() * (ny * half.y);
    Vector3 unit = dir.normalized();
    // The near plane lies at nearClipPlane along forward; the ray meets it at that depth.
    return {t->position() + dir * nearClipPlane, unit};
}

Vector3 Camera::WorldToScreenPoint(Vector3 worldPoint) const {
    const Transform* t = transform();
    Vector3 d = worldPoint - t->position();
    float z = Vector3::Dot(d, t->forward());
    Vector2 half = HalfExtents(*this);
    if (std::fabs(z) < 1e-6f) return {0, 0, z};
    float nx = Vector3::Dot(d, t->right()) / (z * half.x);
    float ny = Vector3::Dot(d, t->up()) / (z * half.y);
    return {(nx + 1.0f) * 0.5f * Screen::width, (ny + 1.0f) * 0.5f * Screen::height, z};
}

}  // namespace engine
