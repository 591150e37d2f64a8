#pragma once
// Small pieces the world's builders share: a named child, a drawn model with its own material, a
// carryable's clips and the home's place.
#include <string>

#include "engine/animation.h"
#include "engine/math.h"
#include "engine/object.h"
#include "engine/render.h"

namespace WorldBuild {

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

// The clips every carryable plays: picked up, thrown down and bumped into.
inline engine::Animation* ItemClips(engine::GameObject* go) {
    auto* anim = go->AddComponent<engine::Animation>();
    anim->AddClip("item拾取缩放动画", 0.3f);
    anim->AddClip("item丢弃缩放动画", 0.3f);
    anim->AddClip("玩家碰撞到我", 0.3f);
    anim->SetPlayAutomatically(false);
    return anim;
}

// The home stump's place, or the origin before the home is built.
inline engine::Vector3 HomeCenter() {
    if (engine::GameObject* home = engine::GameObject::Find("家树墩")) return home->transform()->position();
    return engine::Vector3::zero();
}

}  // namespace WorldBuild
