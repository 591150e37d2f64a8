#include "engine/autosave.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <set>
#include <typeinfo>

#include "engine/log.h"
#include "engine/loop.h"
#include "engine/save.h"
#include "engine/scene.h"
#include "facilities.h"
#include "world.h"

namespace engine {

Ref<AutoSaveManager> AutoSaveManager::Instance;

namespace {
using nlohmann::json;

// While a scene is torn down, the set as it stood when the teardown began: a save asked for by a
// component's destroyed step must not count only the objects not yet destroyed.
struct Unloading {
    bool active = false;
    json set;
};
Unloading& Teardown() {
    static Unloading u;
    return u;
}

json Vec(Vector3 v) {
    return json::array({v.x, v.y, v.z});
}
json Quat(Quaternion q) {
    return json::array({q.x, q.y, q.z, q.w});
}

// Bounds of a restored pose: far beyond the world and any object's size, well short of what would
// make one collider cover the whole physics grid.
constexpr float kMaxCoordinate = 1e6f;
constexpr float kMaxScale = 1000.0f;
constexpr float kRotationTolerance = 1e-3f;  // |q|^2 within this of 1
// Objects made again from one template, at most, and from all templates together; beyond, piles of
// bodies would make every physics step slow, and a start from any save would take more than a second.
constexpr int kMaxPerTemplate = 200;
constexpr int kMaxRestored = 1000;
// Names in a made object's parent path, at most: a chain of objects each under the one before costs
// every pose query its whole length.
constexpr int kMaxParentDepth = 16;
// Entries that cannot be restored are named up to this many; the rest are counted in one line.
constexpr int kNamedComplaints = 5;

struct Pose {
    Vector3 position, scale;
    Quaternion rotation;
};

// `count` finite numbers that fit a float, each at most `bound` in size.
bool ReadNumbers(const json& o, const char* key, size_t count, float bound, float* out) {
    auto it = o.find(key);
    if (it == o.end() || !it->is_array() || it->size() != count) return false;
    for (size_t i = 0; i < count; ++i)
        if (!detail::DecodeFloat((*it)[i], out[i]) || std::fabs(out[i]) > bound) return false;
    return true;
}

// The saved pose, or none with the reason when it is missing, not finite, out of bounds or holds a
// rotation that is not normalised.
std::optional<Pose> ReadPose(const json& o, std::string& why) {
    float p[3], r[4], s[3];
    if (!o.is_object()) {
        why = "it is not an object";
    } else if (!ReadNumbers(o, "position", 3, kMaxCoordinate, p)) {
        why = "its position is missing, not finite or out of bounds";
    } else if (!ReadNumbers(o, "rotation", 4, 2.0f, r) ||
               std::fabs(r[0] * r[0] + r[1] * r[1] + r[2] * r[2] + r[3] * r[3] - 1.0f) > kRotationTolerance) {
        why = "its rotation is missing or not normalised";
    } else if (!ReadNumbers(o, "scale", 3, kMaxScale, s)) {
        why = "its scale is missing, not finite or beyond " + std::to_string(static_cast<int>(kMaxScale));
    } else {
        return Pose{{p[0], p[1], p[2]}, {s[0], s[1], s[2]}, {r[0], r[1], r[2], r[3]}};
    }
    return std::nullopt;
}

// Whether the pose, placed under `parent`, stays within the same bounds in the world: a chain of
// objects each sound on its own can compose a scale or a position far beyond them.
bool ComposedWithinBounds(const Transform* parent, const Pose& pose, std::string& why) {
    if (!parent) return true;
    const Vector3 p = parent->TransformPoint(pose.position);
    const Vector3 ps = parent->lossyScale();
    const float parentScale = std::max({std::fabs(ps.x), std::fabs(ps.y), std::fabs(ps.z)});
    const float scale = std::max({std::fabs(pose.scale.x), std::fabs(pose.scale.y), std::fabs(pose.scale.z)});
    if (!(std::fabs(p.x) <= kMaxCoordinate && std::fabs(p.y) <= kMaxCoordinate &&
          std::fabs(p.z) <= kMaxCoordinate)) {
        why = "under its parent its world position is out of bounds";
        return false;
    }
    if (!(parentScale * scale <= kMaxScale)) {
        why = "under its parent its world scale is beyond " + std::to_string(static_cast<int>(kMaxScale));
        return false;
    }
    return true;
}

// Holds the enable steps of objects made in its scope until it ends, whatever way it ends.
struct HeldEnables {
    HeldEnables() { World::Get().HoldEnables(); }
    ~HeldEnables() { World::Get().ReleaseEnables(); }
    HeldEnables(const HeldEnables&) = delete;
    HeldEnables& operator=(const HeldEnables&) = delete;
};

bool Live(const GameObject* g) {
    return !g->IsDestroyed() && !g->pendingDestroy();
}

// The components that keep state in the set.
struct Stateful {
    ISaveState* state;
    std::string_view name;  // what the set stores
    const char* typeName;   // what sets written before names were given stored: compiler-made
    bool Is(const std::string& saved) const { return name == saved || saved == typeName; }
};
std::vector<Stateful> StatefulComponents(const GameObject* g) {
    std::vector<Stateful> out;
    for (auto& c : g->components())
        if (!c->IsDestroyed())
            if (auto* s = dynamic_cast<ISaveState*>(c.get()))
                out.push_back({s, s->SaveStateName(), typeid(*c).name()});
    return out;
}

// Whether the object's scene path is `path`, found without building the path: its names compared
// from the object up.
bool HasScenePath(const GameObject* g, std::string_view path) {
    for (const Transform* t = g->transform(); t; t = t->parent()) {
        const std::string& name = t->gameObject()->name();
        if (path.size() < name.size() || path.substr(path.size() - name.size()) != name) return false;
        path.remove_suffix(name.size());
        if (!t->parent()) return path.empty();
        if (path.empty() || path.back() != '/') return false;
        path.remove_suffix(1);
    }
    return false;
}

GameObject* FindByScenePath(const std::string& path) {
    GameObject* fallback = nullptr;
    for (GameObject* g : AllGameObjects()) {
        if (!Live(g) || !HasScenePath(g, path)) continue;
        if (g->isSceneObject()) return g;
        if (!fallback) fallback = g;
    }
    return fallback;
}

int NamesIn(const std::string& path) {
    return 1 + static_cast<int>(std::count(path.begin(), path.end(), '/'));
}

// Saves of the set asked for while it is restored, or while a scene's objects take their first-frame
// calls, are written once when that ends: a set written halfway through a restore would hold only
// what was restored so far (objects in the state they had before theirs was given back), and a save
// per object made or started would cost the whole set each time.
struct HeldSaves {
    bool restoring = false;
    bool asked = false;
};
HeldSaves& Held() {
    static HeldSaves h;
    return h;
}
// Marks a restore under way for as long as it lives, whatever way it ends.
struct RestoreScope {
    RestoreScope() { Held().restoring = true; }
    ~RestoreScope() { Held().restoring = false; }
    RestoreScope(const RestoreScope&) = delete;
    RestoreScope& operator=(const RestoreScope&) = delete;
};

bool WriteSet() {
    const Unloading& u = Teardown();
    return SaveFiles::Save(SceneManager::ActiveSceneName(), u.active ? u.set : AutoSaveManager::Capture(),
                           SaveFiles::AutoSaveFile());
}
// The held save, once nothing holds it any more.
void WriteHeld() {
    HeldSaves& h = Held();
    if (!h.asked || h.restoring || World::Get().runningStarts()) return;
    h.asked = false;
    if (AutoSaveManager::Instance) WriteSet();
}

// The entries that cannot be restored: the first few named as they come, the rest counted, so that a
// set of a million bad entries says so in a few lines.
class Complaints {
  public:
    void Warn(const std::string& text) { Add(LogLevel::Warning, text); }
    void Error(const std::string& text) { Add(LogLevel::Error, text); }
    void Summarise() const {
        if (count_ > kNamedComplaints)
            Log::Warning("Auto-save: " + std::to_string(count_ - kNamedComplaints) +
                         " more saved objects are skipped or cannot be restored (" + std::to_string(count_) +
                         " in all)");
    }

  private:
    int count_ = 0;
    void Add(LogLevel level, const std::string& text) {
        if (++count_ <= kNamedComplaints) Log::Write(level, text);
    }
};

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
    for (const Stateful& s : StatefulComponents(g))
        comps.push_back({{"type", s.name}, {"state", s.state->SaveState()}});
    o["components"] = std::move(comps);
    return o;
}

// Pose and component states first, the active flag last. Scene objects had their enable steps while
// the scene was built (an object the set switches on sees its restored state); run-time objects are
// made with their enable steps held until this has run, so they see the restored state.
void Apply(GameObject* g, const json& o, const Pose& pose) {
    Transform* t = g->transform();
    t->SetLocalPosition(pose.position);
    t->SetLocalRotation(pose.rotation);
    t->SetLocalScale(pose.scale);
    auto comps = StatefulComponents(g);
    std::map<std::string, size_t> seen;
    for (auto& saved : o.at("components")) {
        const std::string type = saved.at("type").get<std::string>();
        size_t nth = seen[type]++;
        for (const Stateful& s : comps)
            if (s.Is(type) && nth-- == 0) {
                s.state->LoadState(saved.at("state"));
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
    if (Held().restoring || World::Get().runningStarts()) {
        Held().asked = true;
        return true;
    }
    return WriteSet();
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

namespace {
void RestoreSet(const json& set) {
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
    std::map<std::string, int> made, refused;  // run-time objects by template
    int madeInAll = 0, beyondAll = 0, tooDeep = 0;
    Complaints complaints;

    for (const json& o : set["objects"]) {
        try {
            // Shapes that cannot be an entry are told apart without an exception each: a set of a
            // million of them is gone through in milliseconds.
            if (!o.is_object() ||
                !(o.contains("scene") ? o["scene"].is_string()
                                      : o.contains("template") && o["template"].is_string())) {
                complaints.Error(
                    "Auto-save: a saved object cannot be restored: it names no scene path or template");
                continue;
            }
            std::string why;
            std::optional<Pose> pose = ReadPose(o, why);
            if (o.contains("scene")) {
                const std::string path = o["scene"].get<std::string>();
                auto& list = marked[path];
                size_t& i = used[path];
                if (i >= list.size()) continue;   // the scene no longer places it
                GameObject* g = list[i++].Get();  // taken even when skipped: it stays as built
                if (g && pose && !ComposedWithinBounds(g->transform()->parent(), *pose, why)) pose.reset();
                if (!pose) {
                    complaints.Warn("Auto-save: the saved state of '" + path + "' is skipped: " + why);
                    continue;
                }
                if (g && !g->IsDestroyed()) Apply(g, o, *pose);
                continue;
            }
            const std::string name = o["template"].get<std::string>();
            if (!pose) {
                complaints.Warn("Auto-save: a saved '" + name + "' is skipped: " + why);
                continue;
            }
            const bool hasParent = o.contains("parent") && o["parent"].is_string();
            if (hasParent && NamesIn(o["parent"].get_ref<const std::string&>()) > kMaxParentDepth) {
                ++tooDeep;
                continue;
            }
            if (++made[name] > kMaxPerTemplate) {
                ++refused[name];
                continue;
            }
            if (madeInAll >= kMaxRestored) {
                ++beyondAll;
                continue;
            }
            ++madeInAll;
            Transform* parent = nullptr;
            if (hasParent)
                if (GameObject* p = FindByScenePath(o["parent"].get<std::string>())) parent = p->transform();
            if (!ComposedWithinBounds(parent, *pose, why)) {
                Log::Warning("Auto-save: a saved '" + name + "' is skipped: " + why);
                continue;
            }
            HeldEnables hold;
            GameObject* g = Instantiate(name, Vector3(), Quaternion::identity(), parent);
            if (g && !g->IsDestroyed()) Apply(g, o, *pose);
        } catch (const json::exception& e) {
            complaints.Error(std::string("Auto-save: a saved object cannot be restored: ") + e.what());
        }
    }
    complaints.Summarise();
    for (auto& [name, n] : refused)
        Log::Warning("Auto-save: " + std::to_string(n) + " more saved '" + name +
                     "' are not restored: at most " + std::to_string(kMaxPerTemplate) +
                     " objects per template");
    if (beyondAll > 0)
        Log::Warning("Auto-save: " + std::to_string(beyondAll) +
                     " more saved objects are not restored: at most " + std::to_string(kMaxRestored) +
                     " in all");
    if (tooDeep > 0)
        Log::Warning("Auto-save: " + std::to_string(tooDeep) +
                     " saved objects are not restored: their parent chain is deeper than " +
                     std::to_string(kMaxParentDepth));

    std::set<std::string> kept;
    if (set.contains("kept") && set["kept"].is_array())
        for (auto& k : set["kept"])
            if (k.is_string()) kept.insert(k.get<std::string>());
    // Marked scene objects absent from the save were destroyed before it: they go before their first
    // frame.
    for (auto& [path, list] : marked) {
        if (kept.count(path)) continue;
        for (size_t i = used[path]; i < list.size(); ++i)
            if (list[i]) DestroyImmediate(list[i].Get());
    }
}
}  // namespace

void AutoSaveManager::Restore(const json& set) {
    {
        RestoreScope restoring;
        RestoreSet(set);
    }
    WriteHeld();
}

void detail::InstallAutoSave() {
    World::Get().afterStarts = &WriteHeld;
    Loop::AddReset([] { Held() = HeldSaves{}; });
    SceneManager::AddUnloadStartHook([](const std::string&) {
        // A held save is written with the scene as it stands, before its teardown begins.
        if (Held().asked && AutoSaveManager::Instance) {
            Held().asked = false;
            WriteSet();
        }
        Unloading& u = Teardown();
        u.active = static_cast<bool>(AutoSaveManager::Instance);
        u.set = u.active ? AutoSaveManager::Capture() : json();
    });
    SceneManager::AddPreBuildHook([](const std::string&) { Teardown() = Unloading{}; });
    SceneManager::AddPostBuildHook([](const std::string& scene) {
        if (!AutoSaveManager::Instance || !SaveFiles::KeyExists(scene, SaveFiles::AutoSaveFile())) return;
        AutoSaveManager::Restore(SaveFiles::Load(scene, json(), SaveFiles::AutoSaveFile()));
    });
}

}  // namespace engine
