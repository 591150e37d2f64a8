/*
 * Keeps scene builders and object templates in one registry, switches scenes and builds objects
 * from templates. LoadScene runs a fixed sequence: unload hooks, destruction for the load,
 * pre-build hooks, the builder, post-build hooks, then the loaded listeners. LoadSceneAsync only
 * queues a request, which ProcessAsyncLoads later carries out through LoadScene. Scene building
 * and instantiation both bracket the builder with the world's BeginConstruct and EndConstruct.
 */
#include "engine/scene.h"

#include <map>

#include "engine/log.h"
#include "engine/object.h"
#include "facilities.h"
#include "world.h"

namespace engine {

namespace {
struct SceneRegistry {
    std::map<std::string, SceneBuilder, std::less<>> scenes;
    std::map<std::string, Template, std::less<>> templates;
    std::string active;
    std::vector<std::function<void(const std::string&)>> unloadStart, preBuild, postBuild;
    std::vector<std::pair<int, std::function<void(const std::string&)>>> loaded;
    int nextListener = 1;
    std::vector<std::shared_ptr<AsyncOperation>> asyncLoads;
};
// Built on first use, so scenes and templates can be registered from static initialisers whatever
// order the source files are initialised in.
SceneRegistry& R() {
    static SceneRegistry r;
    return r;
}
}  // namespace

void SceneManager::RegisterScene(const std::string& name, SceneBuilder builder) {
    R().scenes[name] = std::move(builder);
}
bool SceneManager::HasScene(std::string_view name) {
    return R().scenes.find(name) != R().scenes.end();
}
std::vector<std::string> SceneManager::SceneNames() {
    std::vector<std::string> names;
    for (const auto& [name, builder] : R().scenes) names.push_back(name);
    return names;
}
// The reference is to the registry's own string, which the next load overwrites; copy it to keep
// the name.
const std::string& SceneManager::ActiveSceneName() {
    return R().active;
}
void SceneManager::AddUnloadStartHook(std::function<void(const std::string&)> hook) {
    R().unloadStart.push_back(std::move(hook));
}
void SceneManager::AddPreBuildHook(std::function<void(const std::string&)> hook) {
    R().preBuild.push_back(std::move(hook));
}
void SceneManager::AddPostBuildHook(std::function<void(const std::string&)> hook) {
    R().postBuild.push_back(std::move(hook));
}
int SceneManager::AddSceneLoadedListener(std::function<void(const std::string&)> listener) {
    int id = R().nextListener++;
    R().loaded.emplace_back(id, std::move(listener));
    return id;
}
void SceneManager::RemoveSceneLoadedListener(int id) {
    auto& l = R().loaded;
    l.erase(std::remove_if(l.begin(), l.end(), [id](auto& p) { return p.first == id; }), l.end());
}

bool SceneManager::LoadScene(std::string_view name) {
    detail::EnsureFacilities();  // the auto-save set restores itself after the build
    auto it = R().scenes.find(name);
    if (it == R().scenes.end()) {
        Log::Error("Scene '" + std::string(name) + "' cannot be loaded: it is not registered");
        return false;
    }
    SceneBuilder builder = it->second;  // a copy: the builder may register scenes
    World& w = World::Get();
    // Copied before the hooks run, since name may view a string that this load changes, such as
    // the active name.
    std::string next(name);
    // Each hook list is copied before it is walked, so a hook may add or remove entries without
    // invalidating the loop; the change shows from the next walk on.
    for (auto& hook : std::vector(R().unloadStart)) hook(R().active);
    w.DestroyAllForSceneLoad();
    R().active = next;
    for (auto& hook : std::vector(R().preBuild)) hook(next);
    w.buildingScene = true;
    w.BeginConstruct();
    builder();
    w.buildingScene = false;
    w.EndConstruct();
    // Read again after the build, because a load made from inside the builder changes the active
    // name.
    std::string sceneName = R().active;
    for (auto& hook : std::vector(R().postBuild)) hook(sceneName);
    for (auto& [id, l] : std::vector(R().loaded)) l(sceneName);
    return true;
}

// Returns null for an unknown name. The queue and the caller share the operation, so the caller
// can hold back activation or set a callback before it is processed.
std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(std::string_view name) {
    detail::EnsureFacilities();
    if (!HasScene(name)) {
        Log::Error("Scene '" + std::string(name) + "' cannot be loaded: it is not registered");
        return nullptr;
    }
    auto op = std::make_shared<AsyncOperation>();
    op->sceneName = std::string(name);
    R().asyncLoads.push_back(op);
    return op;
}

// Handles at most the front request per call. One with activation held back stays at 0.9 and keeps
// those queued behind it waiting.
void SceneManager::ProcessAsyncLoads() {
    auto& loads = R().asyncLoads;
    if (loads.empty()) return;
    auto op = loads.front();
    if (!op->allowSceneActivation) {
        op->progress = 0.9f;
        return;
    }
    // Taken off the queue before loading, so code run by the load can queue or process other
    // requests without meeting this one again; op keeps it alive.
    loads.erase(loads.begin());
    op->progress = 0.9f;
    LoadScene(op->sceneName);
    op->progress = 1.0f;
    op->isDone = true;
    if (op->completed) op->completed();
}

void SceneManager::ResetForTests() {
    R().active.clear();
    R().asyncLoads.clear();
    Resources::ResetLoaded();
}

void Templates::Register(const std::string& name, TemplateBuilder builder, const std::string& path,
                         const std::string& kind) {
    R().templates[name] = Template{name, path, std::move(builder), kind};
}
// The pointer stays valid as templates are added, since map nodes don't move; registering the same
// name again changes the template it points to.
const Template* Templates::Find(std::string_view name) {
    auto it = R().templates.find(name);
    return it == R().templates.end() ? nullptr : &it->second;
}
const Template* Templates::FindByPath(std::string_view path) {
    for (auto& [n, t] : R().templates)
        if (t.path == path) return &t;
    return nullptr;
}

GameObject* Construct(const std::function<GameObject*()>& builder) {
    World& w = World::Get();
    w.BeginConstruct();
    GameObject* root = builder();
    w.EndConstruct();
    return root;
}

static GameObject* InstantiateAt(const Template& tpl, const Vector3* pos, const Quaternion* rot,
                                 Transform* parent) {
    if (!tpl.build) {
        Log::Error("Template '" + tpl.name + "' has no builder");
        return nullptr;
    }
    World& w = World::Get();
    w.BeginConstruct();
    GameObject* root = tpl.build();
    if (root) {
        root->SetTemplateName(tpl.name);
        // Parented first, so the position and rotation given are written last and parenting can't
        // shift them.
        if (parent) root->transform()->SetParent(parent, pos != nullptr);
        if (pos) root->transform()->SetPosition(*pos);
        if (rot) root->transform()->SetRotation(*rot);
    } else {
        Log::Error("Template '" + tpl.name + "' built nothing");
    }
    w.EndConstruct();
    // Code run up to EndConstruct may already have destroyed the root, and callers then get null.
    return root && !root->IsDestroyed() ? root : nullptr;
}

GameObject* Instantiate(const Template& tpl, Transform* parent) {
    return InstantiateAt(tpl, nullptr, nullptr, parent);
}
GameObject* Instantiate(const Template& tpl, Vector3 position, Quaternion rotation, Transform* parent) {
    return InstantiateAt(tpl, &position, &rotation, parent);
}
GameObject* Instantiate(std::string_view templateName, Vector3 position, Quaternion rotation,
                        Transform* parent) {
    const Template* t = Templates::Find(templateName);
    if (!t) {
        Log::Error("Template '" + std::string(templateName) + "' is not registered");
        return nullptr;
    }
    return Instantiate(*t, position, rotation, parent);
}

}  // namespace engine
