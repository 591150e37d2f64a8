#pragma once
// Runs an action once, later: after seconds of game time, of real time, or after frames.
// Every call names the engine object whose method the action calls (none for static work):
// once that owner is destroyed the task is dropped and the action never runs.
#include <functional>
#include <stdexcept>

#include "engine/ref.h"

class DelayUtilsRunner;

// Thrown by an action that reaches an engine object that is gone; swallowed like a null access.
struct MissingObjectError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

class DelayUtils {
  public:
    // Each returns the task id, or -1 (with a warning) when the action is missing.
    static int Delay(float delay, std::function<void()> action, const engine::Object* owner = nullptr);
    static int DelayRealtime(float delay, std::function<void()> action,
                             const engine::Object* owner = nullptr);
    // A frame count of 0 or less runs the action inside the call.
    static int DelayFrames(int frameCount, std::function<void()> action,
                           const engine::Object* owner = nullptr);
    static int NextFrame(std::function<void()> action, const engine::Object* owner = nullptr);
    static void Cancel(int taskId);
    static void CancelAll();
    static int GetActiveTaskCount();

  private:
    static DelayUtilsRunner* Runner();
    static inline engine::Ref<DelayUtilsRunner> _runner;
};
