#include "engine/autosave.h"

#include <map>
#include <set>
#include <typeinfo>

#include "engine/log.h"
#include "engine/save.h"
#include "engine/scene.h"
#include "facilities.h"

namespace engine {

Ref<AutoSaveManager> AutoSaveManager::Instance;

namespace {
using nlohmann::json;

json Vec(Vector3 v) {
    return json::array({v.x, v.y, v.z});
}
Vector3 ToVec(const json& j) {
    return {j.at(0).get<float>(), j.at(1).get<float>(), j.at(2).get<float>()};
}
json Quat(Quaternion q) {
    return json::array({q.x, q.y, q.z, q.w});
}
Quaternion ToQuat(const json& j) {
    return {j.at(0).get<float>(), j.at(1).get<float>(), j.at(2).get<float>(), j.at(3).get<float>()};
}

bool Live(const GameObject* g) {
    return !g->IsDestroyed() && !g->pendingDestroy();
}

// The components that keep state in the set, each named by its concrete type.
std::vector<std::pair<std::string, ISaveState*>> StatefulComponents(const GameObject* g) {
    std::vector<std::pair<std::string, ISaveState*>> out;
    for (auto& c : g->components())
        if (!c->IsDestroyed())
            if (auto* s = dynamic_cast<ISaveState*>(c.get())) out.emplace_back(typeid(*c).name(), s);
    return out;
}

GameObject* FindByScenePath(const std::string& path) {
    GameObject* fallback = nullptr;
    for (GameObject* g : AllGameObjects()) {
        if (!Live(g) || g->ScenePath() != path) continue;
        if (g->isSceneObject()) return g;
        if (!fallback) fallback = g;
    }
    return fallback;
}

json Record(const GameObject* g) {
    json o;
    if (g->isSceneObject()) {
        o["scene"] = g->ScenePath();
    } else {
        o["template"] = g->templateName();
        if (const Transform* p = g->transform()->parent()) o["parent"] = p->gameObject()->ScenePath();
    }
    const Transform* t = g->transform();
    o["position"] = Vec(t->localPosition());
    o["rotation"] = Quat(t->localRotation());
    o["scale"] = Vec(t->localScale());
    o["active"] = g->activeSelf();
    json comps = json::array();
    for (auto& [type, s] : StatefulComponents(g))
        comps.push_back({{"type", type}, {"state", s->SaveState()}});
    o["components"] = std::move(comps);
    return o;
}

// Pose and component states first, the active flag last, so that an enable step sees the restored state.
void Apply(GameObject* g, const json& o) {
    Transform* t = g->transform();
    t->SetLocalPosition(ToVec(o.at("position")));
    t->SetLocalRotation(ToQuat(o.at("rotation")));
    t->SetLocalScale(ToVec(o.at("scale")));
    auto comps = StatefulComponents(g);
    std::map<std::string, size_t> seen;
    for (auto& saved : o.at("components")) {
        const std::string type = saved.at("type").get<std::string>();
        size_t nth = seen[type]++;
        for (auto& [ctype, s] : comps)
            if (ctype == type && nth-- == 0) {
                s->LoadState(saved.at("state"));
                break;
            }
    }
    if (auto* marker = g->GetComponent<AutoSave>()) marker->SetEnabled(true);
    g->SetActive(o.at("active").get<bool>());
}
}  // namespace

void AutoSaveManager::Awake() {
    if (!Instance) Instance = this;
}

bool AutoSaveManager::Save() {
    return SaveFiles::Save(SceneManager::ActiveSceneName(), Capture(), kFile);
}

json AutoSaveManager::Capture() {
    json objects = json::array();
    json kept = json::array();
    for (GameObject* g : AllGameObjects()) {
        if (!Live(g)) continue;
        auto* marker = g->GetComponent<AutoSave>();
        if (!marker) continue;
        if (!marker->enabled()) {
            // Switched off: left out, but not taken for destroyed when the scene is restored.
            if (g->isSceneObject()) kept.push_back(g->ScenePath());
            continue;
        }
        if (!g->isSceneObject() && g->templateName().empty()) {
            Log::Warning("Auto-save: '" + g->ScenePath() +
                         "' was made at run time without a template; not saved");
            continue;
        }
        objects.push_back(Record(g));
    }
    return {{"objects", std::move(objects)}, {"kept", std::move(kept)}};
}

void AutoSaveManager::Restore(const json& set) {
    if (!set.is_object() || !set.contains("objects") || !set["objects"].is_array()) {
        Log::Warning("Auto-save: the saved set has no objects; the scene stays as built");
        return;
    }
    // The scene's marked objects by path, in creation order; saved entries take them in that order.
    std::map<std::string, std::vector<Ref<GameObject>>> marked;
    for (GameObject* g : AllGameObjects())
        if (Live(g) && g->isSceneObject() && g->GetComponent<AutoSave>())
            marked[g->ScenePath()].emplace_back(g);
    std::map<std::string, size_t> used;

    for (const json& o : set["objects"]) {
        try {
            GameObject* g = nullptr;
            if (o.contains("scene")) {
                const std::string path = o["scene"].get<std::string>();
                auto& list = marked[path];
                size_t& i = used[path];
                if (i >= list.size()) continue;  // the scene no longer places it
                g = list[i++].Get();
            } else {
                Transform* parent = nullptr;
                if (o.contains("parent"))
                    if (GameObject* p = FindByScenePath(o["parent"].get<std::string>()))
                        parent = p->transform();
                g = Instantiate(o.at("template").get<std::string>(), Vector3(), Quaternion::identity(),
                                parent);
            }
            if (g && !g->IsDestroyed()) Apply(g, o);
        } catch (const json::exception& e) {
            Log::Error(std::string("Auto-save: a saved object cannot be restored: ") + e.what());
        }
    }

    std::set<std::string> kept;
    if (set.contains("kept") && set["kept"].is_array())
        for (auto& k : set["kept"])
            if (k.is_string()) kept.insert(k.get<std::string>());
    // Marked scene objects absent from the save were destroyed before it: they go before their first frame.
    for (auto& [path, list] : marked) {
        if (kept.count(path)) continue;
        for (size_t i = used[path]; i < list.size(); ++i)
            if (list[i]) DestroyImmediate(list[i].Get());
    }
}

void detail::InstallAutoSave() {
    SceneManager::AddPostBuildHook([](const std::string& scene) {
        if (!AutoSaveManager::Instance || !SaveFiles::KeyExists(scene, AutoSaveManager::kFile)) return;
        AutoSaveManager::Restore(SaveFiles::Load(scene, json(), AutoSaveManager::kFile));
    });
}

}  // namespace engine
