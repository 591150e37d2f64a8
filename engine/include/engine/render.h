#pragma once
// Lights, materials and renderers. Nothing is drawn headless: these keep the values the game sets
// and reads (intensities, colours, material properties, world bounds).
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "engine/object.h"
#include "engine/physics.h"

namespace engine {

struct Texture {
    std::string name;
    static std::shared_ptr<Texture> Create(std::string name);
};
using TexturePtr = std::shared_ptr<Texture>;

// The simple shape that fills a mesh's bounding box when the window draws it.
enum class MeshShape { Box, Sphere, Capsule, Cylinder };

// A mesh as far as the game needs it: a name, its local bounding box and the shape drawn in it.
struct Mesh {
    std::string name;
    Vector3 boundsCenter{};
    Vector3 boundsSize{};
    MeshShape shape = MeshShape::Box;
    static std::shared_ptr<Mesh> Create(std::string name, Vector3 boundsSize, Vector3 boundsCenter = {},
                                        MeshShape shape = MeshShape::Box);
};
using MeshPtr = std::shared_ptr<Mesh>;

// Named shader properties. Reading a property that was never set gives 0, an empty texture or white.
class Material {
  public:
    explicit Material(std::string name = "Material") : name_(std::move(name)) {}
    static std::shared_ptr<Material> Create(std::string name = "Material");

    const std::string& name() const { return name_; }
    void SetName(std::string n) { name_ = std::move(n); }

    void SetFloat(std::string_view property, float value) { floats_[std::string(property)] = value; }
    float GetFloat(std::string_view property) const;
    void SetTexture(std::string_view property, TexturePtr texture) {
        textures_[std::string(property)] = std::move(texture);
    }
    TexturePtr GetTexture(std::string_view property) const;
    void SetColor(std::string_view property, Color c) { colors_[std::string(property)] = c; }
    Color GetColor(std::string_view property) const;
    bool HasProperty(std::string_view property) const;

    // The main texture and colour under their usual property names.
    TexturePtr mainTexture() const { return GetTexture("_MainTex"); }
    void SetMainTexture(TexturePtr t) { SetTexture("_MainTex", std::move(t)); }
    Color color() const { return GetColor("_Color"); }
    void SetColor(Color c) { SetColor("_Color", c); }

  private:
    std::string name_;
    std::map<std::string, float, std::less<>> floats_;
    std::map<std::string, TexturePtr, std::less<>> textures_;
    std::map<std::string, Color, std::less<>> colors_;
};
using MaterialPtr = std::shared_ptr<Material>;

enum class LightType { Directional, Point, Spot };

class Light : public Component {
  public:
    float intensity() const { return intensity_; }
    void SetIntensity(float v) { intensity_ = v; }
    Color color() const { return color_; }
    void SetColor(Color c) { color_ = c; }
    LightType type() const { return type_; }
    void SetType(LightType t) { type_ = t; }
    float range() const { return range_; }
    void SetRange(float r) { range_ = r; }

  private:
    float intensity_ = 1.0f;
    Color color_ = Color::white();
    LightType type_ = LightType::Directional;
    float range_ = 10.0f;
};

// Holds the mesh a mesh renderer shows.
class MeshFilter : public Component {
  public:
    const MeshPtr& mesh() const { return mesh_; }
    void SetMesh(MeshPtr m) { mesh_ = std::move(m); }

  private:
    MeshPtr mesh_;
};

class Renderer : public Component {
  public:
    // The material shared with every renderer that uses it.
    const MaterialPtr& sharedMaterial() const { return shared_; }
    void SetSharedMaterial(MaterialPtr m) {
        shared_ = std::move(m);
        instanced_ = false;
    }
    // This renderer's own copy of its material, made on first use, so that changes stay on this
    // renderer; null when the renderer has no material.
    Material* material();
    void SetMaterial(MaterialPtr m) {
        SetSharedMaterial(std::move(m));
        instanced_ = true;
    }
    bool HasMaterial() const { return shared_ != nullptr; }

    // The local box drawn: the mesh filter's mesh when there is one, else the box set here.
    void SetLocalBounds(Vector3 center, Vector3 size, MeshShape shape = MeshShape::Box) {
        localCenter_ = center;
        localSize_ = size;
        localShape_ = shape;
    }
    virtual MeshPtr drawnMesh() const;
    // The drawn box in the object's own space and the shape that fills it.
    Bounds localBounds() const;
    MeshShape shape() const;
    // World bounds: the local box under the object's position, rotation and scale.
    Bounds bounds() const;

  private:
    MaterialPtr shared_;
    bool instanced_ = false;
    Vector3 localCenter_{};
    Vector3 localSize_{};
    MeshShape localShape_ = MeshShape::Box;
};

class MeshRenderer : public Renderer {};

class SkinnedMeshRenderer : public Renderer {
  public:
    void SetSharedMesh(MeshPtr m) { mesh_ = std::move(m); }
    MeshPtr drawnMesh() const override { return mesh_ ? mesh_ : Renderer::drawnMesh(); }

  private:
    MeshPtr mesh_;
};

}  // namespace engine
