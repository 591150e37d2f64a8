/*
 * Makes textures, meshes and materials as shared objects, and works out what a renderer draws and
 * the space it fills. A mesh found through the renderer's mesh filter takes precedence over the
 * renderer's own local box and shape; bounds then carries the chosen box into world space.
 */
#include "engine/render.h"

#include <cmath>

namespace engine {

std::shared_ptr<Texture> Texture::Create(std::string name) {
    auto t = std::make_shared<Texture>();
    t->name = std::move(name);
    return t;
}

std::shared_ptr<Mesh> Mesh::Create(std::string name, Vector3 boundsSize, Vector3 boundsCenter,
                                   MeshShape shape) {
    auto m = std::make_shared<Mesh>();
    m->name = std::move(name);
    m->boundsSize = boundsSize;
    m->boundsCenter = boundsCenter;
    m->shape = shape;
    return m;
}

std::shared_ptr<Material> Material::Create(std::string name) {
    return std::make_shared<Material>(std::move(name));
}

// A property that was not set reads as 0, as null for a texture and as white for a colour;
// HasProperty tells unset from set to that value.
float Material::GetFloat(std::string_view property) const {
    auto it = floats_.find(property);
    return it == floats_.end() ? 0.0f : it->second;
}
TexturePtr Material::GetTexture(std::string_view property) const {
    auto it = textures_.find(property);
    return it == textures_.end() ? nullptr : it->second;
}
Color Material::GetColor(std::string_view property) const {
    auto it = colors_.find(property);
    return it == colors_.end() ? Color::white() : it->second;
}
bool Material::HasProperty(std::string_view property) const {
    return floats_.contains(property) || textures_.contains(property) || colors_.contains(property);
}

// The first call swaps the shared material for a private copy, so changes made through the result
// do not reach other renderers using the original. The renderer keeps ownership of what is
// returned.
Material* Renderer::material() {
    if (!shared_) return nullptr;
    if (!instanced_) {
        auto copy = std::make_shared<Material>(*shared_);
        copy->SetName(shared_->name() + " (Instance)");
        shared_ = std::move(copy);
        instanced_ = true;
    }
    return shared_.get();
}

MeshPtr Renderer::drawnMesh() const {
    auto* filter = GetComponent<MeshFilter>();
    return filter ? filter->mesh() : nullptr;
}

Bounds Renderer::localBounds() const {
    if (MeshPtr m = drawnMesh()) return {m->boundsCenter, m->boundsSize};
    return {localCenter_, localSize_};
}

MeshShape Renderer::shape() const {
    MeshPtr m = drawnMesh();
    return m ? m->shape : localShape_;
}

Bounds Renderer::bounds() const {
    Bounds local = localBounds();
    Vector3 center = local.center, size = local.size;
    const Transform* t = transform();
    Vector3 scale = t->lossyScale();
    // A negative scale mirrors the box, but its half-extents must stay positive.
    Vector3 half = Vector3::Scale(size * 0.5f, {std::fabs(scale.x), std::fabs(scale.y), std::fabs(scale.z)});
    // The box of a rotated box: each world half-extent sums the rotated local axes' reach.
    Quaternion q = t->rotation();
    // Half-extents (1, 2, 3) turned 90 degrees about y reach 3 along x, 2 along y and 1 along z,
    // so the size returned is (6, 4, 2).
    Vector3 ax = q * Vector3{half.x, 0, 0}, ay = q * Vector3{0, half.y, 0}, az = q * Vector3{0, 0, half.z};
    Vector3 worldHalf{std::fabs(ax.x) + std::fabs(ay.x) + std::fabs(az.x),
                      std::fabs(ax.y) + std::fabs(ay.y) + std::fabs(az.y),
                      std::fabs(ax.z) + std::fabs(ay.z) + std::fabs(az.z)};
    return {t->TransformPoint(center), worldHalf * 2.0f};
}

}  // namespace engine
