#pragma once
// Small pieces the world's builders share: a named child, a drawn model with its own material, a
// clip animation and a carryable's clips.
#include <initializer_list>
#include <string>

#include "engine/animation.h"
#include "engine/math.h"
#include "engine/object.h"
#include "engine/render.h"

namespace WorldBuild {

// Bodies have no friction: carryable items get this damping instead, so that one thrown down comes
// to rest a few metres away instead of sliding on.
constexpr float kItemDrag = 3.0f;

inline engine::GameObject* Child(engine::GameObject* parent, const std::string& name,
                                 engine::Vector3 localPosition = {}) {
    engine::GameObject* go = engine::GameObject::Create(name, parent ? parent->transform() : nullptr);
    go->transform()->SetLocalPosition(localPosition);
    return go;
}

// A mesh box of `size` (its bottom at the object's origin unless `center` says otherwise) drawn in `color`.
inline engine::MeshRenderer* AddModel(engine::GameObject* go, const std::string& mesh, engine::Vector3 size,
                                      engine::Vector3 center, engine::Color color) {
    go->AddComponent<engine::MeshFilter>()->SetMesh(engine::Mesh::Create(mesh, size, center));
    auto* renderer = go->AddComponent<engine::MeshRenderer>();
    auto material = engine::Material::Create(mesh);
    material->SetColor(color);
    renderer->SetSharedMaterial(material);
    return renderer;
}

// A clip animation holding the named clips, each `length` seconds long, played only when asked.
inline engine::Animation* AddClips(engine::GameObject* go, std::initializer_list<const char*> clips,
                                   float length) {
    auto* anim = go->AddComponent<engine::Animation>();
    for (const char* clip : clips) anim->AddClip(clip, length);
    anim->SetPlayAutomatically(false);
    return anim;
}

// The clips every carryable plays: picked up, thrown down and bumped into.
inline engine::Animation* ItemClips(engine::GameObject* go) {
    return AddClips(go, {"item拾取缩放动画", "item丢弃缩放动画", "玩家碰撞到我"}, 0.3f);
}

}  // namespace WorldBuild
