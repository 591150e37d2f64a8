#include "engine/routine.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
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
bool IsTimed(WaitKind k) {
    return k == WaitKind::GameSeconds || k == WaitKind::RealSeconds;
}

// Still waiting on the wait this entry was made for.
bool Current(const Timer& e) {
    const detail::Task& t = *e.task;
    return !t.stopped && !t.done && t.waitOrder == e.order && IsTimed(t.wait);
}

// A woken routine's task and frame list were read when it was found due; its innermost frame,
// elsewhere in memory, is asked for a little ahead of its turn.
void Prefetch(const std::vector<Timer>& due, size_t next) {
    if (next + 2 < due.size() && !due[next + 2].task->stack.empty())
        __builtin_prefetch(due[next + 2].task->stack.back().address());
}

// The timed waits of one time stream on a hashed wheel: slot k holds the waits due in the k-th
// 1/64 s, modulo the wheel's 8 s, so that a frame looks only at the slots its time went through. A
// longer wait stays in its slot and is looked at once per turn.
class TimerWheel {
  public:
    void Add(Timer t) { slots_[Slot(std::max(TickOf(t.until), from_))].push_back(std::move(t)); }
    // Moves the waits due at `now` into `due`; those that began waiting in this very frame stay
    // for the next one, and entries of stopped routines are dropped.
    void TakeDue(double now, std::vector<Timer>& due) {
        int64_t to = TickOf(now + 1e-6);
        int64_t from = std::max(from_, to - kSlots + 1);  // a long frame: the whole wheel once
        for (int64_t tick = from; tick <= to; ++tick) Sweep(slots_[Slot(tick)], now, due);
        from_ = to;  // the slot of `now` is partly due; it is looked at again next frame
    }
    void Clear() {
        for (auto& slot : slots_) slot.clear();
        from_ = 0;
    }

  private:
    static constexpr int64_t kSlots = 512;
    static constexpr double kSlotsPerSecond = 64.0;
    static int64_t TickOf(double t) {
        double tick = std::floor(t * kSlotsPerSecond);
        if (!(tick < 1e15)) return static_cast<int64_t>(1e15);  // never, or not a number
        return tick < 0 ? 0 : static_cast<int64_t>(tick);
    }
    static size_t Slot(int64_t tick) { return static_cast<size_t>(tick & (kSlots - 1)); }
    static void Sweep(std::vector<Timer>& slot, double now, std::vector<Timer>& due) {
        size_t kept = 0;
        for (size_t i = 0; i < slot.size(); ++i) {
            if (i + 8 < slot.size()) __builtin_prefetch(slot[i + 8].task.get());
            Timer& e = slot[i];
            if (!Current(e)) continue;
            if (e.until <= now + 1e-6 && e.task->frame < Time::frameCount) {
                __builtin_prefetch(e.task->stack.data());  // read when it is resumed
                due.push_back(std::move(e));
                continue;
            }
            if (kept != i) slot[kept] = std::move(e);
            ++kept;
        }
        slot.resize(kept);
    }
    std::array<std::vector<Timer>, kSlots> slots_;
    int64_t from_ = 0;  // the first slot not wholly looked at yet
};

struct Scheduler {
    uint64_t nextId = 1;
    uint64_t nextWaitOrder = 1;
    // Waits checked every frame (next frame, predicates), in the order they began waiting.
    std::vector<TaskPtr> polled;
    // Waits on seconds of game and of real time, on wheels, so that a frame looks only at those due.
    TimerWheel gameTimers, realTimers;
    std::vector<TaskPtr> endOfFrame;
    std::vector<TaskPtr> live;  // every task not yet finished, each knowing its place
    // Scratch lists of the routine step, kept between frames.
    std::vector<Timer> due;
    std::vector<TaskPtr> current, keep;
};
Scheduler& S() {
    static Scheduler s;
    return s;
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
            s.gameTimers.Add({t->until, t->waitOrder, std::move(sp)});
            break;
        case WaitKind::RealSeconds:
            s.realTimers.Add({t->until, t->waitOrder, std::move(sp)});
            break;
        default:
            s.polled.push_back(std::move(sp));
    }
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
    auto task = std::allocate_shared<detail::Task>(detail::PoolAllocator<detail::Task>());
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
    s.gameTimers.TakeDue(Time::time, s.due);
    s.realTimers.TakeDue(Time::unscaledTime, s.due);
    std::sort(s.due.begin(), s.due.end(), [](const Timer& a, const Timer& b) { return a.order < b.order; });
    s.current.clear();
    s.current.swap(s.polled);
    s.keep.clear();
    size_t next = 0;
    auto resumeDueBefore = [&s, &next](uint64_t order) {
        for (; next < s.due.size() && s.due[next].order < order; ++next) {
            Prefetch(s.due, next);
            if (Current(s.due[next])) Resume(s.due[next].task);
        }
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
    s.gameTimers.Clear();
    s.realTimers.Clear();
    s.endOfFrame.clear();
    s.live.clear();
}

}  // namespace engine
