#include "engine/resources.h"

#include <map>
#include <utility>
#include <vector>

#include "engine/log.h"
#include "engine/scene.h"

namespace engine {

namespace {
struct Maker {
    std::string path;
    ResourceKind kind;
    std::function<std::shared_ptr<void>()> make;
};
struct ResourceStore {
    std::vector<Maker> makers;  // registration order
    std::map<std::pair<std::string, ResourceKind>, ResourcePtr, std::less<>> loaded;
    std::vector<std::shared_ptr<ResourceRequest>> pending;
};
ResourceStore& S() {
    static ResourceStore s;
    return s;
}

const Maker* FindMaker(std::string_view path, ResourceKind kind) {
    for (auto& m : S().makers)
        if (m.path == path && m.kind == kind) return &m;
    return nullptr;
}

// The kind the path holds when any kind will do: a template first, else the first registered.
ResourceKind KindAt(std::string_view path) {
    if (Templates::FindByPath(path)) return ResourceKind::Template;
    for (auto& m : S().makers)
        if (m.path == path) return m.kind;
    return ResourceKind::Any;
}

std::shared_ptr<void> Make(std::string_view path, ResourceKind kind) {
    if (kind == ResourceKind::Template) {
        // Templates stay registered for the process: the resource only points at one.
        const Template* t = Templates::FindByPath(path);
        return t ? std::shared_ptr<void>(const_cast<Template*>(t), [](void*) {}) : nullptr;
    }
    const Maker* m = FindMaker(path, kind);
    return m && m->make ? m->make() : nullptr;
}
}  // namespace

std::shared_ptr<Sprite> Sprite::Create(std::string name, Vector2 size) {
    return std::make_shared<Sprite>(Sprite{std::move(name), size});
}
std::shared_ptr<AnimationClip> AnimationClip::Create(std::string name, float length) {
    return std::make_shared<AnimationClip>(AnimationClip{std::move(name), length});
}

std::string_view ResourceKindName(ResourceKind kind) {
    switch (kind) {
        case ResourceKind::Any:
            return "Object";
        case ResourceKind::Template:
            return "GameObject";
        case ResourceKind::Sprite:
            return "Sprite";
        case ResourceKind::AudioClip:
            return "AudioClip";
        case ResourceKind::Material:
            return "Material";
        case ResourceKind::Texture:
            return "Texture2D";
        case ResourceKind::AnimationClip:
            return "AnimationClip";
    }
    return "Object";
}

void Resources::Register(const std::string& path, ResourceKind kind,
                         std::function<std::shared_ptr<void>()> make) {
    if (kind == ResourceKind::Any || kind == ResourceKind::Template) {
        Log::Error("Resources: '" + path + "' must be registered with a concrete kind other than a template");
        return;
    }
    for (auto& m : S().makers)
        if (m.path == path && m.kind == kind) {
            m.make = std::move(make);
            return;
        }
    S().makers.push_back({path, kind, std::move(make)});
}

bool Resources::Exists(std::string_view path, ResourceKind kind) {
    if (kind == ResourceKind::Any) return KindAt(path) != ResourceKind::Any;
    if (kind == ResourceKind::Template) return Templates::FindByPath(path) != nullptr;
    return FindMaker(path, kind) != nullptr;
}

ResourcePtr Resources::LoadResource(std::string_view path, ResourceKind kind) {
    if (kind == ResourceKind::Any) kind = KindAt(path);
    if (kind == ResourceKind::Any) return nullptr;
    auto key = std::make_pair(std::string(path), kind);
    auto& loaded = S().loaded;
    if (auto it = loaded.find(key); it != loaded.end()) return it->second;
    std::shared_ptr<void> object = Make(path, kind);
    if (!object) return nullptr;
    auto resource = std::make_shared<Resource>(key.first, kind, std::move(object));
    loaded.emplace(std::move(key), resource);
    return resource;
}

const Template* Resources::Load(std::string_view path) {
    ResourcePtr r = LoadResource(path, ResourceKind::Template);
    if (!r) Log::Warning("Resource '" + std::string(path) + "' not found");
    return r ? r->AsTemplate() : nullptr;
}

std::shared_ptr<ResourceRequest> Resources::LoadAsync(std::string_view path) {
    return LoadAsync(path, ResourceKind::Template);
}

std::shared_ptr<ResourceRequest> Resources::LoadAsync(std::string_view path, ResourceKind kind) {
    auto req = std::make_shared<ResourceRequest>();
    req->resource = LoadResource(path, kind);
    if (req->resource) req->asset = req->resource->AsTemplate();
    S().pending.push_back(req);
    return req;
}

int Resources::UnloadUnusedAssets() {
    int count = 0;
    auto& loaded = S().loaded;
    for (auto it = loaded.begin(); it != loaded.end();) {
        // Only the registry holds the resource, and only the resource holds its object.
        if (it->second.use_count() == 1 && it->second->useCount() == 1) {
            it->second->loaded_ = false;
            it = loaded.erase(it);
            ++count;
        } else {
            ++it;
        }
    }
    return count;
}

bool Resources::Unload(std::string_view path, ResourceKind kind) {
    auto& loaded = S().loaded;
    auto it = loaded.find(std::make_pair(std::string(path), kind));
    if (it == loaded.end()) return false;
    it->second->loaded_ = false;
    loaded.erase(it);
    return true;
}

int Resources::LoadedCount() {
    return static_cast<int>(S().loaded.size());
}

void Resources::ProcessAsyncLoads() {
    auto requests = std::move(S().pending);
    S().pending.clear();
    for (auto& r : requests) {
        r->isDone = true;
        r->progress = 1.0f;
        if (r->completed) r->completed(r->asset);
    }
}

void Resources::ResetLoaded() {
    for (auto& [key, r] : S().loaded) r->loaded_ = false;
    S().loaded.clear();
    S().pending.clear();
}

}  // namespace engine
