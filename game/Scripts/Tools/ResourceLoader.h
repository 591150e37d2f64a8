#pragma once
// Loads engine resources by path through a bounded cache: repeated requests are served from the
// cache, asynchronous loads run from a queue with a cap on how many run at once, lists of paths
// can be preloaded with progress reports, and entries unused for a while are dropped periodically.
// When full, the cache evicts its least recently used entry. Created on first use, it then lives
// for the whole process.
#include <deque>
#include <functional>
#include <list>
#include <memory>
#include <string>
#include <type_traits>
#include <unordered_map>
#include <vector>

#include "Tools/AsyncLoadRequest.h"
#include "Tools/CachedResource.h"
#include "engine/audio.h"
#include "engine/object.h"
#include "engine/ref.h"
#include "engine/render.h"
#include "engine/resources.h"
#include "engine/routine.h"
#include "engine/scene.h"

class ResourceLoader : public engine::Component {
  public:
    static constexpr float kUnusedAfter = 60.0f;  // game seconds without a read

    static inline engine::Ref<ResourceLoader> _instance;
    // The loader; made on an object "ResourceLoader" when there is none. None while the process
    // shuts down, so that nothing makes a loader that would outlive it.
    static ResourceLoader* Instance();
    static void ResetStatics() { shuttingDown = false; }

    int maxCacheSize = 100;
    bool enableAutoCleanup = true;
    float cleanupInterval = 30.0f;
    int maxAsyncLoadsPerFrame = 3;  // queued loads running at the same time
    bool enableDebugLog = false;

    void Awake() override;
    void Update() override;
    void OnApplicationPause(bool paused) override;
    void OnApplicationQuit() override;
    void OnDestroy() override;

    template <class T>
    std::shared_ptr<T> Load(const std::string& path) {
        engine::ResourcePtr r = LoadResource(path, KindOf<T>());
        return r ? r->As<T>() : nullptr;
    }
    std::shared_ptr<engine::Sprite> LoadSprite(const std::string& path) { return Load<engine::Sprite>(path); }
    std::shared_ptr<engine::AudioClip> LoadAudioClip(const std::string& path) {
        return Load<engine::AudioClip>(path);
    }
    std::shared_ptr<engine::Material> LoadMaterial(const std::string& path) {
        return Load<engine::Material>(path);
    }
    std::shared_ptr<engine::Texture> LoadTexture(const std::string& path) {
        return Load<engine::Texture>(path);
    }

    engine::GameObject* LoadAndInstantiate(const std::string& path, engine::Transform* parent = nullptr,
                                           bool instantiateInWorldSpace = false);
    engine::GameObject* LoadAndInstantiate(const std::string& path, engine::Vector3 position,
                                           engine::Quaternion rotation, engine::Transform* parent = nullptr);

    template <class T>
    void LoadAsync(const std::string& path, std::function<void(std::shared_ptr<T>)> onComplete,
                   std::function<void(const std::string&)> onError = nullptr) {
        LoadAsyncResource(
            path, KindOf<T>(),
            [onComplete = std::move(onComplete)](const engine::ResourcePtr& r) {
                if (onComplete) onComplete(r ? r->As<T>() : nullptr);
            },
            std::move(onError));
    }
    void LoadAsyncResource(const std::string& path, engine::ResourceKind kind,
                           std::function<void(const engine::ResourcePtr&)> onComplete,
                           std::function<void(const std::string&)> onError);
    void LoadAndInstantiateAsync(const std::string& path, std::function<void(engine::GameObject*)> onComplete,
                                 engine::Transform* parent = nullptr,
                                 std::function<void(const std::string&)> onError = nullptr);

    // Any kind, or kind T; a path already cached is not loaded again but still counts.
    void PreloadResources(const std::vector<std::string>& paths,
                          std::function<void(float)> onProgress = nullptr,
                          std::function<void()> onComplete = nullptr);
    template <class T>
    void PreloadResources(const std::vector<std::string>& paths,
                          std::function<void(float)> onProgress = nullptr,
                          std::function<void()> onComplete = nullptr) {
        StartCoroutine(
            PreloadResourcesCoroutine(paths, KindOf<T>(), std::move(onProgress), std::move(onComplete)));
    }

    bool IsResourceCached(const std::string& path) const { return resourceCache.count(path) > 0; }
    bool RemoveFromCache(const std::string& path);
    void ClearCache();
    void CleanupUnusedResources();
    std::string GetCacheStats() const;

    int CacheCount() const { return static_cast<int>(resourceCache.size()); }
    int AccessOrderLength() const { return static_cast<int>(cacheAccessOrder.size()); }
    int WaitingLoads() const { return static_cast<int>(asyncLoadQueue.size()); }
    int RunningLoads() const;

  private:
    static inline bool shuttingDown = false;

    std::unordered_map<std::string, CachedResource> resourceCache;
    std::list<std::string> cacheAccessOrder;  // least recently used first; each cached path once
    std::deque<std::shared_ptr<AsyncLoadRequest>> asyncLoadQueue;
    std::vector<std::shared_ptr<AsyncLoadRequest>> currentAsyncLoads;
    int totalLoadsCount = 0;
    int cacheHitCount = 0;
    double lastCleanupTime = 0;

    template <class T>
    static constexpr engine::ResourceKind KindOf() {
        return engine::ResourceKindOf<T>();
    }
    engine::ResourcePtr LoadResource(const std::string& path, engine::ResourceKind kind);
    // The cached resource of that kind, its access time and place in the order refreshed; else null.
    engine::ResourcePtr GetCachedResource(const std::string& path, engine::ResourceKind kind);
    void AddToCache(const std::string& path, engine::ResourcePtr resource);
    void RemoveOldestCacheEntry();
    void Erase(std::unordered_map<std::string, CachedResource>::iterator it);
    void ProcessAsyncLoadQueue();
    engine::Routine ProcessAsyncLoad(std::shared_ptr<AsyncLoadRequest> request);
    engine::Routine PreloadResourcesCoroutine(std::vector<std::string> paths, engine::ResourceKind kind,
                                              std::function<void(float)> onProgress,
                                              std::function<void()> onComplete);
    void InitializeLoader();
    void DebugLog(const std::string& line) const;
};
