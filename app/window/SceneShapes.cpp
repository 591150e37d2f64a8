#include "SceneShapes.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>
#include <utility>

#include "Roles.h"
#include "engine/object.h"
#include "engine/physics.h"
#include "engine/render.h"

using namespace engine;

namespace window {

namespace {

constexpr float kGroundSize = 400.0f;

// The matrix taking the unit cube onto a box of `size` centred at `center` in the object's space.
// A flat box (a ground plane of no height) keeps a millimetre, so that its faces keep their normals.
Matrix4x4 BoxMatrix(const Transform& t, Vector3 center, Vector3 size, Quaternion extra = {}) {
    size = Vector3::Max(size, {0.001f, 0.001f, 0.001f});
    Vector3 scale = t.lossyScale();
    Quaternion rotation = t.rotation() * extra;
    return Matrix4x4::TRS(t.TransformPoint(center), rotation, Vector3::Scale(scale, size));
}

// A capsule standing along y in a box of `size` (in the box's unit space): a cylinder between
// two spheres, or one sphere when it is no taller than wide.
void AddCapsule(std::vector<ShapeInstance>& out, const Matrix4x4& box, Vector3 size, Color color) {
    float r = std::min(size.x, size.z) * 0.5f;
    float h = size.y;
    if (h <= 2.0f * r || h <= 0.0f) {
        out.push_back({MeshKind::Sphere, box, color});
        return;
    }
    float cap = 2.0f * r / h;  // a sphere's height in the box's unit space
    out.push_back({MeshKind::Cylinder, box * Matrix4x4::TRS({}, {}, {1, 1 - cap, 1}), color});
    for (float side : {-1.0f, 1.0f})
        out.push_back({MeshKind::Sphere,
                       box * Matrix4x4::TRS({0, side * (0.5f - cap * 0.5f), 0}, {}, {1, cap, 1}), color});
}

void AddShape(std::vector<ShapeInstance>& out, MeshShape shape, const Matrix4x4& box, Vector3 size,
              Color color) {
    switch (shape) {
        case MeshShape::Box:
            out.push_back({MeshKind::Box, box, color});
            break;
        case MeshShape::Sphere:
            out.push_back({MeshKind::Sphere, box, color});
            break;
        case MeshShape::Cylinder:
            out.push_back({MeshKind::Cylinder, box, color});
            break;
        case MeshShape::Capsule:
            AddCapsule(out, box, size, color);
            break;
    }
}

Color ColorOf(const GameObject& go, const Renderer* renderer) {
    if (renderer && renderer->sharedMaterial() && renderer->sharedMaterial()->HasProperty("_Color"))
        return renderer->sharedMaterial()->color();
    return RoleColor(RoleOf(go));
}

// A tree cut away in front of the camera sets its material's alpha cut-off to 1.
bool CutAway(const Renderer& r) {
    const auto& m = r.sharedMaterial();
    return m && m->HasProperty("_AlphaCutoff") && m->GetFloat("_AlphaCutoff") >= 1.0f;
}

void AddRenderer(std::vector<ShapeInstance>& out, const GameObject& go, const Renderer& r) {
    Bounds local = r.localBounds();
    if (local.size.sqrMagnitude() <= 0.0f || CutAway(r)) return;
    AddShape(out, r.shape(), BoxMatrix(*go.transform(), local.center, local.size), local.size,
             ColorOf(go, &r));
}

void AddCollider(std::vector<ShapeInstance>& out, const GameObject& go, const Collider& c) {
    const Transform& t = *go.transform();
    Color color = ColorOf(go, nullptr);
    if (auto* box = dynamic_cast<const BoxCollider*>(&c)) {
        out.push_back({MeshKind::Box, BoxMatrix(t, box->center, box->size), color});
    } else if (auto* sphere = dynamic_cast<const SphereCollider*>(&c)) {
        Vector3 s = t.lossyScale();
        float d = 2.0f * sphere->radius * std::max({std::fabs(s.x), std::fabs(s.y), std::fabs(s.z)});
        out.push_back({MeshKind::Sphere,
                       Matrix4x4::TRS(t.TransformPoint(sphere->center), t.rotation(), {d, d, d}), color});
    } else if (auto* capsule = dynamic_cast<const CapsuleCollider*>(&c)) {
        // Stood along its own axis: x and z turn the y-standing capsule over.
        Quaternion axis = capsule->direction == 0   ? Quaternion::Euler(0, 0, 90)
                          : capsule->direction == 2 ? Quaternion::Euler(90, 0, 0)
                                                    : Quaternion::identity();
        Vector3 size{2 * capsule->radius, capsule->height, 2 * capsule->radius};
        AddCapsule(out, BoxMatrix(t, capsule->center, size, axis), size, color);
    } else if (auto* controller = dynamic_cast<const CharacterController*>(&c)) {
        Vector3 size{2 * controller->radius, controller->height, 2 * controller->radius};
        AddCapsule(out, BoxMatrix(t, controller->center, size), size, color);
    }
}

// Whether the object's whole tree (from its root) shows itself through a renderer: then its
// colliders stay invisible, as in a finished scene.
bool DrawnByRenderers(const GameObject& go, std::unordered_map<const GameObject*, bool>& cache) {
    const GameObject* root = go.transform()->root()->gameObject();
    auto [it, fresh] = cache.try_emplace(root, false);
    if (fresh)
        for (Renderer* r : root->GetComponentsInChildren<Renderer>())
            if (r->enabled()) {
                it->second = true;
                break;
            }
    return it->second;
}

}  // namespace

void CollectShapes(std::vector<ShapeInstance>& out) {
    size_t ground = out.size();
    out.push_back({MeshKind::Ground, {}, kGroundColor});
    // The ground lies at y 0, or under the lowest renderer that nothing moves, for scenes that stand
    // lower (the home interior's floor).
    float groundY = 0.0f;
    // Colliders wait for the ground's height: those that do not reach above it (the ground's own
    // collider) would only flicker against it.
    std::vector<std::pair<float, ShapeInstance>> colliders;
    std::vector<ShapeInstance> one;
    std::unordered_map<const GameObject*, bool> drawn;
    for (GameObject* go : AllGameObjects()) {
        if (go->IsDestroyed() || !go->activeInHierarchy()) continue;
        for (auto& c : go->components()) {
            if (c->IsDestroyed() || !c->enabled()) continue;
            if (auto* r = dynamic_cast<const Renderer*>(c.get())) {
                AddRenderer(out, *go, *r);
                if (!go->GetComponentInParent<Rigidbody>() && r->localBounds().size.sqrMagnitude() > 0)
                    groundY = std::min(groundY, r->bounds().min().y);
            } else if (auto* col = dynamic_cast<const Collider*>(c.get())) {
                // Trigger volumes are drawn only when they stand for something (a tree's volume).
                if (col->isTrigger && RoleOf(*go) == Role::Other) continue;
                if (DrawnByRenderers(*go, drawn)) continue;
                one.clear();
                AddCollider(one, *go, *col);
                float top = col->bounds().max().y;
                for (auto& shape : one) colliders.emplace_back(top, shape);
            }
        }
    }
    for (auto& [top, shape] : colliders)
        if (top > groundY + 0.1f) out.push_back(shape);
    // A little under the lowest renderer, so that the scene's own flat ground wins the depth test
    // even far away.
    out[ground].model = Matrix4x4::TRS({0, groundY - 0.05f, 0}, {}, {kGroundSize, 1.0f, kGroundSize});
}

void CullToView(std::vector<ShapeInstance>& shapes, const CameraView& view, float aspect) {
    Matrix4x4 toCamera = view.worldToCameraMatrix();
    float tanY = std::tan(view.fieldOfView * Mathf::Deg2Rad * 0.5f);
    float tanX = tanY * aspect;
    // Side planes through the eye, as unit normals pointing out of the view: x cos - z sin > r is outside.
    float cx = 1.0f / std::sqrt(1.0f + tanX * tanX), sx = tanX * cx;
    float cy = 1.0f / std::sqrt(1.0f + tanY * tanY), sy = tanY * cy;
    std::erase_if(shapes, [&](const ShapeInstance& s) {
        const Matrix4x4& m = s.model;
        Vector3 c = toCamera.MultiplyPoint3x4({m(0, 3), m(1, 3), m(2, 3)});
        float r = 0.5f * std::sqrt(m.MultiplyVector({1, 0, 0}).sqrMagnitude() +
                                   m.MultiplyVector({0, 1, 0}).sqrMagnitude() +
                                   m.MultiplyVector({0, 0, 1}).sqrMagnitude());
        return c.z + r < view.nearClipPlane || c.z - r > view.farClipPlane ||
               std::fabs(c.x) * cx - c.z * sx > r || std::fabs(c.y) * cy - c.z * sy > r;
    });
}

SceneLights CollectLights() {
    SceneLights l;
    bool sun = false;
    for (Light* light : GameObject::FindObjectsOfType<Light>()) {
        if (!light->enabled()) continue;
        Color c = light->color() * light->intensity();
        if (light->type() == LightType::Directional) {
            if (sun) continue;
            sun = true;
            l.sunDirection = light->transform()->forward();
            l.sunColor = c;
        } else if (static_cast<int>(l.points.size()) < kMaxPointLights) {
            l.points.push_back({light->transform()->position(), c, light->range()});
        }
    }
    if (!sun) {  // a scene without a sun is lit softly from above
        l.sunDirection = Quaternion::Euler(50, -30, 0) * Vector3::forward();
        l.sunColor = {0.8f, 0.8f, 0.8f, 1};
    }
    // Daylight from the sun's strength: a blue sky and bright ambient by day, dark blue by night.
    float day = Mathf::Clamp01((l.sunColor.r + l.sunColor.g + l.sunColor.b) / 3.0f);
    l.sky = Color::Lerp({0.04f, 0.06f, 0.16f}, {0.56f, 0.76f, 0.96f}, day);
    l.skyAmbient = Color::Lerp({0.46f, 0.50f, 0.80f}, {0.42f, 0.45f, 0.52f}, day);
    l.groundAmbient = Color::Lerp({0.18f, 0.18f, 0.30f}, {0.24f, 0.22f, 0.18f}, day);
    return l;
}

}  // namespace window
