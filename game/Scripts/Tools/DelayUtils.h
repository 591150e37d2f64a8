#pragma once
// Runs an action once, later: after seconds of game time, of real time, or after frames.
// Every call names the engine object whose method the action calls, or says by its form (the
// ...Static calls) that the action belongs to no object.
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
    // Each returns the task id, or -1 (with a warning) when the action or the owner is missing.
    // The owner is the engine object whose method the action calls: once it is destroyed the task is
    // dropped and the action never runs.
    static int Delay(float delay, std::function<void()> action, const engine::Object* owner);
    static int DelayRealtime(float delay, std::function<void()> action, const engine::Object* owner);
    // A frame count of 0 or less runs the action inside the call.
    static int DelayFrames(int frameCount, std::function<void()> action, const engine::Object* owner);
    static int NextFrame(std::function<void()> action, const engine::Object* owner);

    // Static work that belongs to no object and must run even if every object is gone by then.
    static int DelayStatic(float delay, std::function<void()> action);
    static int DelayRealtimeStatic(float delay, std::function<void()> action);
    static int DelayFramesStatic(int frameCount, std::function<void()> action);

    static void Cancel(int taskId);
    static void CancelAll();
    static int GetActiveTaskCount();

  private:
    static int Schedule(float delay, int frames, std::function<void()> action, const engine::Object* owner,
                        bool owned, bool realtime);
    static DelayUtilsRunner* Runner();
    static inline engine::Ref<DelayUtilsRunner> _runner;
};
