/*
 * Gives game code static calls for loading, preloading and cache upkeep without holding the loader
 * itself. The sprite, audio, material and texture forms only fix the type for Load, while the
 * prefab forms return or deliver an instantiated object rather than the resource. Blocking forms
 * return their result; the Async and Preload forms report through callbacks.
 */
#pragma once
// The resource cache's short form: every call goes to ResourceLoader::Instance(). While the process
// shuts down there is no loader: loads give none and the other calls do nothing.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Tools/ResourceLoader.h"

class ResUtils {
  public:
    template <class T>
    static std::shared_ptr<T> Load(const std::string& path) {
        ResourceLoader* loader = ResourceLoader::Instance();
        return loader ? loader->Load<T>(path) : nullptr;
    }
    static engine::GameObject* LoadPrefab(const std::string& path, engine::Transform* parent = nullptr);
    static engine::GameObject* LoadPrefab(const std::string& path, engine::Vector3 position,
                                          engine::Quaternion rotation, engine::Transform* parent = nullptr);
    static std::shared_ptr<engine::Sprite> LoadSprite(const std::string& path) {
        return Load<engine::Sprite>(path);
    }
    static std::shared_ptr<engine::AudioClip> LoadAudio(const std::string& path) {
        return Load<engine::AudioClip>(path);
    }
    static std::shared_ptr<engine::Material> LoadMaterial(const std::string& path) {
        return Load<engine::Material>(path);
    }
    static std::shared_ptr<engine::Texture> LoadTexture(const std::string& path) {
        return Load<engine::Texture>(path);
    }

    // `T` must be written at the call: a lambda argument gives nothing to deduce it from.
    template <class T>
    static void LoadAsync(const std::string& path, std::function<void(std::shared_ptr<T>)> onComplete,
                          std::function<void(const std::string&)> onError = nullptr) {
        if (ResourceLoader* loader = ResourceLoader::Instance())
            loader->LoadAsync<T>(path, std::move(onComplete), std::move(onError));
    }
    // A template already in the cache is instantiated inside the call, so `onComplete` may run
    // before this returns.
    static void LoadPrefabAsync(const std::string& path, std::function<void(engine::GameObject*)> onComplete,
                                engine::Transform* parent = nullptr,
                                std::function<void(const std::string&)> onError = nullptr);

    // Loads the paths one after another, whatever their kind; `onProgress` gets the finished
    // share, such as 0.5 after two of four paths.
    static void Preload(const std::vector<std::string>& paths,
                        std::function<void(float)> onProgress = nullptr,
                        std::function<void()> onComplete = nullptr);
    // Chosen only by naming `T`: a plain Preload(paths) cannot deduce it and takes the overload
    // above.
    template <class T>
    static void Preload(const std::vector<std::string>& paths,
                        std::function<void(float)> onProgress = nullptr,
                        std::function<void()> onComplete = nullptr) {
        if (ResourceLoader* loader = ResourceLoader::Instance())
            loader->PreloadResources<T>(paths, std::move(onProgress), std::move(onComplete));
    }

    static bool IsCached(const std::string& path);
    static bool RemoveFromCache(const std::string& path);
    static void ClearCache();
    static void CleanupCache();
    static std::string CacheStats();
};
