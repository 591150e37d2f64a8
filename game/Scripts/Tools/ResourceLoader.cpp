/*
 * Loads resources through the engine and keeps them in a bounded cache that evicts the least
 * recently used. resourceCache holds the entries by path, cacheAccessOrder the same paths from
 * oldest to newest use; each entry keeps its list position, so the two must change together.
 * Blocking loads go through LoadResource, while asynchronous ones wait in asyncLoadQueue until
 * Update starts a coroutine for them; both store what they loaded with AddToCache. One instance is
 * made on demand and survives scene changes.
 */
#include "Tools/ResourceLoader.h"

#include <fmt/format.h>

#include <nlohmann/json.hpp>

#include "engine/log.h"
#include "engine/report.h"
#include "engine/time.h"

using engine::ResourceKind;
using engine::ResourceKindName;
using engine::ResourcePtr;
using engine::Routine;

ResourceLoader* ResourceLoader::Instance() {
    if (_instance) return _instance.Get();
    // Tested after _instance: a live loader is still given out during shutdown, only the making of
    // a new one is refused.
    if (shuttingDown) return nullptr;
    auto* loader = engine::GameObject::Create("ResourceLoader")->AddComponent<ResourceLoader>();
    _instance = loader;  // also when its creation calls wait for a builder's end
    return loader;
}

void ResourceLoader::Awake() {
    // Instance() may have stored this same object already, so only a different one makes this a
    // duplicate.
    if (_instance && _instance.Get() != this) {
        engine::Destroy(gameObject());
        return;
    }
    _instance = this;
    engine::DontDestroyOnLoad(gameObject());
    InitializeLoader();
}

void ResourceLoader::InitializeLoader() {
    lastCleanupTime = engine::Time::time;
    engine::StateDump::Register(this, "cache", [this] { return nlohmann::json(GetCacheStats()); });
    DebugLog("ResourceLoader initialized with cache size: " + std::to_string(maxCacheSize));
}

void ResourceLoader::DebugLog(const std::string& line) const {
    if (enableDebugLog) engine::Log::Info(line);
}

void ResourceLoader::Update() {
    ProcessAsyncLoadQueue();
    if (enableAutoCleanup && engine::Time::time - lastCleanupTime > cleanupInterval) {
        CleanupUnusedResources();
        lastCleanupTime = engine::Time::time;
    }
}

void ResourceLoader::OnApplicationPause(bool paused) {
    if (paused) CleanupUnusedResources();
}

void ResourceLoader::OnApplicationQuit() {
    shuttingDown = true;
}

void ResourceLoader::OnDestroy() {
    if (_instance.Get() != this) return;  // a copy that removed itself
    ClearCache();
    // Set here too, not just on quit: once this loader is gone, Instance() gives none instead of
    // making another.
    shuttingDown = true;
}

// ---- the cache ----

ResourcePtr ResourceLoader::LoadResource(const std::string& path, ResourceKind kind) {
    ++totalLoadsCount;
    if (auto it = resourceCache.find(path); it != resourceCache.end()) {
        it->second.UpdateAccessTime();
        // splice moves the node to the newest end without copying it, so the stored `order`
        // iterator stays valid.
        cacheAccessOrder.splice(cacheAccessOrder.end(), cacheAccessOrder, it->second.order);
        // A hit needs a live object of exactly the requested kind. A path cached as another kind
        // is loaded again and, on success, the new object replaces the old one.
        if (it->second.Exists() && it->second.resource->kind() == kind) {
            ++cacheHitCount;
            return it->second.resource;
        }
    }
    ResourcePtr loaded = engine::Resources::LoadResource(path, kind);
    const std::string kindName(ResourceKindName(kind));
    if (!loaded) {
        engine::Log::Error("Failed to load resource at path: " + path + " (Type: " + kindName + ")");
        return nullptr;
    }
    AddToCache(path, loaded);
    DebugLog("Loaded resource: " + path + " (Type: " + kindName + ")");
    return loaded;
}

// Lookup for the asynchronous path: ResourceKind::Any accepts every kind, and the hit and load
// counters stay untouched. A mismatch or an unloaded object gives none and leaves the entry in
// place, its access time unchanged.
ResourcePtr ResourceLoader::GetCachedResource(const std::string& path, ResourceKind kind) {
    auto it = resourceCache.find(path);
    if (it == resourceCache.end() || !it->second.Exists()) return nullptr;
    if (kind != ResourceKind::Any && it->second.resource->kind() != kind) return nullptr;
    it->second.UpdateAccessTime();
    cacheAccessOrder.splice(cacheAccessOrder.end(), cacheAccessOrder, it->second.order);
    return it->second.resource;
}

void ResourceLoader::AddToCache(const std::string& path, ResourcePtr resource) {
    if (auto it = resourceCache.find(path); it != resourceCache.end()) {
        // A new object for a cached path (another kind): it takes the entry's place, freshly used.
        it->second.resource = std::move(resource);
        it->second.UpdateAccessTime();
        cacheAccessOrder.splice(cacheAccessOrder.end(), cacheAccessOrder, it->second.order);
        return;
    }
    // Makes room before inserting. With a limit of 2 and A, B cached in that order, reading A
    // makes B the oldest, so adding C evicts B. The empty test ends the loop for a limit of 0 or
    // less, where the new entry is still stored.
    while (!resourceCache.empty() && static_cast<int>(resourceCache.size()) >= maxCacheSize)
        RemoveOldestCacheEntry();
    CachedResource entry(std::move(resource));
    entry.order = cacheAccessOrder.insert(cacheAccessOrder.end(), path);
    resourceCache.emplace(path, std::move(entry));
}

void ResourceLoader::RemoveOldestCacheEntry() {
    // Entries whose object is gone go first; else the least recently used one.
    for (auto it = resourceCache.begin(); it != resourceCache.end(); ++it)
        if (!it->second.Exists()) {
            Erase(it);
            return;
        }
    if (!cacheAccessOrder.empty()) Erase(resourceCache.find(cacheAccessOrder.front()));
}

void ResourceLoader::Erase(std::unordered_map<std::string, CachedResource>::iterator it) {
    if (it == resourceCache.end()) return;
    // The list node goes first, because its iterator is stored in the map entry destroyed next.
    cacheAccessOrder.erase(it->second.order);
    resourceCache.erase(it);
}

bool ResourceLoader::RemoveFromCache(const std::string& path) {
    auto it = resourceCache.find(path);
    if (it == resourceCache.end()) return false;
    Erase(it);
    DebugLog("Removed resource from cache: " + path);
    return true;
}

void ResourceLoader::ClearCache() {
    const size_t count = resourceCache.size();
    resourceCache.clear();
    cacheAccessOrder.clear();
    DebugLog(fmt::format("Cleared {} resources from cache", count));
}

void ResourceLoader::CleanupUnusedResources() {
    // Paths are copied out first, since erasing an entry inside the loop would invalidate its
    // iterator.
    std::vector<std::string> stale;
    for (auto& [path, entry] : resourceCache)
        if (!entry.Exists() || !entry.IsRecentlyUsed(kUnusedAfter)) stale.push_back(path);
    for (auto& path : stale) Erase(resourceCache.find(path));
    if (!stale.empty()) DebugLog(fmt::format("Cleaned up {} unused resources", stale.size()));
    // What the cache let go of is freed when nothing else holds it.
    engine::Resources::UnloadUnusedAssets();
}

std::string ResourceLoader::GetCacheStats() const {
    // Three hits in four loads give 75.0%; before the first load the rate is 0, which avoids
    // dividing by zero.
    const double hitRate = totalLoadsCount > 0 ? 100.0 * cacheHitCount / totalLoadsCount : 0.0;
    return fmt::format("Cache: {}/{}, Hit Rate: {:.1f}%, Total Loads: {}", resourceCache.size(), maxCacheSize,
                       hitRate, totalLoadsCount);
}

// ---- instantiation ----

engine::GameObject* ResourceLoader::LoadAndInstantiate(const std::string& path, engine::Transform* parent,
                                                       bool instantiateInWorldSpace) {
    auto tpl = Load<const engine::Template>(path);
    if (!tpl) return nullptr;
    engine::GameObject* go = engine::Instantiate(*tpl, instantiateInWorldSpace ? nullptr : parent);
    if (go && instantiateInWorldSpace && parent) go->transform()->SetParent(parent, true);
    return go;
}

engine::GameObject* ResourceLoader::LoadAndInstantiate(const std::string& path, engine::Vector3 position,
                                                       engine::Quaternion rotation,
                                                       engine::Transform* parent) {
    auto tpl = Load<const engine::Template>(path);
    return tpl ? engine::Instantiate(*tpl, position, rotation, parent) : nullptr;
}

// ---- asynchronous loads ----

void ResourceLoader::LoadAsyncResource(const std::string& path, ResourceKind kind,
                                       std::function<void(const ResourcePtr&)> onComplete,
                                       std::function<void(const std::string&)> onError) {
    // A cached resource is delivered inside this call, so callers must be ready for onComplete
    // before it returns. Otherwise the request waits for ProcessAsyncLoadQueue; requests for the
    // same path are not merged, and each loads on its own.
    if (ResourcePtr cached = GetCachedResource(path, kind)) {
        if (onComplete) onComplete(cached);
        return;
    }
    auto request = std::make_shared<AsyncLoadRequest>();
    request->path = path;
    request->resourceType = kind;
    request->onComplete = std::move(onComplete);
    request->onError = std::move(onError);
    asyncLoadQueue.push_back(std::move(request));
}

void ResourceLoader::LoadAndInstantiateAsync(const std::string& path,
                                             std::function<void(engine::GameObject*)> onComplete,
                                             engine::Transform* parent,
                                             std::function<void(const std::string&)> onError) {
    engine::Ref<engine::Transform> parentRef(parent);
    // An empty parentRef cannot tell a parent never given from one destroyed meanwhile, so the
    // difference is recorded now. In the destroyed case neither callback runs.
    const bool hasParent = parent != nullptr;
    LoadAsyncResource(
        path, ResourceKind::Template,
        [path, parentRef, hasParent, onComplete, onError](const ResourcePtr& r) {
            const engine::Template* tpl = r ? r->AsTemplate() : nullptr;
            if (!tpl) {
                if (onError) onError("Failed to load prefab at path: " + path);
                return;
            }
            if (hasParent && !parentRef) {  // the parent went away while the load ran
                engine::Log::Warning("[ResourceLoader] 父物体已销毁，未实例化: " + path);
                return;
            }
            engine::GameObject* go = engine::Instantiate(*tpl, parentRef.Get());
            if (onComplete) onComplete(go);
        },
        onError);
}

int ResourceLoader::RunningLoads() const {
    int running = 0;
    for (auto& r : currentAsyncLoads) running += r->IsCompleted() ? 0 : 1;
    return running;
}

void ResourceLoader::ProcessAsyncLoadQueue() {
    // Clearing finished requests first frees their places. The limit bounds loads in flight: with
    // a limit of 3 and 2 still running, one of five queued requests starts.
    std::erase_if(currentAsyncLoads, [](const auto& r) { return r->IsCompleted(); });
    while (!asyncLoadQueue.empty() && static_cast<int>(currentAsyncLoads.size()) < maxAsyncLoadsPerFrame) {
        auto request = asyncLoadQueue.front();
        // Taken off the queue and listed as running before its coroutine starts, so a callback can
        // queue further loads.
        asyncLoadQueue.pop_front();
        currentAsyncLoads.push_back(request);
        StartCoroutine(ProcessAsyncLoad(request));
    }
}

Routine ResourceLoader::ProcessAsyncLoad(std::shared_ptr<AsyncLoadRequest> request) {
    auto load = engine::Resources::LoadAsync(request->path, request->resourceType);
    while (!load->isDone) co_await engine::NextFrame();
    if (load->resource) {
        // Cached before the callback, so code in onComplete that asks for the same path finds it.
        AddToCache(request->path, load->resource);
        if (request->onComplete) request->onComplete(load->resource);
        DebugLog("Async loaded resource: " + request->path);
    } else {
        const std::string message = "Failed to async load resource: " + request->path;
        engine::Log::Error(message);
        if (request->onError) request->onError(message);
    }
    // Set on success and failure alike; without it the request would keep its place among the
    // running loads for good.
    request->isCompleted = true;
}

// ---- preloading ----

void ResourceLoader::PreloadResources(const std::vector<std::string>& paths,
                                      std::function<void(float)> onProgress,
                                      std::function<void()> onComplete) {
    StartCoroutine(
        PreloadResourcesCoroutine(paths, ResourceKind::Any, std::move(onProgress), std::move(onComplete)));
}

// The arguments are taken by value, because the coroutine outlives the call. Loads run one at a
// time and outside asyncLoadQueue, so they do not count against maxAsyncLoadsPerFrame.
Routine ResourceLoader::PreloadResourcesCoroutine(std::vector<std::string> paths, ResourceKind kind,
                                                  std::function<void(float)> onProgress,
                                                  std::function<void()> onComplete) {
    const int total = static_cast<int>(paths.size());
    int loaded = 0;
    for (const std::string& path : paths) {
        if (!IsResourceCached(path)) {
            auto load = engine::Resources::LoadAsync(path, kind);
            while (!load->isDone) co_await engine::NextFrame();
            if (load->resource) AddToCache(path, load->resource);
        }
        // Counts cached and failed paths too, so progress still ends at 1: with four paths it runs
        // 0.25, 0.5, 0.75, 1. An empty list skips the loop, and with it the division, and goes
        // straight to onComplete.
        ++loaded;
        if (onProgress) onProgress(static_cast<float>(loaded) / static_cast<float>(total));
        // Waits a frame even after a cached path, so ten cached paths take ten frames.
        co_await engine::NextFrame();
    }
    if (onComplete) onComplete();
    if (kind == ResourceKind::Any)
        DebugLog(fmt::format("Preloaded {} resources", total));
    else
        DebugLog(fmt::format("Preloaded {} resources of type {}", total, ResourceKindName(kind)));
}
