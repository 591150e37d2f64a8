#pragma once
// Resources reached by path: a small typed registry of the engine's assets (object templates,
// sprites, audio clips, materials, textures, animation clips). A path may hold one resource of each
// kind. Loading a path and kind gives the same object for as long as it stays loaded; unloading the
// unused resources frees every loaded resource that nobody holds outside the registry, and the next
// load makes it again.
//
//   Resources::Register<AudioClip>("Audio/wind", [] { return AudioClip::Create("wind", 3.0f); });
//   auto clip = Resources::Load<AudioClip>("Audio/wind"); // null when the path holds no clip
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>

#include "engine/math.h"

namespace engine {

struct Template;
struct AudioClip;
class Material;
struct Texture;

// A picture shown by image widgets, which name the sprite they show.
struct Sprite {
    std::string name;
    Vector2 size{100, 100};
    static std::shared_ptr<Sprite> Create(std::string name, Vector2 size = {100, 100});
};

// A clip as an asset: what an animation component plays under the clip's name.
struct AnimationClip {
    std::string name;
    float length = 0.0f;
    static std::shared_ptr<AnimationClip> Create(std::string name, float length);
};

// `Any` asks for whatever a path holds (templates first, then the kinds in registration order).
enum class ResourceKind { Any, Template, Sprite, AudioClip, Material, Texture, AnimationClip };
std::string_view ResourceKindName(ResourceKind kind);

// The kind of a resource type (const or not); only the kinds above compile.
template <class T>
constexpr ResourceKind ResourceKindOf() {
    using U = std::remove_const_t<T>;
    if constexpr (std::is_same_v<U, Template>)
        return ResourceKind::Template;
    else if constexpr (std::is_same_v<U, Sprite>)
        return ResourceKind::Sprite;
    else if constexpr (std::is_same_v<U, AudioClip>)
        return ResourceKind::AudioClip;
    else if constexpr (std::is_same_v<U, Material>)
        return ResourceKind::Material;
    else if constexpr (std::is_same_v<U, Texture>)
        return ResourceKind::Texture;
    else if constexpr (std::is_same_v<U, AnimationClip>)
        return ResourceKind::AnimationClip;
    else
        static_assert(!sizeof(U*), "not a resource kind");
}

// One loaded resource: its path, its kind and its object. Holders share it; once the registry has
// unloaded it, it reads as not loaded (its object stays valid for whoever still holds it).
class Resource {
  public:
    Resource(std::string path, ResourceKind kind, std::shared_ptr<void> object)
        : path_(std::move(path)), kind_(kind), object_(std::move(object)) {}
    const std::string& path() const { return path_; }
    ResourceKind kind() const { return kind_; }
    bool loaded() const { return loaded_; }
    // The kind test.
    template <class T>
    bool Is() const {
        return kind_ == ResourceKindOf<T>();
    }
    // The object as kind T; null when the resource is of another kind.
    template <class T>
    std::shared_ptr<T> As() const {
        return Is<T>() ? std::static_pointer_cast<T>(object_) : nullptr;
    }
    const Template* AsTemplate() const { return As<const Template>().get(); }
    long useCount() const { return object_.use_count(); }

  private:
    friend class Resources;
    std::string path_;
    ResourceKind kind_;
    std::shared_ptr<void> object_;
    bool loaded_ = true;
};
using ResourcePtr = std::shared_ptr<Resource>;

// An asynchronous load; it completes at the start of the next frame.
struct ResourceRequest {
    bool isDone = false;
    const Template* asset = nullptr;  // the template, when a template was asked for
    ResourcePtr resource;             // what came, of the kind asked for; null when nothing did
    float progress = 0.0f;
    std::function<void(const Template*)> completed;
};

class Resources {
  public:
    // How a resource of a kind other than a template is made; a later registration of the same path
    // and kind replaces it. Templates registered with a path are resources already.
    static void Register(const std::string& path, ResourceKind kind,
                         std::function<std::shared_ptr<void>()> make);
    template <class T>
    static void Register(const std::string& path, std::function<std::shared_ptr<T>()> make) {
        Register(path, ResourceKindOf<T>(),
                 [make = std::move(make)]() -> std::shared_ptr<void> { return make ? make() : nullptr; });
    }
    static bool Exists(std::string_view path, ResourceKind kind = ResourceKind::Any);

    // The resource at the path, of that kind (or of any kind); null, with nothing logged, when
    // there is none.
    static ResourcePtr LoadResource(std::string_view path, ResourceKind kind = ResourceKind::Any);
    template <class T>
    static std::shared_ptr<T> Load(std::string_view path) {
        ResourcePtr r = LoadResource(path, ResourceKindOf<T>());
        return r ? r->As<T>() : nullptr;
    }
    // The template at the path; a warning when there is none.
    static const Template* Load(std::string_view path);

    static std::shared_ptr<ResourceRequest> LoadAsync(std::string_view path);  // a template
    static std::shared_ptr<ResourceRequest> LoadAsync(std::string_view path, ResourceKind kind);

    // Unloads every loaded resource held by nobody outside the registry; returns how many.
    static int UnloadUnusedAssets();
    // Unloads one resource even while it is held: holders see it as no longer loaded.
    static bool Unload(std::string_view path, ResourceKind kind);
    static int LoadedCount();

    static void ProcessAsyncLoads();  // frame loop
    static void ResetLoaded();        // world reset: nothing loaded, nothing pending
};

}  // namespace engine
