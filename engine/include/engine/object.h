#pragma once
// Scene objects, their transforms and their components, with the lifecycle calls the frame loop makes.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math.h"
#include "engine/ref.h"

namespace engine {

class GameObject;
class Transform;
class Collider;
struct Collision;
struct PointerEventData;
class RoutineHandle;
class Routine;
namespace detail {
struct Task;
}

// Layers 0 to 31 by name. The engine names two of its own: "Default" 0, every new object's, and
// "Ignore Raycast" 2, which ray casts and overlaps leave out unless a mask asks for it. A game names
// the others it uses where it registers, before its first scene is built.
struct LayerMask {
    static constexpr int kLayerCount = 32;
    // Names `layer` `name`. Naming a layer again as it is named does nothing; a number out of
    // range, an empty name, or a number or name already paired otherwise is refused with an error.
    static bool Define(int layer, std::string_view name);
    static int NameToLayer(std::string_view name);  // -1 when unknown
    static std::string LayerToName(int layer);      // empty when unnamed
    static int GetMask(std::initializer_list<std::string_view> names);
    static constexpr int Everything = ~0;
    static constexpr int DefaultRaycastLayers = ~(1 << 2);  // all but "Ignore Raycast"
};

// Base of every component. The virtual calls are made by the frame loop in its fixed order.
class Component : public Object {
  public:
    ~Component() override;
    GameObject* gameObject() const { return gameObject_; }
    inline Transform* transform() const;
    const std::string& name() const;
    const std::string& tag() const;
    bool CompareTag(std::string_view t) const;

    bool enabled() const { return enabled_; }
    void SetEnabled(bool value);
    bool isActiveAndEnabled() const;  // inline, below GameObject

    // Lifecycle.
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    // The per-frame steps: a class that does not define one is dropped from that step's list the
    // first time the frame loop reaches one of its components, and its other components with it,
    // those on inactive objects included (an override must not call these empty bodies).
    virtual void Update() { MarkUnusedStep(kNoUpdate); }
    virtual void LateUpdate() { MarkUnusedStep(kNoLateUpdate); }
    virtual void FixedUpdate() { MarkUnusedStep(kNoFixedUpdate); }
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnApplicationPause(bool /*paused*/) {}
    virtual void OnApplicationQuit() {}
    virtual void OnTriggerEnter(Collider& /*other*/) {}
    virtual void OnTriggerExit(Collider& /*other*/) {}
    virtual void OnCollisionEnter(const Collision& /*collision*/) {}
    virtual void OnParticleCollision(GameObject& /*other*/) {}
    virtual void OnPointerDown(const PointerEventData& /*event*/) {}

    // Timed routines run on this component's object (see routine.h).
    RoutineHandle StartCoroutine(Routine routine);
    void StopCoroutine(const RoutineHandle& handle);
    void StopAllCoroutines();

    // Component lookups, forwarded to the object.
    template <class T>
    T* GetComponent() const;
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    T* GetComponentInParent(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;

    // Set by the engine; the transform is the only component without lifecycle calls.
    virtual bool receivesLifecycle() const { return true; }

  private:
    friend class GameObject;
    friend class World;
    GameObject* gameObject_ = nullptr;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool enabledCalled_ = false;  // OnEnable ran without a matching OnDisable
    bool deferred_ = false;       // made inside a builder; its creation calls wait for the builder's end
    bool queuedStart_ = false;
    // Started, enabled, on an active object and not destroyed: the per-frame steps call it. Kept
    // up to date by the world at each of those changes, so that a step reads one flag, on the
    // component's first cache line.
    bool stepsOn_ = false;
    static constexpr uint8_t kNoUpdate = 1, kNoLateUpdate = 2, kNoFixedUpdate = 4;
    uint8_t unusedSteps_ = 0;
    void MarkUnusedStep(uint8_t bit);
    uint64_t order_ = 0;  // creation order
};

class Transform : public Component {
  public:
    bool receivesLifecycle() const override { return false; }

    // World poses of a transform under a parent are kept from their last computation until its own
    // or an ancestor's pose or parent changes, so a query costs the chain only once per change.
    Vector3 position() const { return parent_ ? WorldPose().position : localPosition_; }
    void SetPosition(Vector3 world) {
        if (parent_) return SetPositionUnder(world);
        localPosition_ = world;
        Touch();
    }
    Vector3 localPosition() const { return localPosition_; }
    void SetLocalPosition(Vector3 p) {
        localPosition_ = p;
        Touch();
    }
    Quaternion rotation() const { return parent_ ? WorldPose().rotation : localRotation_; }
    void SetRotation(Quaternion world);
    Quaternion localRotation() const { return localRotation_; }
    void SetLocalRotation(Quaternion q) {
        localRotation_ = q;
        Touch();
    }
    Vector3 eulerAngles() const { return rotation().eulerAngles(); }
    void SetEulerAngles(Vector3 e) { SetRotation(Quaternion::Euler(e)); }
    Vector3 localEulerAngles() const { return localRotation_.eulerAngles(); }
    void SetLocalEulerAngles(Vector3 e) { SetLocalRotation(Quaternion::Euler(e)); }
    Vector3 localScale() const { return localScale_; }
    void SetLocalScale(Vector3 s) {
        localScale_ = s;
        Touch();
    }
    Vector3 lossyScale() const { return parent_ ? WorldPose().scale : localScale_; }
    void SetPositionAndRotation(Vector3 p, Quaternion q) {
        SetPosition(p);
        SetRotation(q);
    }

    Vector3 forward() const { return rotation() * Vector3::forward(); }
    Vector3 right() const { return rotation() * Vector3::right(); }
    Vector3 up() const { return rotation() * Vector3::up(); }

    void Translate(Vector3 delta, bool worldSpace = false);
    void Rotate(Vector3 eulerDegrees, bool worldSpace = false);
    void LookAt(Vector3 worldPoint, Vector3 up = Vector3::up());
    void LookAt(const Transform& target) { LookAt(target.position()); }

    Vector3 TransformPoint(Vector3 local) const;
    Vector3 InverseTransformPoint(Vector3 world) const;
    Vector3 TransformDirection(Vector3 local) const { return rotation() * local; }
    Vector3 InverseTransformDirection(Vector3 world) const { return Quaternion::Inverse(rotation()) * world; }

    Transform* parent() const { return parent_; }
    // Keeps the world pose by default, as the engine's editor does.
    void SetParent(Transform* parent, bool worldPositionStays = true);
    Transform* root() const;
    int childCount() const { return static_cast<int>(children_.size()); }
    Transform* GetChild(int index) const;
    const std::vector<Transform*>& children() const { return children_; }
    // Moves it to the front or the end of its parent's children (drawn first or last, and so on top).
    void SetAsFirstSibling();
    void SetAsLastSibling();
    // Finds a descendant by a slash path of names, inactive ones included ("a/b/c").
    Transform* Find(std::string_view path) const;
    bool IsChildOf(const Transform* other) const;

    // Bumped by every change of any transform's pose or parent, so that facilities holding world
    // poses (the physics layer) know when to refresh them; each transform keeps the value of its
    // own last change.
    static inline uint64_t poseVersion = 0;
    uint64_t poseStamp() const { return poseStamp_; }
    // Bumped by every parent change, so that the physics layer knows when to look up bodies again.
    static inline uint64_t hierarchyVersion = 0;
    // Hands over the transforms whose pose or parent changed since the last call, each once (one
    // destroyed since as null), so that a facility can refresh only what moved. Past `movedLimit`
    // transforms the list stops growing and the call returns true: so many moved that the facility
    // looks at all it holds instead, and a frame of many moving objects costs no list.
    static bool TakeMoved(std::vector<Transform*>& out);
    static inline size_t movedLimit = 0;

  private:
    friend class GameObject;
    friend class World;
    // What moving a transform reads and writes first, on one cache line of its object.
    Transform* parent_ = nullptr;
    Vector3 localPosition_{};
    bool movedQueued_ = false;
    uint64_t poseStamp_ = 0;
    uint32_t movedIndex_ = 0;  // its place in the list of moved transforms while queued
    Quaternion localRotation_{};
    Vector3 localScale_{1, 1, 1};
    std::vector<Transform*> children_;
    // The world pose as last computed from the parent's; stale once this transform's or an
    // ancestor's pose or parent changed. A stale transform's descendants are all stale, so marking
    // stops where it finds one already marked.
    struct Posed {
        Vector3 position;
        Quaternion rotation;
        Vector3 scale;
    };
    mutable Posed world_{};
    mutable bool worldStale_ = true;
    const Posed& WorldPose() const {
        if (worldStale_) ComputeWorldPose();
        return world_;
    }
    void ComputeWorldPose() const;
    void MarkStale() {
        worldStale_ = true;
        for (Transform* c : children_)
            if (!c->worldStale_) c->MarkStale();
    }
    static inline bool movedFull_ = false;
    void Touch() {
        poseStamp_ = ++poseVersion;
        MarkStale();
        if (!movedQueued_ && !movedFull_) QueueMoved();
    }
    void SetPositionUnder(Vector3 world);
    void QueueMoved();
    void ForgetMoved();  // destroyed: leaves the list of moved transforms
};

class GameObject : public Object {
  public:
    // Creates an object in the current scene, active, at the origin.
    static GameObject* Create(std::string name = "GameObject", Transform* parent = nullptr);
    ~GameObject() override;

    const std::string& name() const { return name_; }
    void SetName(std::string n) { name_ = std::move(n); }
    const std::string& tag() const { return tag_; }
    void SetTag(std::string t) { tag_ = std::move(t); }
    bool CompareTag(std::string_view t) const { return tag_ == t; }
    int layer() const { return layer_; }
    void SetLayer(int l) { layer_ = l; }
    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    void SetActive(bool value);
    Transform* transform() { return &transform_; }
    const Transform* transform() const { return &transform_; }

    // Where the object came from: its template's name (made at run time) or its scene (placed by a scene).
    const std::string& templateName() const { return templateName_; }
    void SetTemplateName(std::string n) { templateName_ = std::move(n); }
    bool isSceneObject() const { return sceneObject_; }
    std::string ScenePath() const;  // slash path of names from the root
    bool pendingDestroy() const { return pendingDestroy_; }
    // Engine-internal: the routines running on this object, kept by the routine scheduler.
    std::vector<detail::Task*>& routineList() { return routines_; }

    template <class T, class... Args>
    T* AddComponent(Args&&... args) {
        auto c = std::make_unique<T>(std::forward<Args>(args)...);
        T* raw = c.get();
        Attach(std::move(c));
        return raw;
    }
    template <class T>
    T* GetComponent() const {
        for (auto& c : components_)
            if (!c->IsDestroyed())
                if (auto* t = dynamic_cast<T*>(c.get())) return t;
        if constexpr (std::is_base_of_v<T, Transform>) return const_cast<Transform*>(&transform_);
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        for (auto& c : components_)
            if (!c->IsDestroyed())
                if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
        return out;
    }
    // Depth first, self first.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy_) return nullptr;
        if (auto* t = GetComponent<T>()) return t;
        for (auto* child : transform_.children_)
            if (auto* t = child->gameObject()->GetComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        CollectInChildren<T>(out, includeInactive);
        return out;
    }
    template <class T>
    T* GetComponentInParent(bool includeInactive = false) const {
        for (const GameObject* g = this; g;
             g = g->transform_.parent_ ? g->transform_.parent_->gameObject() : nullptr)
            if (includeInactive || g->activeInHierarchy_)
                if (auto* t = g->GetComponent<T>()) return t;
        return nullptr;
    }
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

    // Scene-wide searches: active objects only unless stated; results in creation order.
    static GameObject* Find(std::string_view nameOrPath);
    static GameObject* FindWithTag(std::string_view tag);
    static std::vector<GameObject*> FindGameObjectsWithTag(std::string_view tag);
    template <class T>
    static T* FindObjectOfType(bool includeInactive = false);
    template <class T>
    static std::vector<T*> FindObjectsOfType(bool includeInactive = false);

  private:
    friend class World;
    friend class Transform;
    friend class Routines;
    friend void DontDestroyOnLoad(GameObject* go);
    explicit GameObject(std::string name);
    void Attach(std::unique_ptr<Component> c);
    template <class T>
    void CollectInChildren(std::vector<T*>& out, bool includeInactive) const {
        if (!includeInactive && !activeInHierarchy_) return;
        for (auto& c : components_)
            if (!c->IsDestroyed())
                if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
        for (auto* child : transform_.children_)
            child->gameObject()->CollectInChildren<T>(out, includeInactive);
    }

    // The flags and the transform first, so that the transform's pose lies on the object's third
    // cache line (the pools align objects to cache lines).
    int layer_ = 0;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = true;
    bool sceneObject_ = false;
    bool pendingDestroy_ = false;
    bool dying_ = false;
    bool dontDestroyOnLoad_ = false;
    uint64_t order_ = 0;
    Transform transform_;
    std::string name_;
    std::string tag_ = "Untagged";
    std::string templateName_;
    std::vector<detail::Task*> routines_;  // its running routines, in the order they started
    std::vector<std::unique_ptr<Component>> components_;
};

// Inline: the physics step asks it of every candidate collider.
inline bool Component::isActiveAndEnabled() const {
    return enabled_ && gameObject_ && gameObject_->activeInHierarchy() && !IsDestroyed();
}

// Destruction: deferred to the end of the frame, or after a delay, or at once.
void Destroy(GameObject* go, float delaySeconds = 0.0f);
void Destroy(Component* c);
void DestroyImmediate(GameObject* go);
void DestroyImmediate(Component* c);
// Keeps a root object alive across scene loads.
void DontDestroyOnLoad(GameObject* go);

// All live scene objects in creation order (for searches); includes those waiting to be destroyed.
const std::vector<GameObject*>& AllGameObjects();

template <class T>
T* GameObject::FindObjectOfType(bool includeInactive) {
    for (GameObject* g : AllGameObjects()) {
        if (g->IsDestroyed() || (!includeInactive && !g->activeInHierarchy_)) continue;
        if (auto* t = g->GetComponent<T>()) return t;
    }
    return nullptr;
}
template <class T>
std::vector<T*> GameObject::FindObjectsOfType(bool includeInactive) {
    std::vector<T*> out;
    for (GameObject* g : AllGameObjects()) {
        if (g->IsDestroyed() || (!includeInactive && !g->activeInHierarchy_)) continue;
        for (T* t : g->GetComponents<T>()) out.push_back(t);
    }
    return out;
}

Transform* Component::transform() const {
    return gameObject_ ? gameObject_->transform() : nullptr;
}
template <class T>
T* Component::GetComponent() const {
    return gameObject_->GetComponent<T>();
}
template <class T>
T* Component::GetComponentInChildren(bool inc) const {
    return gameObject_->GetComponentInChildren<T>(inc);
}
template <class T>
T* Component::GetComponentInParent(bool inc) const {
    return gameObject_->GetComponentInParent<T>(inc);
}
template <class T>
std::vector<T*> Component::GetComponentsInChildren(bool inc) const {
    return gameObject_->GetComponentsInChildren<T>(inc);
}

template <class T>
T* FindObjectOfType(bool includeInactive = false) {
    return GameObject::FindObjectOfType<T>(includeInactive);
}

}  // namespace engine
