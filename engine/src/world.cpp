/*
 * Owns the scene objects and decides when components get their lifecycle calls. Awake and OnEnable
 * follow Attach at once, or when construction or a hold ends, and Start waits in a queue for
 * RunStarts. The per-frame passes then read one flag per component, stepsOn_, kept current by
 * Regate. Destruction has two stages: DestroyNow runs the callbacks and marks things dead, and
 * FreeDead releases the memory later, so a loop over raw pointers can still read them. Callbacks
 * may re-enter these methods, which is why many lists are swapped out or copied before they are
 * walked.
 */
#include "world.h"

#include <algorithm>

#include "engine/log.h"
#include "engine/routine.h"
#include "engine/time.h"

namespace engine {

// Never destroyed: objects still alive at process exit must not outlive the facilities they
// unregister from during static destruction.
World& World::Get() {
    static World& world = *new World();
    return world;
}

GameObject* World::NewObject(std::string name, Transform* parent) {
    auto owned = std::unique_ptr<GameObject>(new GameObject(std::move(name)));
    GameObject* go = owned.get();
    go->order_ = nextOrder_++;
    go->sceneObject_ = buildingScene;
    go->transform_.gameObject_ = go;
    owned_.push_back(std::move(owned));
    all_.push_back(go);
    if (parent) {
        go->transform_.parent_ = parent;
        parent->children_.push_back(&go->transform_);
        go->activeInHierarchy_ = parent->gameObject()->activeInHierarchy_;
    }
    return go;
}

void World::Attach(GameObject* go, std::unique_ptr<Component> c) {
    Component* raw = c.get();
    raw->gameObject_ = go;
    raw->order_ = nextOrder_++;
    go->components_.push_back(std::move(c));
    if (!raw->receivesLifecycle()) return;
    behaviours_.push_back(raw);
    if (auto known = unusedByClass_.find(typeid(*raw)); known != unusedByClass_.end())
        raw->unusedSteps_ = known->second;
    if (!(raw->unusedSteps_ & Component::kNoFixedUpdate)) fixedUpdaters_.push_back(raw);
    if (!(raw->unusedSteps_ & Component::kNoUpdate)) updaters_.push_back(raw);
    if (!(raw->unusedSteps_ & Component::kNoLateUpdate)) lateUpdaters_.push_back(raw);
    if (constructing()) {
        // Blocks AwakeAndEnable even if the object is activated before the builder returns.
        raw->deferred_ = true;
        pendingAwake_.push_back(raw);
    } else if (go->activeInHierarchy_) {
        AwakeAndEnable(raw);
    }
}

void World::EndConstruct() {
    if (--constructDepth_ > 0) return;
    while (!pendingAwake_.empty()) {
        std::vector<Component*> batch;
        batch.swap(pendingAwake_);
        // The whole batch is released before the first Awake, since that Awake may activate an
        // object holding a later one. The later one's own turn then changes nothing, because
        // awoken_ and enabledCalled_ are already set.
        for (Component* c : batch) c->deferred_ = false;
        for (Component* c : batch)
            if (!c->IsDestroyed() && c->gameObject_->activeInHierarchy_) AwakeAndEnable(c);
    }
}

void World::AwakeAndEnable(Component* c) {
    if (c->IsDestroyed() || c->deferred_) return;
    if (!c->awoken_) {
        // Set before the call, so an Awake that switches its own object off and on does not run
        // twice.
        c->awoken_ = true;
        c->Awake();
    }
    // Awake may have destroyed, disabled or deactivated the component, or already enabled it
    // through a nested call. A disabled component on an active object still gets Awake, but goes
    // no further.
    if (c->IsDestroyed() || !c->enabled_ || c->enabledCalled_ || !c->gameObject_->activeInHierarchy_) return;
    if (holdEnables_ > 0) {
        heldEnables_.emplace_back(c);
        return;
    }
    c->enabledCalled_ = true;
    c->OnEnable();
    // Start happens once; enabling the component again after it brings only OnEnable.
    if (!c->started_ && !c->queuedStart_) {
        c->queuedStart_ = true;
        pendingStart_.push_back(c);
    }
}

void World::ReleaseEnables() {
    // Holds nest, and only the last release acts. AwakeAndEnable repeats its checks, so a
    // component held twice still gets one OnEnable.
    if (--holdEnables_ > 0) return;
    std::vector<Ref<Component>> held;
    held.swap(heldEnables_);
    for (auto& r : held)
        if (Component* c = r.Get(); c && c->gameObject_->activeInHierarchy_) AwakeAndEnable(c);
}

// Must run after a change to started_, enabled_ or the object's activity, or the frame steps go on
// using the old answer.
void World::Regate(Component* c) {
    c->stepsOn_ = c->started_ && c->enabled_ && !c->IsDestroyed() && c->gameObject_->activeInHierarchy_;
}

void World::RegateAll(GameObject* go) {
    for (auto& c : go->components_) Regate(c.get());
}

// Pairs each OnDisable with an earlier OnEnable; clearing the flag first stops a nested call from
// repeating it.
void World::CallDisable(Component* c) {
    if (!c->enabledCalled_) return;
    c->enabledCalled_ = false;
    c->OnDisable();
}

void World::Collect(GameObject* go, std::vector<GameObject*>& out) {
    out.push_back(go);
    for (Transform* child : go->transform_.children_) Collect(child->gameObject(), out);
}

void World::Activate(GameObject* go) {
    std::vector<GameObject*> tree;
    Collect(go, tree);
    std::vector<GameObject*> changed;
    for (GameObject* g : tree) {
        Transform* p = g->transform_.parent_;
        // The parent's flag is already updated here because Collect lists parents before children.
        // A child switched off itself stays inactive, and so does everything under it.
        bool hier = g->activeSelf_ && (!p || p->gameObject()->activeInHierarchy_);
        if (hier && !g->activeInHierarchy_) changed.push_back(g);
        g->activeInHierarchy_ = hier;
    }
    // The activity flags and gates of the whole tree are settled before the first callback, so an
    // Awake sees the tree in its new state.
    for (GameObject* g : changed) RegateAll(g);
    for (GameObject* g : changed) {
        std::vector<Component*> comps;
        // Copied because Awake may add components and reallocate the vector; Attach takes care of
        // waking those additions.
        for (auto& c : g->components_) comps.push_back(c.get());
        for (Component* c : comps)
            if (c->receivesLifecycle() && g->activeInHierarchy_) AwakeAndEnable(c);
    }
}

void World::Deactivate(GameObject* go) {
    std::vector<GameObject*> tree;
    Collect(go, tree);
    std::vector<GameObject*> changed;
    for (GameObject* g : tree) {
        if (g->activeInHierarchy_) changed.push_back(g);
        g->activeInHierarchy_ = false;
    }
    for (GameObject* g : changed) RegateAll(g);
    for (GameObject* g : changed) {
        if (!g->routines_.empty()) Routines::StopAllOnObject(g);
        std::vector<Component*> comps;
        for (auto& c : g->components_) comps.push_back(c.get());
        for (Component* c : comps)
            if (c->receivesLifecycle() && !c->IsDestroyed()) CallDisable(c);
    }
}

void World::SetActive(GameObject* go, bool value) {
    if (go->IsDestroyed() || go->activeSelf_ == value) return;
    go->activeSelf_ = value;
    RefreshActive(go);
}

void World::RefreshActive(GameObject* go) {
    Transform* p = go->transform_.parent_;
    bool hier = go->activeSelf_ && (!p || p->gameObject()->activeInHierarchy_);
    if (hier == go->activeInHierarchy_) return;
    if (hier)
        Activate(go);
    else
        Deactivate(go);
}

void World::SetEnabled(Component* c, bool value) {
    if (c->enabled_ == value || c->IsDestroyed()) return;
    c->enabled_ = value;
    Regate(c);
    if (!c->receivesLifecycle() || !c->gameObject_->activeInHierarchy_) return;
    if (value)
        AwakeAndEnable(c);
    else
        CallDisable(c);  // routines keep running: only deactivation stops them
}

void World::DestroyNow(GameObject* go) {
    if (!go || go->IsDestroyed() || go->dying_) return;
    std::vector<GameObject*> tree;
    Collect(go, tree);
    // Marks the whole tree first, so a callback that destroys any part of it again returns at the
    // guard above.
    for (GameObject* g : tree) g->dying_ = true;
    for (GameObject* g : tree) {
        if (!g->activeInHierarchy_) continue;
        if (!g->routines_.empty()) Routines::StopAllOnObject(g);
        for (auto& c : g->components_)
            if (c->receivesLifecycle() && !c->IsDestroyed()) CallDisable(c.get());
    }
    // Runs only after the OnDisable calls of the whole tree. The index and the freshly read size
    // let OnDestroy add components. Components that never had Awake get no OnDestroy.
    for (GameObject* g : tree) {
        for (size_t i = 0; i < g->components_.size(); ++i) {
            Component* c = g->components_[i].get();
            if (c->receivesLifecycle() && c->awoken_ && !c->IsDestroyed()) c->OnDestroy();
        }
    }
    if (Transform* p = go->transform_.parent_) {
        auto& sib = p->children_;
        sib.erase(std::remove(sib.begin(), sib.end(), &go->transform_), sib.end());
        go->transform_.parent_ = nullptr;
        go->transform_.MarkStale();
    }
    for (GameObject* g : tree) {
        // Catches routines the callbacks just started and those of objects skipped above as
        // inactive.
        if (!g->routines_.empty()) Routines::StopAllOnObject(g);
        for (auto& c : g->components_) {
            c->MarkDestroyed();
            c->stepsOn_ = false;
        }
        g->transform_.ForgetMoved();
        g->transform_.MarkDestroyed();
        g->MarkDestroyed();
    }
    dirty_ = true;
}

void World::DestroyNow(Component* c) {
    if (!c || c->IsDestroyed()) return;
    if (dynamic_cast<Transform*>(c)) {
        Log::Error("Destroying a transform is not allowed; destroy its object instead");
        return;
    }
    if (c->receivesLifecycle()) {
        CallDisable(c);
        if (c->awoken_) c->OnDestroy();
    }
    // Comes after the callbacks, so routines they start are stopped too.
    Routines::StopAll(c);
    c->MarkDestroyed();
    c->stepsOn_ = false;
    dirty_ = true;
}

void World::Destroy(GameObject* go, float delay) {
    if (!go || go->IsDestroyed()) return;
    if (delay > 0.0f) {
        timedDestroys_.push_back({Ref<GameObject>(go), Time::time + delay});
        return;
    }
    // The flag covers the subtree, so a later undelayed request for the object or for a child is
    // not queued again.
    if (go->pendingDestroy_) return;
    std::vector<GameObject*> tree;
    Collect(go, tree);
    for (GameObject* g : tree) g->pendingDestroy_ = true;
    destroyQueue_.emplace_back(go);
}

void World::Destroy(Component* c) {
    if (!c || c->IsDestroyed()) return;
    componentDestroyQueue_.emplace_back(c);
}

void World::RunDeferredDestroys() {
    std::vector<Ref<Component>> comps;
    // Component requests made by the callbacks of this batch wait for the next run, while object
    // requests they make are still taken below.
    comps.swap(componentDestroyQueue_);
    for (auto& c : comps)
        if (c) DestroyNow(c.Get());
    std::vector<Ref<GameObject>> gos;
    gos.swap(destroyQueue_);
    for (auto& g : gos)
        if (g) DestroyNow(g.Get());
    if (!timedDestroys_.empty()) {
        std::vector<Timed> keep;
        std::vector<Timed> due;
        for (auto& t : timedDestroys_) {
            if (!t.go) continue;
            (Time::time + 1e-9 >= t.due ? due : keep).push_back(t);
        }
        // Stored back before the callbacks run, so delayed destroys they request are appended to
        // the list and not overwritten.
        timedDestroys_.swap(keep);
        for (auto& t : due)
            if (t.go) DestroyNow(t.go.Get());
    }
    FreeDead();
}

void World::FreeDead() {
    if (!dirty_) return;
    dirty_ = false;
    auto dead = [](Component* c) { return c->IsDestroyed(); };
    // The raw lists are purged before anything is freed, because the tests read through their
    // pointers.
    behaviours_.erase(std::remove_if(behaviours_.begin(), behaviours_.end(), dead), behaviours_.end());
    for (auto* list : {&fixedUpdaters_, &updaters_, &lateUpdaters_}) std::erase_if(*list, dead);
    pendingStart_.erase(std::remove_if(pendingStart_.begin(), pendingStart_.end(), dead),
                        pendingStart_.end());
    pendingAwake_.erase(std::remove_if(pendingAwake_.begin(), pendingAwake_.end(), dead),
                        pendingAwake_.end());
    for (GameObject* g : all_) {
        if (g->IsDestroyed()) continue;
        auto& cs = g->components_;
        cs.erase(std::remove_if(cs.begin(), cs.end(), [](auto& c) { return c->IsDestroyed(); }), cs.end());
    }
    all_.erase(std::remove_if(all_.begin(), all_.end(), [](GameObject* g) { return g->IsDestroyed(); }),
               all_.end());
    // Free children before parents is not needed: hierarchy links of dead objects are never followed.
    owned_.erase(std::remove_if(owned_.begin(), owned_.end(), [](auto& g) { return g->IsDestroyed(); }),
                 owned_.end());
}

void World::DestroyAllForSceneLoad() {
    std::vector<GameObject*> roots;
    // Only the root's flag is read; a kept root keeps its whole tree.
    for (GameObject* g : all_)
        if (!g->IsDestroyed() && !g->transform_.parent_ && !g->dontDestroyOnLoad_) roots.push_back(g);
    for (GameObject* g : roots) DestroyNow(g);
}

void World::DestroyEverything() {
    std::vector<GameObject*> roots;
    for (GameObject* g : all_)
        if (!g->IsDestroyed() && !g->transform_.parent_) roots.push_back(g);
    for (GameObject* g : roots) DestroyNow(g);
    // Objects made by the destroyed calls themselves go as well.
    for (int guard = 0; guard < 8; ++guard) {
        // At most eight rounds, so an OnDestroy that makes a new object each time cannot keep this
        // going forever.
        roots.clear();
        for (GameObject* g : all_)
            if (!g->IsDestroyed() && !g->transform_.parent_) roots.push_back(g);
        if (roots.empty()) break;
        for (GameObject* g : roots) DestroyNow(g);
    }
    destroyQueue_.clear();
    timedDestroys_.clear();
    componentDestroyQueue_.clear();
    dirty_ = true;
    FreeDead();
    pendingStart_.clear();
    pendingAwake_.clear();
    heldEnables_.clear();
    holdEnables_ = 0;
    constructDepth_ = 0;
    buildingScene = false;
}

void World::RunStarts() {
    if (pendingStart_.empty()) return;
    runningStarts_ = true;
    // Components queued by another component's Start run in a later pass of the same call. Sixteen
    // passes bound the chain; what is left stays queued for the next call.
    for (int pass = 0; pass < 16 && !pendingStart_.empty(); ++pass) {
        std::vector<Component*> batch;
        batch.swap(pendingStart_);
        // The queue is in enabling order, which can differ from creation order; Start follows
        // creation order within a pass.
        std::sort(batch.begin(), batch.end(),
                  [](Component* a, Component* b) { return a->order_ < b->order_; });
        for (Component* c : batch) {
            if (c->IsDestroyed()) continue;
            // Cleared before the check below, so a component found inactive can be queued again
            // when it is next enabled.
            c->queuedStart_ = false;
            if (c->started_ || !c->isActiveAndEnabled()) continue;
            c->started_ = true;
            Regate(c);
            c->Start();
        }
    }
    runningStarts_ = false;
    // Called once after all the passes, and not at all when nothing was queued on entry.
    if (afterStarts) afterStarts();
}

// Calls the step on every started, enabled component of an active object; a component found not
// to define the step (its empty body marked it) leaves the list, so that a field of colliders and
// other step-less components costs nothing per frame. Memory of components destroyed meanwhile
// stays until the frame's end, so the list can still be read.
template <class Step>
void World::RunStep(std::vector<Component*>& list, uint8_t unusedBit, Step step) {
    // Components added by a step lie beyond n and wait for the next pass. Growth may move the
    // vector's storage, hence the indexing.
    size_t n = list.size();
    bool drop = false;
    for (size_t i = 0; i < n; ++i) {
        // The components and the poses their steps are most likely to move are fetched ahead, so
        // that the pass streams through memory instead of waiting on each object in turn.
        if (i + 32 < n) {
            const char* ahead = reinterpret_cast<const char*>(list[i + 32]);
            __builtin_prefetch(ahead);
            __builtin_prefetch(ahead + 64);
        }
        if (i + 16 < n) __builtin_prefetch(&list[i + 16]->gameObject_->transform_.parent_);
        Component* c = list[i];
        if (!c->stepsOn_) continue;
        step(c);
        if (c->unusedSteps_ & unusedBit) drop = true;
    }
    if (newlyUnused_ & unusedBit) {
        // A class was found without this step: its components leave too, wherever their objects.
        newlyUnused_ &= static_cast<uint8_t>(~unusedBit);
        for (Component* c : list)
            if (auto known = unusedByClass_.find(typeid(*c)); known != unusedByClass_.end())
                c->unusedSteps_ |= known->second;
        drop = true;
    }
    // Erased only after the loop, so indexes do not shift under it.
    if (drop) std::erase_if(list, [unusedBit](Component* c) { return (c->unusedSteps_ & unusedBit) != 0; });
}

void World::NoteUnusedStep(Component* c, uint8_t bit) {
    c->unusedSteps_ |= bit;
    uint8_t& known = unusedByClass_[typeid(*c)];
    // The class is already known, so the lists need no second sweep for it.
    if (known & bit) return;
    known |= bit;
    newlyUnused_ |= bit;
}

void World::RunFixedUpdate() {
    RunStep(fixedUpdaters_, Component::kNoFixedUpdate, [](Component* c) { c->FixedUpdate(); });
}

void World::RunUpdate() {
    RunStep(updaters_, Component::kNoUpdate, [](Component* c) { c->Update(); });
}

void World::RunLateUpdate() {
    RunStep(lateUpdaters_, Component::kNoLateUpdate, [](Component* c) { c->LateUpdate(); });
}

void World::ForEachActiveComponent(const std::function<void(Component*)>& fn) {
    size_t n = behaviours_.size();
    for (size_t i = 0; i < n; ++i) {
        Component* c = behaviours_[i];
        if (c->awoken_ && c->isActiveAndEnabled() && !c->IsDestroyed()) fn(c);
    }
}

}  // namespace engine
