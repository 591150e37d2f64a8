#include "Tools/DelayUtils.h"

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
    if (!_runner) {
        engine::GameObject* go = engine::GameObject::Create("[DelayUtils Runner]");
        _runner = go->AddComponent<DelayUtilsRunner>();
        engine::DontDestroyOnLoad(go);
    }
    return _runner.Get();
}

int DelayUtils::Delay(float delay, std::function<void()> action, const engine::Object* owner) {
    if (Missing(action)) return -1;
    return Runner()->StartDelayedTask(delay, std::move(action), owner, false);
}

int DelayUtils::DelayRealtime(float delay, std::function<void()> action, const engine::Object* owner) {
    if (Missing(action)) return -1;
    return Runner()->StartDelayedTask(delay, std::move(action), owner, true);
}

int DelayUtils::DelayFrames(int frameCount, std::function<void()> action, const engine::Object* owner) {
    if (Missing(action)) return -1;
    return Runner()->StartDelayedFramesTask(frameCount, std::move(action), owner);
}

int DelayUtils::NextFrame(std::function<void()> action, const engine::Object* owner) {
    return DelayFrames(1, std::move(action), owner);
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
