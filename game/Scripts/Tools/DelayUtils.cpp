/*
 * Turns each public delay call into one Schedule call, which checks the action and owner and hands
 * the task to a single DelayUtilsRunner. That runner is created for the first accepted task and
 * found again through _runner. Cancelling and counting only look at an existing runner, so they
 * never create one.
 */
#include "Tools/DelayUtils.h"

#include <algorithm>

#include "Tools/DelayUtilsRunner.h"
#include "engine/log.h"

namespace {
bool Missing(const std::function<void()>& action) {
    if (action) return false;
    engine::Log::Warning("[DelayUtils] Action 为空，已忽略");
    return true;
}
}  // namespace

DelayUtilsRunner* DelayUtils::Runner() {
    // A destroyed runner leaves the reference empty, so the next scheduled task builds a new one.
    if (!_runner) {
        engine::GameObject* go = engine::GameObject::Create("[DelayUtils Runner]");
        _runner = go->AddComponent<DelayUtilsRunner>();
        engine::DontDestroyOnLoad(go);
    }
    return _runner.Get();
}

int DelayUtils::Schedule(float delay, int frames, std::function<void()> action, const engine::Object* owner,
                         bool owned, bool realtime) {
    if (Missing(action)) return -1;
    // `owned` tells a forgotten owner from work that has none on purpose: Delay with a null owner
    // gives -1, DelayStatic goes on.
    if (owned && !owner) {
        engine::Log::Warning("[DelayUtils] 缺少任务的所属对象，已忽略");
        return -1;
    }
    // Negative `frames` means timed: the timed forms pass -1, and the frame forms clamp, so
    // DelayFrames(-3) arrives as 0 and stays a frame task.
    if (frames >= 0) return Runner()->StartDelayedFramesTask(frames, std::move(action), owner);
    return Runner()->StartDelayedTask(delay, std::move(action), owner, realtime);
}

int DelayUtils::Delay(float delay, std::function<void()> action, const engine::Object* owner) {
    return Schedule(delay, -1, std::move(action), owner, true, false);
}

int DelayUtils::DelayRealtime(float delay, std::function<void()> action, const engine::Object* owner) {
    return Schedule(delay, -1, std::move(action), owner, true, true);
}

int DelayUtils::DelayFrames(int frameCount, std::function<void()> action, const engine::Object* owner) {
    return Schedule(0, std::max(frameCount, 0), std::move(action), owner, true, false);
}

int DelayUtils::NextFrame(std::function<void()> action, const engine::Object* owner) {
    return DelayFrames(1, std::move(action), owner);
}

int DelayUtils::DelayStatic(float delay, std::function<void()> action) {
    return Schedule(delay, -1, std::move(action), nullptr, false, false);
}

int DelayUtils::DelayRealtimeStatic(float delay, std::function<void()> action) {
    return Schedule(delay, -1, std::move(action), nullptr, false, true);
}

int DelayUtils::DelayFramesStatic(int frameCount, std::function<void()> action) {
    return Schedule(0, std::max(frameCount, 0), std::move(action), nullptr, false, false);
}

void DelayUtils::Cancel(int taskId) {
    if (_runner) _runner->CancelTask(taskId);
}

void DelayUtils::CancelAll() {
    if (_runner) _runner->CancelAllTasks();
}

int DelayUtils::GetActiveTaskCount() {
    return _runner ? _runner->ActiveTaskCount() : 0;
}
