// Delayed calls: ids, cancelling, owners that go away, frames, real time, failures.
#include <gtest/gtest.h>

#include <stdexcept>

#include "EngineFixture.h"
#include "Tools/DelayUtils.h"

using engine::GameObject;
using engine::LogCapture;
using engine::LogLevel;

// Exercises the delayed-call scheduler by queuing lambdas that bump local counters, advancing
// frames with Step and checking the counters, the number of pending tasks and the captured log.
// Tasks wait on game time, real time or a frame count, and may be tied to an owner whose
// destruction drops them. The scheduler is static state shared by all callers, so the exact ids
// expected here hold only if its counter starts afresh for each test. Locals captured by reference
// must outlive the steps that may run the action.
class DelayUtilsTest : public EngineTest {};

TEST_F(DelayUtilsTest, IdsRiseFromOneAndAMissingActionSchedulesNothing) {
    LogCapture log;
    EXPECT_EQ(DelayUtils::DelayStatic(2, nullptr), -1);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "[DelayUtils] Action 为空，已忽略"));
    // A refused call returns before the runner object is made; the first accepted call below
    // creates it.
    EXPECT_EQ(GameObject::Find("[DelayUtils Runner]"), nullptr);
    EXPECT_EQ(DelayUtils::GetActiveTaskCount(), 0);

    int runs = 0;
    EXPECT_EQ(DelayUtils::DelayStatic(0.1f, [&] { ++runs; }), 1);
    EXPECT_EQ(DelayUtils::DelayStatic(0.1f, [&] { ++runs; }), 2);
    ASSERT_NE(GameObject::Find("[DelayUtils Runner]"), nullptr);
    Step(10);
    EXPECT_EQ(runs, 2);
    EXPECT_EQ(DelayUtils::GetActiveTaskCount(), 0);
    // Ids are not reused: tasks 1 and 2 have finished, yet the next one is 3.
    EXPECT_EQ(DelayUtils::DelayStatic(0.1f, [&] { ++runs; }), 3);
}

TEST_F(DelayUtilsTest, RunsAfterItsGameTimeNotBefore) {
    int runs = 0;
    DelayUtils::DelayStatic(1.0f, [&] { ++runs; });
    Step(55);
    EXPECT_EQ(runs, 0);
    Step(10);
    EXPECT_EQ(runs, 1);
    Step(120);
    EXPECT_EQ(runs, 1);
}

TEST_F(DelayUtilsTest, CancelledTaskNeverRunsAndStaysCountedUntilTheSweep) {
    int runs = 0;
    int id = DelayUtils::DelayStatic(5.0f, [&] { ++runs; });
    DelayUtils::Cancel(id);
    // Ids that match no task are ignored, so the count below still shows just the one cancelled
    // task.
    DelayUtils::Cancel(-1);
    DelayUtils::Cancel(999);
    EXPECT_EQ(DelayUtils::GetActiveTaskCount(), 1);
    Step(58);  // frame 58
    EXPECT_EQ(DelayUtils::GetActiveTaskCount(), 1);
    Step(2);  // frame 60: the sweep
    EXPECT_EQ(DelayUtils::GetActiveTaskCount(), 0);
    Step(400);
    EXPECT_EQ(runs, 0);
}

TEST_F(DelayUtilsTest, CancelOfATaskThatRanDoesNothing) {
    int runs = 0;
    int id = DelayUtils::DelayFramesStatic(1, [&] { ++runs; });
    Step();
    EXPECT_EQ(runs, 1);
    DelayUtils::Cancel(id);
    // A task that ran leaves the table at once, unlike a cancelled one, which waits for the sweep.
    EXPECT_EQ(DelayUtils::GetActiveTaskCount(), 0);
}

TEST_F(DelayUtilsTest, TaskOfADestroyedOwnerNeverRunsAndLogsNothing) {
    GameObject* go = GameObject::Create("owner");
    int runs = 0, kept = 0;
    DelayUtils::Delay(
        5.0f, [&] { ++runs; }, go);
    DelayUtils::Delay(
        5.0f, [&] { ++kept; }, GameObject::Create("stays"));
    // Capturing starts before the owner goes, so a warning about the dropped task would be caught.
    // The second task, whose owner stays, shows that the wait really ran out.
    LogCapture log;
    Step(60);
    engine::Destroy(go);
    Step(300);
    EXPECT_EQ(runs, 0);
    EXPECT_EQ(kept, 1);
    EXPECT_TRUE(log.entries().empty());
}

TEST_F(DelayUtilsTest, FrameCounts) {
    struct Case {
        int frames;
        int runsInCall, runsAfterOne, runsAfterTwo;
    };
    // Zero and negative counts run inside the scheduling call itself; 1 runs in the next step, and
    // 2 in the one after.
    const Case cases[] = {{0, 1, 1, 1}, {-3, 1, 1, 1}, {1, 0, 1, 1}, {2, 0, 0, 1}};
    for (const auto& c : cases) {
        int runs = 0;
        DelayUtils::DelayFramesStatic(c.frames, [&] { ++runs; });
        EXPECT_EQ(runs, c.runsInCall) << c.frames;
        Step();
        EXPECT_EQ(runs, c.runsAfterOne) << c.frames;
        Step();
        EXPECT_EQ(runs, c.runsAfterTwo) << c.frames;
    }
}

TEST_F(DelayUtilsTest, RealTimeTasksRunWhileGameTimeIsHalted) {
    int game = 0, real = 0;
    engine::Time::timeScale = 0;
    DelayUtils::DelayStatic(0.5f, [&] { ++game; });
    DelayUtils::DelayRealtimeStatic(0.5f, [&] { ++real; });
    Step(120);
    EXPECT_EQ(game, 0);
    EXPECT_EQ(real, 1);
    engine::Time::timeScale = 1;
    // None of the halted frames counted towards the game-time wait, so it still needs its full
    // half second here.
    Step(40);
    EXPECT_EQ(game, 1);
}

// A component that schedules a call on itself, as game components do.
struct Counter : engine::Component {
    int* runs = nullptr;
    int n = 0;
    // Both actions write through this, so passing the component as owner is what keeps them from
    // running once it is freed. The runs pointer must be set before either fires.
    void Schedule() {
        DelayUtils::Delay(
            1.0f, [this] { *runs = ++n; }, this);
        DelayUtils::DelayFrames(
            30, [this] { *runs = ++n; }, this);
    }
};

TEST_F(DelayUtilsTest, ACallCapturingADestroyedComponentIsDroppedAndAnOwnerlessCallIsRefused) {
    LogCapture log;
    int runs = 0;
    GameObject* go = GameObject::Create("counter");
    auto* counter = go->AddComponent<Counter>();
    counter->runs = &runs;
    counter->Schedule();
    engine::DestroyImmediate(go);  // freed now: running the action would touch freed memory
    Step(120);
    EXPECT_EQ(runs, 0);
    EXPECT_EQ(DelayUtils::Delay(
                  1.0f, [] {}, nullptr),
              -1);
    EXPECT_EQ(DelayUtils::NextFrame([] {}, nullptr), -1);
    // One warning for each null owner; the two tasks dropped with their component added none.
    EXPECT_EQ(log.Count(LogLevel::Warning), 2);
}

TEST_F(DelayUtilsTest, FailuresAreSwallowedOrLoggedAndTheTaskLeavesTheTable) {
    LogCapture log;
    std::function<void()> empty;
    int after = 0;
    // The lambda itself is a valid action, so it is accepted; calling the empty function inside it
    // throws std::bad_function_call only when the task runs.
    DelayUtils::DelayFramesStatic(1, [&] { empty(); });
    DelayUtils::DelayFramesStatic(1, [] { throw MissingObjectError("gone"); });
    int failing = DelayUtils::DelayFramesStatic(1, [] { throw std::runtime_error("坏了"); });
    // Scheduled after the three that throw, to show that a failure does not stop later tasks in
    // the same frame.
    DelayUtils::DelayFramesStatic(1, [&] { ++after; });
    Step();
    EXPECT_EQ(after, 1);
    // Only the runtime_error is logged; the empty call and the MissingObjectError are swallowed.
    EXPECT_EQ(log.Count(LogLevel::Error), 1);
    EXPECT_TRUE(log.Contains(LogLevel::Error,
                             "[DelayUtils] 执行任务 " + std::to_string(failing) + " 时发生错误: 坏了\n"));
    EXPECT_EQ(DelayUtils::GetActiveTaskCount(), 0);
}

TEST_F(DelayUtilsTest, CancelAllStopsEverythingAtOnce) {
    int runs = 0;
    DelayUtils::DelayStatic(1, [&] { ++runs; });
    DelayUtils::DelayRealtimeStatic(1, [&] { ++runs; });
    DelayUtils::DelayFramesStatic(5, [&] { ++runs; });
    DelayUtils::CancelAll();
    // Checked without a step: CancelAll empties the table itself rather than leaving entries for
    // the sweep.
    EXPECT_EQ(DelayUtils::GetActiveTaskCount(), 0);
    Step(200);
    EXPECT_EQ(runs, 0);
}

TEST_F(DelayUtilsTest, TasksSurviveASceneLoadUnlessTheirOwnerWentWithIt) {
    engine::SceneManager::RegisterScene("DelayA", [] { GameObject::Create("sceneThing"); });
    engine::SceneManager::RegisterScene("DelayB", [] {});
    engine::SceneManager::LoadScene("DelayA");
    int free = 0, owned = 0;
    DelayUtils::DelayStatic(1, [&] { ++free; });
    DelayUtils::Delay(
        1, [&] { ++owned; }, GameObject::Find("sceneThing"));
    // Loading the second scene destroys sceneThing, and its task with it, while the ownerless task
    // keeps its wait.
    engine::SceneManager::LoadScene("DelayB");
    Step(80);
    EXPECT_EQ(free, 1);
    EXPECT_EQ(owned, 0);
}

TEST_F(DelayUtilsTest, AnActionMayScheduleOthers) {
    int second = 0;
    int nextId = 0;
    // Adds a task while the runner is executing one. The outer call took id 1, so the inner one
    // gets 2.
    DelayUtils::DelayFramesStatic(1, [&] { nextId = DelayUtils::DelayFramesStatic(1, [&] { ++second; }); });
    Step();
    EXPECT_EQ(nextId, 2);
    Step();
    EXPECT_EQ(second, 1);
}
