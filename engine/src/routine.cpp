#include "engine/routine.h"

#include <algorithm>
#include <exception>

#include "engine/log.h"
#include "engine/object.h"
#include "engine/time.h"

namespace engine {

namespace {
using TaskPtr = std::shared_ptr<detail::Task>;

// A timed wait, due at `until` on its time stream.
struct Timer {
    double until;
    uint64_t order;
    TaskPtr task;
};
// Earliest first, then the one that began waiting first: the top of a heap ordered by this.
struct Later {
    bool operator()(const Timer& a, const Timer& b) const {
        return a.until != b.until ? a.until > b.until : a.order > b.order;
    }
};

struct Scheduler {
    uint64_t nextId = 1;
    uint64_t nextWaitOrder = 1;
    // Waits checked every frame (next frame, predicates), in the order they began waiting.
    std::vector<TaskPtr> polled;
    // Waits on seconds of game and of real time: heaps, so that a frame looks only at those due.
    std::vector<Timer> gameTimers, realTimers;
    size_t staleTimers = 0;  // entries of routines stopped while they waited
    std::vector<TaskPtr> endOfFrame;
    std::vector<TaskPtr> live;  // every task not yet finished, each knowing its place
    // Scratch lists of the routine step, kept between frames.
    std::vector<Timer> due, notYet;
    std::vector<TaskPtr> current, keep;
};
Scheduler& S() {
    static Scheduler s;
    return s;
}

bool IsTimed(WaitKind k) {
    return k == WaitKind::GameSeconds || k == WaitKind::RealSeconds;
}

// Takes a task off its object's list of routines (the object is alive while the task is listed:
// destroying an object stops its routines first).
void Detach(detail::Task* t) {
    if (GameObject* go = t->object) {
        auto& list = go->routineList();
        list.erase(std::find(list.begin(), list.end(), t));
        t->object = nullptr;
    }
}

void MarkStopped(detail::Task* t) {
    t->stopped = true;
    if (IsTimed(t->wait)) ++S().staleTimers;
    Detach(t);
}

void DropLive(detail::Task* t) {
    if (!t->live) return;
    auto& l = S().live;
    t->live = false;
    size_t i = t->liveIndex;
    TaskPtr keepAlive = std::move(l[i]);  // freed once this call is done with it
    if (i + 1 != l.size()) {
        l[i] = std::move(l.back());
        l[i]->liveIndex = i;
    }
    l.pop_back();
}

void Finish(detail::Task* t) {
    Detach(t);
    t->owner = nullptr;
    t->DestroyFrames();
    DropLive(t);
}

// Resumes the innermost routine of a task; cleans up once it ends or was stopped meanwhile.
void Resume(const TaskPtr& t) {
    if (t->stopped || t->done || t->stack.empty()) return;
    t->wait = WaitKind::None;
    t->predicate = nullptr;
    t->running = true;
    t->stack.back().resume();
    t->running = false;
    if (t->stopped || t->done) Finish(t.get());
}

void PushTimer(std::vector<Timer>& heap, detail::Task* t, TaskPtr sp) {
    heap.push_back({t->until, t->waitOrder, std::move(sp)});
    std::push_heap(heap.begin(), heap.end(), Later{});
}

void Enqueue(detail::Task* t) {
    auto sp = t->weak_from_this().lock();
    if (!sp) return;
    auto& s = S();
    t->waitOrder = s.nextWaitOrder++;
    switch (t->wait) {
        case WaitKind::EndOfFrame:
            s.endOfFrame.push_back(std::move(sp));
            break;
        case WaitKind::GameSeconds:
            PushTimer(s.gameTimers, t, std::move(sp));
            break;
        case WaitKind::RealSeconds:
            PushTimer(s.realTimers, t, std::move(sp));
            break;
        default:
            s.polled.push_back(std::move(sp));
    }
}

bool Current(const Timer& e) {
    const detail::Task& t = *e.task;
    return !t.stopped && !t.done && t.waitOrder == e.order && IsTimed(t.wait);
}

// Moves the timers due at `now` into `due`; those that began waiting in this very frame stay for
// the next one, and entries of stopped routines are dropped.
void TakeDue(std::vector<Timer>& heap, double now, std::vector<Timer>& due) {
    auto& s = S();
    s.notYet.clear();
    while (!heap.empty() && heap.front().until <= now + 1e-6) {
        std::pop_heap(heap.begin(), heap.end(), Later{});
        Timer e = std::move(heap.back());
        heap.pop_back();
        if (!Current(e)) {
            if (s.staleTimers > 0) --s.staleTimers;
            continue;
        }
        (e.task->frame < Time::frameCount ? due : s.notYet).push_back(std::move(e));
    }
    for (auto& e : s.notYet) {
        heap.push_back(std::move(e));
        std::push_heap(heap.begin(), heap.end(), Later{});
    }
    s.notYet.clear();
}

// Entries of stopped routines are dropped when due; many routines stopped long before their time
// would keep them, so the heaps are rebuilt once they are mostly such entries.
void CompactTimers() {
    auto& s = S();
    if (s.staleTimers < 1024 || s.staleTimers * 2 < s.gameTimers.size() + s.realTimers.size()) return;
    for (auto* heap : {&s.gameTimers, &s.realTimers}) {
        std::erase_if(*heap, [](const Timer& e) { return !Current(e); });
        std::make_heap(heap->begin(), heap->end(), Later{});
    }
    s.staleTimers = 0;
}
}  // namespace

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
    auto& s = S();
    task->id = s.nextId++;
    task->owner = owner;
    if (owner) {
        task->object = owner->gameObject();
        task->object->routineList().push_back(task.get());
    }
    h.promise().task = task.get();
    task->stack.push_back(h);
    task->live = true;
    task->liveIndex = s.live.size();
    s.live.push_back(task);
    Resume(task);  // runs up to the first wait inside this call
    return RoutineHandle(task);
}

void Routines::Stop(const RoutineHandle& handle) {
    auto& t = handle.task();
    if (!t || t->stopped || t->done) return;
    MarkStopped(t.get());
    if (!t->running) Finish(t.get());
}

// Stops the object's routines that match, in the order they started.
template <class Match>
static void StopListed(GameObject* go, Match match) {
    std::vector<detail::Task*> listed = go->routineList();
    std::vector<TaskPtr> held;  // kept whole until every one is stopped
    for (detail::Task* t : listed)
        if (match(*t)) held.push_back(t->shared_from_this());
    for (auto& t : held) {
        if (t->stopped || t->done) continue;
        MarkStopped(t.get());
        if (!t->running) Finish(t.get());
    }
}

void Routines::StopAll(Component* owner) {
    if (!owner || !owner->gameObject()) return;
    StopListed(owner->gameObject(), [owner](const detail::Task& t) { return t.owner == owner; });
}

void Routines::StopAllOnObject(GameObject* gameObject) {
    if (!gameObject) return;
    StopListed(gameObject, [](const detail::Task&) { return true; });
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
    // The timed waits due now, merged with the polled ones by the order they began waiting.
    s.due.clear();
    TakeDue(s.gameTimers, Time::time, s.due);
    TakeDue(s.realTimers, Time::unscaledTime, s.due);
    std::sort(s.due.begin(), s.due.end(), [](const Timer& a, const Timer& b) { return a.order < b.order; });
    s.current.clear();
    s.current.swap(s.polled);
    s.keep.clear();
    size_t next = 0;
    auto resumeDueBefore = [&s, &next](uint64_t order) {
        for (; next < s.due.size() && s.due[next].order < order; ++next)
            if (Current(s.due[next])) Resume(s.due[next].task);
    };
    for (auto& t : s.current) {
        resumeDueBefore(t->waitOrder);
        if (t->stopped || t->done || t->wait == WaitKind::EndOfFrame) continue;
        if (Ready(*t))
            Resume(t);
        else
            s.keep.push_back(std::move(t));
    }
    resumeDueBefore(UINT64_MAX);
    s.due.clear();
    s.current.clear();
    // Routines that waited again during this step come after those still waiting.
    s.keep.insert(s.keep.end(), std::make_move_iterator(s.polled.begin()),
                  std::make_move_iterator(s.polled.end()));
    s.polled.swap(s.keep);
    s.keep.clear();
    CompactTimers();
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
        t->object = nullptr;  // the objects are gone already
        t->live = false;
        t->DestroyFrames();
    }
    s.polled.clear();
    s.gameTimers.clear();
    s.realTimers.clear();
    s.staleTimers = 0;
    s.endOfFrame.clear();
    s.live.clear();
}

}  // namespace engine
