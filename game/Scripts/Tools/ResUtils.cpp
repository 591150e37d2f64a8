/*
 * Forwards the non-template calls to the loader, fetching it anew each time so that no pointer is
 * kept past its destruction. Without a loader, the calls that return something fall back to null,
 * false or an empty string.
 */
#include "Tools/ResUtils.h"

engine::GameObject* ResUtils::LoadPrefab(const std::string& path, engine::Transform* parent) {
    ResourceLoader* loader = ResourceLoader::Instance();
    // The false means not in world space, so the object is instantiated directly under `parent`.
    return loader ? loader->LoadAndInstantiate(path, parent, false) : nullptr;
}

engine::GameObject* ResUtils::LoadPrefab(const std::string& path, engine::Vector3 position,
                                         engine::Quaternion rotation, engine::Transform* parent) {
    ResourceLoader* loader = ResourceLoader::Instance();
    return loader ? loader->LoadAndInstantiate(path, position, rotation, parent) : nullptr;
}

void ResUtils::LoadPrefabAsync(const std::string& path, std::function<void(engine::GameObject*)> onComplete,
                               engine::Transform* parent, std::function<void(const std::string&)> onError) {
    // Without a loader neither callback runs, so a caller must not wait for one during shutdown.
    if (ResourceLoader* loader = ResourceLoader::Instance())
        loader->LoadAndInstantiateAsync(path, std::move(onComplete), parent, std::move(onError));
}

void ResUtils::Preload(const std::vector<std::string>& paths, std::function<void(float)> onProgress,
                       std::function<void()> onComplete) {
    // The untyped form: the loader preloads these paths as ResourceKind::Any.
    if (ResourceLoader* loader = ResourceLoader::Instance())
        loader->PreloadResources(paths, std::move(onProgress), std::move(onComplete));
}

bool ResUtils::IsCached(const std::string& path) {
    ResourceLoader* loader = ResourceLoader::Instance();
    return loader && loader->IsResourceCached(path);
}

bool ResUtils::RemoveFromCache(const std::string& path) {
    ResourceLoader* loader = ResourceLoader::Instance();
    return loader && loader->RemoveFromCache(path);
}

void ResUtils::ClearCache() {
    if (ResourceLoader* loader = ResourceLoader::Instance()) loader->ClearCache();
}

void ResUtils::CleanupCache() {
    // Does more than drop stale entries: the loader also asks the engine to unload unused assets.
    if (ResourceLoader* loader = ResourceLoader::Instance()) loader->CleanupUnusedResources();
}

std::string ResUtils::CacheStats() {
    ResourceLoader* loader = ResourceLoader::Instance();
    return loader ? loader->GetCacheStats() : std::string();
}
