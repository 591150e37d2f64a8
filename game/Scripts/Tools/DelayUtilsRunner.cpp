/*
 * Keeps each scheduled action in a table entry shared with the coroutine that waits for it. The
 * Start methods register the task first and then start its coroutine, which ends in ExecuteTask;
 * that checks that the task is still valid, runs the action and removes the entry. Cancelling one
 * task only flags it, so the flag takes effect when the wait ends or in the periodic sweep in
 * Update.
 */
#include "Tools/DelayUtilsRunner.h"

#include <exception>
#include <functional>
#include <string>
#include <typeinfo>

#include "Tools/DelayUtils.h"
#include "engine/log.h"
#include "engine/time.h"

bool DelayUtilsRunner::DelayedTask::IsValid() const {
    if (IsCancelled || !Action) return false;
    if (!HasTarget) return true;
    return static_cast<bool>(TargetRef);
}

std::shared_ptr<DelayUtilsRunner::DelayedTask> DelayUtilsRunner::MakeTask(std::function<void()> action,
                                                                          const engine::Object* owner) {
    auto task = std::make_shared<DelayedTask>();
    task->Id = _nextTaskId++;
    task->Action = std::move(action);
    if (owner) {
        task->HasTarget = true;
        // An owner already destroyed makes the task invalid from the start.
        task->TargetRef = const_cast<engine::Object*>(owner);
    }
    _activeTasks[task->Id] = task;
    return task;
}

int DelayUtilsRunner::StartDelayedTask(float delay, std::function<void()> action, const engine::Object* owner,
                                       bool useRealtime) {
    auto task = MakeTask(std::move(action), owner);
    int id = task->Id;
    StartCoroutine(ExecuteDelayedTask(task, delay, useRealtime));
    return id;
}

int DelayUtilsRunner::StartDelayedFramesTask(int frameCount, std::function<void()> action,
                                             const engine::Object* owner) {
    auto task = MakeTask(std::move(action), owner);
    int id = task->Id;
    StartCoroutine(ExecuteDelayedFramesTask(task, frameCount));
    return id;
}

// Holds the task by value, since the coroutine goes on after its caller has returned.
engine::Routine DelayUtilsRunner::ExecuteDelayedTask(std::shared_ptr<DelayedTask> task, float delay,
                                                     bool useRealtime) {
    if (useRealtime)
        co_await engine::WaitForSecondsRealtime(delay);
    else
        co_await engine::WaitForSeconds(delay);
    ExecuteTask(task);
}

engine::Routine DelayUtilsRunner::ExecuteDelayedFramesTask(std::shared_ptr<DelayedTask> task,
                                                           int frameCount) {
    for (int i = 0;; ++i) {
        // Tested before waiting: a count of 0 runs at once, a count of 1 waits for one frame and
        // runs at i = 1. A cancelled task leaves early, and ExecuteTask then just removes it.
        if (i >= frameCount || task->IsCancelled) {
            ExecuteTask(task);
            co_return;
        }
        co_await engine::NextFrame();
    }
}

void DelayUtilsRunner::ExecuteTask(const std::shared_ptr<DelayedTask>& task) {
    if (!task->IsValid()) {
        RemoveTask(task->Id);
        return;
    }
    // Keep the action alive even if it cancels everything (which clears the table) while it runs.
    auto action = task->Action;
    // An exception that got past the handlers would skip the removal below and leave the entry in
    // the table.
    try {
        action();
    } catch (const MissingObjectError&) {
        // An access to a destroyed object: dropped silently, like the owner test above.
    } catch (const std::bad_function_call&) {
        // A call through an empty callback: the null access of this platform.
    } catch (const std::exception& e) {
        engine::Log::Error("[DelayUtils] 执行任务 " + std::to_string(task->Id) + " 时发生错误: " + e.what() +
                           "\n" + typeid(e).name());
    } catch (...) {
        engine::Log::Error("[DelayUtils] 执行任务 " + std::to_string(task->Id) + " 时发生错误: unknown\n");
    }
    RemoveTask(task->Id);
}

void DelayUtilsRunner::RemoveTask(int taskId) {
    // Only this task's entry: an id replaced by a newer task of the same id stays.
    _activeTasks.erase(taskId);
}

void DelayUtilsRunner::CancelTask(int taskId) {
    auto it = _activeTasks.find(taskId);
    if (it != _activeTasks.end()) it->second->IsCancelled = true;
}

void DelayUtilsRunner::CancelAllTasks() {
    // The flags come first because coroutines hold their own pointers to the tasks, which clearing
    // the table does not touch.
    for (auto& [id, task] : _activeTasks) task->IsCancelled = true;
    _activeTasks.clear();
    StopAllCoroutines();
}

void DelayUtilsRunner::Update() {
    // A task cancelled early in a long delay is dropped here at a frame number divisible by 60,
    // not when its delay ends; its coroutine later finds it invalid.
    if (engine::Time::frameCount % 60 != 0 || _activeTasks.empty()) return;
    // Ids are gathered first, as erasing inside the range loop would invalidate its iterator.
    _tasksToRemove.clear();
    for (auto& [id, task] : _activeTasks)
        if (!task->IsValid()) _tasksToRemove.push_back(id);
    for (int id : _tasksToRemove) _activeTasks.erase(id);
}

void DelayUtilsRunner::OnDestroy() {
    CancelAllTasks();
}
