#pragma once
// Scenes and templates are builder functions registered by name; templates are reachable by
// resource path too (resources.h). Loading a scene replaces every object not kept across loads.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math.h"
#include "engine/resources.h"

namespace engine {

class GameObject;
class Transform;

using SceneBuilder = std::function<void()>;
// Builds one root object (with its children and components) and returns it.
using TemplateBuilder = std::function<GameObject*()>;

struct Template {
    std::string name;
    std::string path;  // resource path, e.g. "Prefabs/Props/lamp"; may be empty
    TemplateBuilder build;
    std::string
        kind;  // what the template makes, in its game's words, for slots that take one kind; may be empty
};

// A scene load in progress; the load is carried out at the start of a frame once activation is allowed.
struct AsyncOperation {
    float progress = 0.0f;  // held at 0.9 while activation is not allowed; 1 when done
    bool allowSceneActivation = true;
    bool isDone = false;
    std::string sceneName;
    std::function<void()> completed;
};

class SceneManager {
  public:
    static void RegisterScene(const std::string& name, SceneBuilder builder);
    static bool HasScene(std::string_view name);
    // The registered scenes' names, in name order.
    static std::vector<std::string> SceneNames();
    // Synchronous: old objects' disabled and destroyed calls, then the new scene's creation and enable
    // calls, then the post-build hooks (the auto-save set); first-frame calls come at the next frame.
    // Returns false (and logs an error) for an unknown scene.
    static bool LoadScene(std::string_view name);
    // Returns null (and logs an error) for an unknown scene.
    static std::shared_ptr<AsyncOperation> LoadSceneAsync(std::string_view name);
    static const std::string& ActiveSceneName();
    // Called when a load begins, before the old scene's objects are torn down (with the old scene's
    // name), and once they are gone, before the new scene is built (with the new scene's name).
    static void AddUnloadStartHook(std::function<void(const std::string&)> hook);
    static void AddPreBuildHook(std::function<void(const std::string&)> hook);
    // Called after a scene's objects are created and enabled, before their first frame.
    static void AddPostBuildHook(std::function<void(const std::string&)> hook);
    // Called when a scene finished loading (after the post-build hooks).
    static int AddSceneLoadedListener(std::function<void(const std::string&)> listener);
    static void RemoveSceneLoadedListener(int id);
    static void ProcessAsyncLoads();  // frame loop
    static void ResetForTests();
};

class Templates {
  public:
    static void Register(const std::string& name, TemplateBuilder builder, const std::string& path = "",
                         const std::string& kind = "");
    static const Template* Find(std::string_view name);
    static const Template* FindByPath(std::string_view path);
};

// Instantiating runs the new objects' creation and enable calls inside the call.
GameObject* Instantiate(const Template& tpl, Transform* parent = nullptr);
GameObject* Instantiate(const Template& tpl, Vector3 position, Quaternion rotation,
                        Transform* parent = nullptr);
GameObject* Instantiate(std::string_view templateName, Vector3 position, Quaternion rotation,
                        Transform* parent = nullptr);

// Runs a builder with creation and enable calls deferred until it returns (as templates do).
GameObject* Construct(const std::function<GameObject*()>& builder);

}  // namespace engine
