#include "engine/routine.h"

#include <algorithm>
#include <exception>

#include "engine/log.h"
#include "engine/object.h"
#include "engine/time.h"

namespace engine {

namespace {
struct Scheduler {
    uint64_t nextId = 1;
    std::vector<std::shared_ptr<detail::Task>> waiting;  // in the order they started waiting
    std::vector<std::shared_ptr<detail::Task>> endOfFrame;
    std::vector<std::shared_ptr<detail::Task>> live;  // every task not yet finished
    bool dirtyLive = false;
};
Scheduler& S() {
    static Scheduler s;
    return s;
}

void Finish(detail::Task* t) {
    if (t->owner && t->ownerLive && t->ownerLive->target) {
        if (GameObject* go = t->owner->gameObject()) --go->routineCountRef();
    }
    t->owner = nullptr;
    t->DestroyFrames();
    S().dirtyLive = true;
}

// Resumes the innermost routine of a task; cleans up once it ends or was stopped meanwhile.
void Resume(const std::shared_ptr<detail::Task>& t) {
    if (t->stopped || t->done || t->stack.empty()) return;
    t->wait = WaitKind::None;
    t->predicate = nullptr;
    t->running = true;
    t->stack.back().resume();
    t->running = false;
    if (t->stopped || t->done) Finish(t.get());
}

void Enqueue(detail::Task* t) {
    auto sp = t->weak_from_this().lock();
    if (!sp) return;
    if (t->wait == WaitKind::EndOfFrame)
        S().endOfFrame.push_back(sp);
    else
        S().waiting.push_back(sp);
}
}  // namespace

// GameObject keeps a count of its routines so that deactivation only scans when it has some.
int& GameObject::routineCountRef() {
    return routineCount_;
}

void detail::Task::DestroyFrames() {
    if (running) return;  // destroyed by Resume once the routine has suspended
    while (!stack.empty()) {
        auto h = stack.back();
        stack.pop_back();
        h.destroy();
    }
}

Routine& Routine::operator=(Routine&& o) noexcept {
    if (this != &o) {
        if (handle_) handle_.destroy();
        handle_ = o.handle_;
        o.handle_ = {};
    }
    return *this;
}

Routine::~Routine() {
    if (handle_) handle_.destroy();
}

std::coroutine_handle<> Routine::await_suspend(std::coroutine_handle<promise_type> parent) {
    detail::Task* task = parent.promise().task;
    auto child = Release();
    child.promise().task = task;
    if (!task) {
        child.destroy();
        return parent;
    }
    task->stack.push_back(child);
    return child;
}

std::coroutine_handle<> detail::RoutinePromise::FinalAwaiter::await_suspend(
    std::coroutine_handle<RoutinePromise> h) noexcept {
    Task* task = h.promise().task;
    if (!task) return std::noop_coroutine();
    if (!task->stopped && task->stack.size() > 1 && task->stack.back() == h) {
        task->stack.pop_back();
        h.destroy();
        return task->stack.back();  // the awaiting routine goes on
    }
    task->done = true;
    return std::noop_coroutine();
}

void detail::RoutinePromise::unhandled_exception() {
    try {
        throw;
    } catch (const std::exception& e) {
        Log::Error(std::string("Routine failed: ") + e.what());
    } catch (...) {
        Log::Error("Routine failed with an unknown exception");
    }
    if (task) task->stopped = true;
}

void detail::SetWait(std::coroutine_handle<RoutinePromise> h, WaitKind kind, double until,
                     std::function<bool()> pred) {
    Task* t = h.promise().task;
    if (!t || t->stopped) return;
    t->wait = kind;
    t->until = until;
    t->frame = Time::frameCount;
    t->predicate = std::move(pred);
    Enqueue(t);
}

void WaitForSeconds::await_suspend(std::coroutine_handle<detail::RoutinePromise> h) const {
    detail::SetWait(h, WaitKind::GameSeconds, Time::time + seconds, nullptr);
}
void WaitForSecondsRealtime::await_suspend(std::coroutine_handle<detail::RoutinePromise> h) const {
    detail::SetWait(h, WaitKind::RealSeconds, Time::unscaledTime + seconds, nullptr);
}

bool RoutineHandle::IsRunning() const {
    return task_ && !task_->done && !task_->stopped;
}
void RoutineHandle::await_suspend(std::coroutine_handle<detail::RoutinePromise> h) const {
    auto t = task_;
    detail::SetWait(h, WaitKind::Until, 0, [t] { return !t || t->done || t->stopped; });
}

RoutineHandle Routines::Start(Component* owner, Routine routine) {
    auto h = routine.Release();
    if (!h) return {};
    if (owner &&
        (owner->IsDestroyed() || !owner->gameObject() || !owner->gameObject()->activeInHierarchy())) {
        Log::Warning("Routine not started: its object '" +
                     (owner->gameObject() ? owner->name() : std::string()) + "' is inactive or destroyed");
        h.destroy();
        return {};
    }
    auto task = std::make_shared<detail::Task>();
    task->id = S().nextId++;
    task->owner = owner;
    if (owner) {
        task->object = owner->gameObject();
        task->ownerLive = owner->liveness();
        ++owner->gameObject()->routineCountRef();
    }
    h.promise().task = task.get();
    task->stack.push_back(h);
    S().live.push_back(task);
    Resume(task);  // runs up to the first wait inside this call
    return RoutineHandle(task);
}

void Routines::Stop(const RoutineHandle& handle) {
    auto& t = handle.task();
    if (!t || t->stopped || t->done) return;
    t->stopped = true;
    if (!t->running) Finish(t.get());
}

void Routines::StopAll(Component* owner) {
    if (!owner) return;
    for (auto& t : std::vector<std::shared_ptr<detail::Task>>(S().live)) {
        if (t->owner != owner || t->stopped || t->done) continue;
        t->stopped = true;
        if (!t->running) Finish(t.get());
    }
}

void Routines::StopAllOnObject(const void* gameObject) {
    for (auto& t : std::vector<std::shared_ptr<detail::Task>>(S().live)) {
        if (t->object != gameObject || t->stopped || t->done) continue;
        t->stopped = true;
        if (!t->running) Finish(t.get());
    }
}

static bool Ready(const detail::Task& t) {
    switch (t.wait) {
        case WaitKind::NextFrame:
            return Time::frameCount > t.frame;
        case WaitKind::GameSeconds:
            return t.frame < Time::frameCount && Time::time + 1e-6 >= t.until;
        case WaitKind::RealSeconds:
            return t.frame < Time::frameCount && Time::unscaledTime + 1e-6 >= t.until;
        case WaitKind::Until:
            return t.frame < Time::frameCount && t.predicate && t.predicate();
        default:
            return false;
    }
}

void Routines::ResumeWaiting() {
    auto& s = S();
    std::vector<std::shared_ptr<detail::Task>> current;
    current.swap(s.waiting);
    std::vector<std::shared_ptr<detail::Task>> keep;
    keep.reserve(current.size());
    for (auto& t : current) {
        if (t->stopped || t->done) continue;
        if (t->wait == WaitKind::EndOfFrame) continue;
        if (Ready(*t))
            Resume(t);
        else
            keep.push_back(t);
    }
    // Routines that waited again during this step come after those still waiting.
    keep.insert(keep.end(), s.waiting.begin(), s.waiting.end());
    s.waiting.swap(keep);
    if (s.dirtyLive) {
        s.dirtyLive = false;
        auto& l = s.live;
        l.erase(std::remove_if(l.begin(), l.end(), [](auto& t) { return t->stopped || t->done; }), l.end());
    }
}

void Routines::ResumeEndOfFrame() {
    std::vector<std::shared_ptr<detail::Task>> current;
    current.swap(S().endOfFrame);
    for (auto& t : current)
        if (!t->stopped && !t->done && t->wait == WaitKind::EndOfFrame) Resume(t);
}

int Routines::RunningCount() {
    int n = 0;
    for (auto& t : S().live)
        if (!t->stopped && !t->done) ++n;
    return n;
}

void Routines::Clear() {
    auto& s = S();
    auto live = s.live;
    for (auto& t : live) {
        t->stopped = true;
        t->running = false;
        t->owner = nullptr;
        t->DestroyFrames();
    }
    s.waiting.clear();
    s.endOfFrame.clear();
    s.live.clear();
}

}  // namespace engine
