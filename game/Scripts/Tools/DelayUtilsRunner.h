/*
 * Holds the tasks and the coroutines that wait on them. A task is shared between the table and its
 * coroutine, so either may let go first. Ids come from a counter that starts at 1, which keeps
 * them apart from the -1 that DelayUtils returns for a refusal.
 */
#pragma once
// The component that waits for and runs delayed tasks; made only by DelayUtils.
#include <functional>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/object.h"
#include "engine/routine.h"

class DelayUtilsRunner : public engine::Component {
  public:
    struct DelayedTask {
        int Id = 0;
        std::function<void()> Action;
        bool IsCancelled = false;
        // The engine object whose method the action calls; none for static work.
        engine::Ref<engine::Object> TargetRef;
        // Tells work without an owner from work whose owner is gone, since TargetRef is empty in
        // both cases.
        bool HasTarget = false;
        bool IsValid() const;
    };

    // Includes cancelled tasks whose entries are not yet removed.
    int ActiveTaskCount() const { return static_cast<int>(_activeTasks.size()); }

    int StartDelayedTask(float delay, std::function<void()> action, const engine::Object* owner,
                         bool useRealtime);
    int StartDelayedFramesTask(int frameCount, std::function<void()> action, const engine::Object* owner);
    void CancelTask(int taskId);
    void CancelAllTasks();

    void Update() override;
    void OnDestroy() override;

  private:
    std::shared_ptr<DelayedTask> MakeTask(std::function<void()> action, const engine::Object* owner);
    engine::Routine ExecuteDelayedTask(std::shared_ptr<DelayedTask> task, float delay, bool useRealtime);
    engine::Routine ExecuteDelayedFramesTask(std::shared_ptr<DelayedTask> task, int frameCount);
    void ExecuteTask(const std::shared_ptr<DelayedTask>& task);
    void RemoveTask(int taskId);

    int _nextTaskId = 1;
    std::unordered_map<int, std::shared_ptr<DelayedTask>> _activeTasks;
    // Filled and used within one Update; as a member it keeps its storage between sweeps.
    std::vector<int> _tasksToRemove;
};
