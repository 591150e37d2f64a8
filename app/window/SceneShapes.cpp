#include "SceneShapes.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <unordered_map>
#include <utility>

#include "engine/animation.h"
#include "engine/object.h"
#include "engine/particles.h"
#include "engine/physics.h"
#include "engine/render.h"
#include "engine/scene.h"

using namespace engine;

namespace window {

namespace {

constexpr float kGroundSize = 400.0f;
constexpr float kSmallPart = 0.4f;  // parts no bigger than this (in metres) take the coarse meshes
constexpr float kSeeThroughAlpha = 0.28f;
constexpr int kMaxParticles = 3000;  // drawn in a frame, at most

// The matrix taking the unit cube onto a box of `size` centred at `center` in the object's space.
// A flat box (a ground plane of no height) keeps a millimetre, so that its faces keep their normals.
Matrix4x4 BoxMatrix(const Transform& t, Vector3 center, Vector3 size, Quaternion extra = {}) {
    size = Vector3::Max(size, {0.001f, 0.001f, 0.001f});
    Vector3 scale = t.lossyScale();
    Quaternion rotation = t.rotation() * extra;
    return Matrix4x4::TRS(t.TransformPoint(center), rotation, Vector3::Scale(scale, size));
}

Matrix4x4 Pose(const Transform& t) {
    return Matrix4x4::TRS(t.position(), t.rotation(), t.lossyScale());
}

float LongestAxis(const Matrix4x4& m) {
    return std::sqrt(
        std::max({m.MultiplyVector({1, 0, 0}).sqrMagnitude(), m.MultiplyVector({0, 1, 0}).sqrMagnitude(),
                  m.MultiplyVector({0, 0, 1}).sqrMagnitude()}));
}

MeshKind MeshFor(Primitive p, const Matrix4x4& m) {
    bool small = LongestAxis(m) <= kSmallPart;
    switch (p) {
        case Primitive::Box:
            return MeshKind::Box;
        case Primitive::Sphere:
            return small ? MeshKind::SmallSphere : MeshKind::Sphere;
        case Primitive::Cylinder:
            return small ? MeshKind::SmallCylinder : MeshKind::Cylinder;
        case Primitive::Cone:
            return small ? MeshKind::SmallCone : MeshKind::Cone;
    }
    return MeshKind::Box;
}

MeshKind Coarse(MeshKind mesh) {
    switch (mesh) {
        case MeshKind::Sphere:
            return MeshKind::SmallSphere;
        case MeshKind::Cylinder:
            return MeshKind::SmallCylinder;
        case MeshKind::Cone:
            return MeshKind::SmallCone;
        default:
            return mesh;
    }
}

Matrix4x4 PartMatrix(const ShapePart& p) {
    return Matrix4x4::TRS(p.center, Quaternion::Euler(p.euler.x, p.euler.y, p.euler.z),
                          Vector3::Max(p.size, {0.001f, 0.001f, 0.001f}));
}

void AddPart(std::vector<ShapeInstance>& out, const ShapePart& part, const Matrix4x4& pose, float flash,
             bool seeThrough) {
    Matrix4x4 m = pose * PartMatrix(part);
    Color c = part.color;
    float glow = part.glow;
    if (flash > 0) {
        c = Color::Lerp(c, Color::white(), 0.7f * flash);
        glow = std::max(glow, flash);
    }
    if (seeThrough) c.a = std::min(c.a, kSeeThroughAlpha);
    out.push_back({MeshFor(part.primitive, m), m, c, glow, false});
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

Color ColorOf(const Renderer* renderer, const Look* look) {
    if (look) return look->color;
    if (renderer && renderer->sharedMaterial() && renderer->sharedMaterial()->HasProperty("_Color"))
        return renderer->sharedMaterial()->color();
    return kPlainColor;
}

// Whether a renderer's material says that it is seen through (a tree cut away before the camera).
bool SeenThrough(const Renderer& r) {
    const Vocabulary& v = Presentation::Get();
    const auto& m = r.sharedMaterial();
    return !v.seeThroughProperty.empty() && m && m->HasProperty(v.seeThroughProperty) &&
           m->GetFloat(v.seeThroughProperty) >= v.seeThroughAtLeast;
}

void AddRenderer(std::vector<ShapeInstance>& out, const GameObject& go, const Renderer& r, const Look* look) {
    Bounds local = r.localBounds();
    if (local.size.sqrMagnitude() <= 0.0f) return;
    Color color = ColorOf(&r, look);
    if (SeenThrough(r)) color.a = std::min(color.a, kSeeThroughAlpha);
    if (color.a <= 0.0f) return;
    AddShape(out, r.shape(), BoxMatrix(*go.transform(), local.center, local.size), local.size, color);
}

void AddCollider(std::vector<ShapeInstance>& out, const GameObject& go, const Collider& c, Color color) {
    const Transform& t = *go.transform();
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

bool ShowsItself(const GameObject& go) {
    if (const Look* look = Presentation::LookOf(go); look && (!look->parts.empty() || look->color.a > 0))
        return true;
    for (const auto& c : go.components())
        if (auto* r = dynamic_cast<const Renderer*>(c.get()); r && r->enabled() && !c->IsDestroyed())
            return true;
    for (const Transform* child : go.transform()->children())
        if (child->gameObject()->activeSelf() && ShowsItself(*child->gameObject())) return true;
    return false;
}

// Whether the object's whole tree (from its root) shows itself through a renderer or a look: then
// the colliders of its objects without a kind stay invisible, as in a finished scene.
bool DrawnByOthers(const GameObject& go, std::unordered_map<const GameObject*, bool>& cache) {
    const GameObject* root = go.transform()->root()->gameObject();
    auto [it, fresh] = cache.try_emplace(root, false);
    if (fresh) it->second = ShowsItself(*root);
    return it->second;
}

// What a hit cue lights this frame: objects by themselves, and kinds wherever they are.
struct Flashes {
    std::vector<std::pair<const GameObject*, float>> objects;
    std::vector<std::pair<const Look*, float>> kinds;

    void Note(const GameObject& go, const Animation& anim) {
        for (const HitCue& cue : Presentation::Get().hits) {
            if (!anim.IsPlaying(cue.clip)) continue;
            float length = anim.length(cue.clip);
            float left = length > 0 ? Mathf::Clamp01(1.0f - anim.time(cue.clip) / length) : 1.0f;
            if (cue.kind.empty())
                objects.emplace_back(&go, left);
            else if (const Look* look = Presentation::Find(cue.kind))
                kinds.emplace_back(look, left);
        }
    }
    // The object's flash: its own cue's, an ancestor's or a child's, or its kind's.
    float Of(const GameObject& go, const Look& look) const {
        float f = 0;
        for (auto& [kind, amount] : kinds)
            if (kind == &look) f = std::max(f, amount);
        for (auto& [hit, amount] : objects) {
            bool near = false;
            for (const Transform* t = go.transform(); t && !near; t = t->parent())
                near = t->gameObject() == hit;
            for (const Transform* child : go.transform()->children())
                near = near || child->gameObject() == hit;
            if (near) f = std::max(f, amount);
        }
        return f;
    }
};

struct Pending {
    const GameObject* go;
    const Look* look;
    const Renderer* renderer;  // the first enabled one, for looks fitted to it and the see-through test
};

std::vector<Particle>& ParticleBuffer() {
    static std::vector<Particle> buffer;
    return buffer;
}

void AddParticles(std::vector<ShapeInstance>& out, const ParticleSystem& ps, int& budget) {
    if (ps.particleCount() == 0 || budget <= 0) return;
    const ParticleLook* look = Presentation::Particles(*ps.gameObject());
    std::vector<Particle>& buffer = ParticleBuffer();
    buffer.clear();
    int n = ps.GetParticles(buffer);
    bool local = ps.main.simulationSpace == ParticleSimulationSpace::Local;
    const Transform& t = *ps.transform();
    for (int i = 0; i < n && budget > 0; ++i) {
        const Particle& p = buffer[static_cast<size_t>(i)];
        float age = p.startLifetime - p.remainingLifetime;
        if (look && look->maxAge > 0 && age > look->maxAge) continue;
        float life = p.startLifetime > 0 ? Mathf::Clamp01(p.remainingLifetime / p.startLifetime) : 1.0f;
        float size = (look ? look->size : 0.15f) * (0.35f + 0.65f * life);
        Vector3 at = local ? t.TransformPoint(p.position) : p.position;
        Color color = look ? look->color : p.startColor;
        --budget;
        if (look && look->cube) {
            // Each piece turns at its own pace, told apart by the way it flies.
            float spin = (p.velocity.x * 131.0f + p.velocity.z * 71.0f) + age * 320.0f;
            out.push_back(
                {MeshKind::Box,
                 Matrix4x4::TRS(at, Quaternion::Euler(spin, spin * 0.7f, spin * 0.3f), {size, size, size}),
                 color, 0.0f, false});
        } else {
            out.push_back({MeshKind::Disc, Matrix4x4::TRS(at, {}, {size, size, size}), color,
                           !look || look->glow ? 1.0f : 0.0f, true});
        }
    }
}

// Whatever the player hangs from (a catcher holding her): the root above her, or null while she
// stands on her own. Its looks but hers are drawn faint, so that she shows through them.
const Transform* HolderOf(const GameObject* player) {
    return player && player->transform()->parent() ? player->transform()->root() : nullptr;
}

bool Under(const Transform* t, const Transform* ancestor) {
    for (; t; t = t->parent())
        if (t == ancestor) return true;
    return false;
}

void AddWorldParts(std::vector<ShapeInstance>& out, const std::vector<ShapePart>& parts) {
    for (const ShapePart& part : parts) AddPart(out, part, Matrix4x4::identity(), 0.0f, false);
}

}  // namespace

void AddLook(std::vector<ShapeInstance>& out, const Look& look, const Matrix4x4& pose, float flash,
             bool seeThrough) {
    for (const ShapePart& part : look.parts) AddPart(out, part, pose, flash, seeThrough);
}

void CollectShapes(std::vector<ShapeInstance>& out) {
    const SceneLook* scene = Presentation::Scene(SceneManager::ActiveSceneName());
    size_t ground = out.size();
    bool hasGround = !scene || scene->ground;
    if (hasGround) out.push_back({MeshKind::Ground, {}, scene ? scene->groundColor : kGroundColor});
    // The ground lies at y 0, or under the lowest renderer that nothing moves, for scenes that stand
    // lower (the home interior's floor).
    float groundY = 0.0f;
    // Colliders wait for the ground's height: those that do not reach above it (the ground's own
    // collider) would only flicker against it.
    std::vector<std::pair<float, ShapeInstance>> colliders;
    std::vector<ShapeInstance> one;
    std::vector<Pending> looks;
    std::vector<const ParticleSystem*> systems;
    std::unordered_map<const GameObject*, bool> drawn;
    Flashes flashes;
    const std::string& playerTag = Presentation::Get().playerTag;
    const GameObject* player = nullptr;
    for (GameObject* go : AllGameObjects()) {
        if (go->IsDestroyed() || !go->activeInHierarchy()) continue;
        if (!player && !playerTag.empty() && go->tag() == playerTag) player = go;
        const Look* look = Presentation::LookOf(*go);
        bool byParts = look && !look->parts.empty();
        const Renderer* first = nullptr;
        for (auto& c : go->components()) {
            if (c->IsDestroyed() || !c->enabled()) continue;
            if (auto* r = dynamic_cast<const Renderer*>(c.get())) {
                if (!first) first = r;
                if (byParts) continue;
                AddRenderer(out, *go, *r, look);
                if (hasGround && r->localBounds().size.sqrMagnitude() > 0 &&
                    !go->GetComponentInParent<Rigidbody>())
                    groundY = std::min(groundY, r->bounds().min().y);
            } else if (auto* col = dynamic_cast<const Collider*>(c.get())) {
                // Volumes are never drawn; a kind's own shapes stand for its body.
                if (col->isTrigger || byParts) continue;
                // A kind's colour fills its renderer's shape, or its body's when it has no renderer.
                Color color = look ? look->color : kPlainColor;
                bool hidden = look ? go->GetComponent<Renderer>() != nullptr : DrawnByOthers(*go, drawn);
                if (hidden || color.a <= 0) continue;
                one.clear();
                AddCollider(one, *go, *col, color);
                float top = col->bounds().max().y;
                for (auto& shape : one) colliders.emplace_back(top, shape);
            } else if (auto* ps = dynamic_cast<const ParticleSystem*>(c.get())) {
                systems.push_back(ps);
            } else if (auto* anim = dynamic_cast<const Animation*>(c.get()); anim && anim->isPlaying()) {
                flashes.Note(*go, *anim);
            }
        }
        if (byParts) looks.push_back({go, look, first});
    }
    const Transform* holder = HolderOf(player);
    for (const Pending& p : looks) {
        const Transform& t = *p.go->transform();
        Matrix4x4 pose = Pose(t);
        if (p.look->fitsRenderer && p.renderer) {
            Bounds b = p.renderer->localBounds();
            pose = pose * Matrix4x4::TRS(b.center, {}, Vector3::Max(b.size, {0.001f, 0.001f, 0.001f}));
        }
        bool holdsHer = holder && t.root() == holder && !Under(&t, player->transform());
        AddLook(out, *p.look, pose, flashes.Of(*p.go, *p.look),
                holdsHer || (p.renderer && SeenThrough(*p.renderer)));
    }
    for (auto& [top, shape] : colliders)
        if (!hasGround || top > groundY + 0.1f) out.push_back(shape);
    int budget = kMaxParticles;
    for (const ParticleSystem* ps : systems) AddParticles(out, *ps, budget);
    if (scene) AddWorldParts(out, scene->scenery);
    static std::vector<ShapePart> placed;
    for (const ShapeSource& source : Presentation::Get().sources) {
        placed.clear();
        source(placed);
        AddWorldParts(out, placed);
    }
    // A little under the lowest renderer, so that the scene's own flat ground wins the depth test
    // even far away.
    if (hasGround)
        out[ground].model = Matrix4x4::TRS({0, groundY - 0.05f, 0}, {}, {kGroundSize, 1.0f, kGroundSize});
}

void CullToView(std::vector<ShapeInstance>& shapes, const CameraView& view, float aspect) {
    Matrix4x4 toCamera = view.worldToCameraMatrix();
    float tanY = std::tan(view.fieldOfView * Mathf::Deg2Rad * 0.5f);
    float tanX = tanY * aspect;
    // Side planes through the eye, as unit normals pointing out of the view: x cos - z sin > r is outside.
    float cx = 1.0f / std::sqrt(1.0f + tanX * tanX), sx = tanX * cx;
    float cy = 1.0f / std::sqrt(1.0f + tanY * tanY), sy = tanY * cy;
    // Round shapes that come out small on the screen take their coarse meshes: under about a
    // twelfth of the view's height, the difference does not show. Those under a pixel or two of a
    // 720-pixel view are left out.
    const float coarseBelow = 2.0f * tanY / 12.0f;  // size over depth
    const float unseenBelow = 2.0f * tanY / 400.0f;
    std::erase_if(shapes, [&](ShapeInstance& s) {
        const Matrix4x4& m = s.model;
        Vector3 c = toCamera.MultiplyPoint3x4({m(0, 3), m(1, 3), m(2, 3)});
        float r = 0.5f * std::sqrt(m.MultiplyVector({1, 0, 0}).sqrMagnitude() +
                                   m.MultiplyVector({0, 1, 0}).sqrMagnitude() +
                                   m.MultiplyVector({0, 0, 1}).sqrMagnitude());
        bool outside = c.z + r < view.nearClipPlane || c.z - r > view.farClipPlane ||
                       std::fabs(c.x) * cx - c.z * sx > r || std::fabs(c.y) * cy - c.z * sy > r ||
                       2.0f * r < unseenBelow * c.z;
        if (!outside && 2.0f * r < coarseBelow * c.z) s.mesh = Coarse(s.mesh);
        return outside;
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
    if (const SceneLook* scene = Presentation::Scene(SceneManager::ActiveSceneName());
        scene && scene->fixedSky)
        l.sky = scene->sky;
    return l;
}

}  // namespace window
