#pragma once
// Engine-internal: the one world that owns every scene object and runs the lifecycle calls.
#include <memory>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/object.h"

namespace engine {

class World {
  public:
    static World& Get();

    // Construction: objects made while a builder runs get their creation calls when it returns.
    void BeginConstruct() { ++constructDepth_; }
    void EndConstruct();
    bool constructing() const { return constructDepth_ > 0; }
    // While held, components still get their creation step but their enable step waits until the
    // hold ends (the auto-save set applies saved state in between).
    void HoldEnables() { ++holdEnables_; }
    void ReleaseEnables();

    GameObject* NewObject(std::string name, Transform* parent);
    void Attach(GameObject* go, std::unique_ptr<Component> c);

    void SetActive(GameObject* go, bool value);
    void SetEnabled(Component* c, bool value);
    void RefreshActive(GameObject* go);  // after a parent change

    void Destroy(GameObject* go, float delay);
    void Destroy(Component* c);
    void DestroyNow(GameObject* go);
    void DestroyNow(Component* c);
    void DestroyAllForSceneLoad();
    void DestroyEverything();

    // Frame steps.
    void RunStarts();
    // True while first-frame calls run; `afterStarts` is called when each pass of them has ended.
    bool runningStarts() const { return runningStarts_; }
    std::function<void()> afterStarts;
    void RunFixedUpdate();
    void RunUpdate();
    void RunLateUpdate();
    void RunDeferredDestroys();
    void ForEachActiveComponent(const std::function<void(Component*)>& fn);
    // A component's class was found not to define a per-frame step (its empty body ran).
    void NoteUnusedStep(Component* c, uint8_t bit);

    const std::vector<GameObject*>& all() const { return all_; }
    bool buildingScene = false;

  private:
    void Activate(GameObject* go);  // the object became active in hierarchy
    void Deactivate(GameObject* go);
    void AwakeAndEnable(Component* c);
    void CallDisable(Component* c);
    static void Regate(Component* c);  // the flag the per-frame steps read
    static void RegateAll(GameObject* go);
    void Collect(GameObject* go, std::vector<GameObject*>& out);
    void FreeDead();

    int constructDepth_ = 0;
    int holdEnables_ = 0;
    bool runningStarts_ = false;
    std::vector<Ref<Component>> heldEnables_;
    uint64_t nextOrder_ = 1;
    std::vector<std::unique_ptr<GameObject>> owned_;
    std::vector<GameObject*> all_;
    std::vector<Component*> behaviours_;  // lifecycle components in creation order
    // Those whose class may define each per-frame step, in creation order.
    std::vector<Component*> fixedUpdaters_, updaters_, lateUpdaters_;
    template <class Step>
    void RunStep(std::vector<Component*>& list, uint8_t unusedBit, Step step);
    // The steps each class is known not to define, found once per class for the whole process (a
    // class's functions do not change), so that its later components never join those lists and
    // those already listed, active or not, leave them at the next pass.
    std::unordered_map<std::type_index, uint8_t> unusedByClass_;
    uint8_t newlyUnused_ = 0;  // steps whose lists hold components of a class just found
    std::vector<Component*> pendingStart_;
    std::vector<Component*> pendingAwake_;  // made during construction
    struct Timed {
        Ref<GameObject> go;
        double due;
    };
    std::vector<Ref<GameObject>> destroyQueue_;
    std::vector<Timed> timedDestroys_;
    std::vector<Ref<Component>> componentDestroyQueue_;
    bool dirty_ = false;
};

}  // namespace engine
