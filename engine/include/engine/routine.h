#pragma once
// Timed routines as C++20 coroutines. A routine runs synchronously up to its first wait inside the
// start call, then is resumed by the frame loop (next frame, seconds, predicates) or at the end of
// the frame. It belongs to the object of the component that started it.
//
//   Routine Blink() {
//       co_await WaitForSeconds(1.0f);
//       co_await WaitUntil([&] { return ready; });
//       co_await Other();           // nested: runs inside this routine and is stopped with it
//   }
//   StartCoroutine(Blink());
#include <coroutine>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/ref.h"

namespace engine {

class Component;
class GameObject;

namespace detail {
struct Task;
struct RoutinePromise;
}  // namespace detail

class Routine {
  public:
    using promise_type = detail::RoutinePromise;
    explicit Routine(std::coroutine_handle<promise_type> h) : handle_(h) {}
    Routine(Routine&& o) noexcept : handle_(o.handle_) { o.handle_ = {}; }
    Routine& operator=(Routine&& o) noexcept;
    Routine(const Routine&) = delete;
    ~Routine();

    // Nested wait: the child runs inside the awaiting routine's task.
    bool await_ready() const noexcept { return !handle_ || handle_.done(); }
    std::coroutine_handle<> await_suspend(std::coroutine_handle<promise_type> parent);
    void await_resume() const noexcept {}

    std::coroutine_handle<promise_type> Release() {
        auto h = handle_;
        handle_ = {};
        return h;
    }

  private:
    std::coroutine_handle<promise_type> handle_;
};

// A started routine. Empty handles stop nothing. Awaiting a handle waits until that routine ends.
class RoutineHandle {
  public:
    RoutineHandle() = default;
    explicit RoutineHandle(std::shared_ptr<detail::Task> t) : task_(std::move(t)) {}
    bool IsRunning() const;
    explicit operator bool() const { return task_ != nullptr; }
    const std::shared_ptr<detail::Task>& task() const { return task_; }
    bool operator==(const RoutineHandle& o) const { return task_ == o.task_; }

    bool await_ready() const noexcept { return !IsRunning(); }
    void await_suspend(std::coroutine_handle<detail::RoutinePromise> h) const;
    void await_resume() const noexcept {}

  private:
    std::shared_ptr<detail::Task> task_;
};

enum class WaitKind { None, NextFrame, EndOfFrame, GameSeconds, RealSeconds, Until };

namespace detail {

struct Task : std::enable_shared_from_this<Task> {
    uint64_t id = 0;
    Component* owner = nullptr;    // the component that started it (may be none)
    GameObject* object = nullptr;  // the owner's scene object, while listed in its routines
    std::vector<std::coroutine_handle<RoutinePromise>> stack;  // outermost first
    WaitKind wait = WaitKind::None;
    double until = 0;
    long frame = 0;
    uint64_t waitOrder = 0;  // when it began its current wait, against every other routine
    size_t liveIndex = 0;    // its place in the scheduler's list of live routines
    std::function<bool()> predicate;
    bool running = false;  // currently executing (resume in progress)
    bool stopped = false;
    bool done = false;
    bool live = false;  // in the scheduler's list of live routines
    void DestroyFrames();
    ~Task() { DestroyFrames(); }
};

struct RoutinePromise {
    Task* task = nullptr;
    // Coroutine frames come from the engine's pools, like the objects they run on.
    static void* operator new(std::size_t size) { return PoolAllocate(size); }
    static void operator delete(void* p, std::size_t size) noexcept { PoolFree(p, size); }
    Routine get_return_object() {
        return Routine{std::coroutine_handle<RoutinePromise>::from_promise(*this)};
    }
    std::suspend_always initial_suspend() noexcept { return {}; }
    struct FinalAwaiter {
        bool await_ready() noexcept { return false; }
        std::coroutine_handle<> await_suspend(std::coroutine_handle<RoutinePromise> h) noexcept;
        void await_resume() noexcept {}
    };
    FinalAwaiter final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception();
};

void SetWait(std::coroutine_handle<RoutinePromise> h, WaitKind kind, double until,
             std::function<bool()> pred);

}  // namespace detail

struct WaitForNextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<detail::RoutinePromise> h) const {
        detail::SetWait(h, WaitKind::NextFrame, 0, nullptr);
    }
    void await_resume() const noexcept {}
};
inline WaitForNextFrame NextFrame() {
    return {};
}

struct WaitForEndOfFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<detail::RoutinePromise> h) const {
        detail::SetWait(h, WaitKind::EndOfFrame, 0, nullptr);
    }
    void await_resume() const noexcept {}
};

// Seconds of game time (halted at time scale 0).
struct WaitForSeconds {
    float seconds;
    explicit WaitForSeconds(float s) : seconds(s) {}
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<detail::RoutinePromise> h) const;
    void await_resume() const noexcept {}
};

// Seconds of real time (unaffected by the time scale).
struct WaitForSecondsRealtime {
    float seconds;
    explicit WaitForSecondsRealtime(float s) : seconds(s) {}
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<detail::RoutinePromise> h) const;
    void await_resume() const noexcept {}
};

// Checked once per frame, with the other resumed routines; does not finish early when already true.
struct WaitUntil {
    std::function<bool()> predicate;
    explicit WaitUntil(std::function<bool()> p) : predicate(std::move(p)) {}
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<detail::RoutinePromise> h) {
        detail::SetWait(h, WaitKind::Until, 0, std::move(predicate));
    }
    void await_resume() const noexcept {}
};

struct WaitWhile {
    std::function<bool()> predicate;
    explicit WaitWhile(std::function<bool()> p) : predicate(std::move(p)) {}
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<detail::RoutinePromise> h) {
        auto p = std::move(predicate);
        detail::SetWait(h, WaitKind::Until, 0, [p] { return !p(); });
    }
    void await_resume() const noexcept {}
};

// Routine bookkeeping used by the frame loop and tests.
class Routines {
  public:
    static RoutineHandle Start(Component* owner, Routine routine);
    static void Stop(const RoutineHandle& handle);
    static void StopAll(Component* owner);
    static void StopAllOnObject(GameObject* gameObject);
    static void ResumeWaiting();     // frame step 5
    static void ResumeEndOfFrame();  // frame step 8
    static int RunningCount();
    static void Clear();
};

}  // namespace engine
