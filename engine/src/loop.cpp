/*
 * Drives the engine one frame at a time and holds the list of systems that other modules hook into
 * it. A frame advances the clocks, then runs input, loads, starts, fixed steps, update, routines,
 * the Advance phase, late update and deferred destroys in that fixed order. ResetWorld clears the
 * running state but keeps systems and application listeners registered.
 */
#include "engine/loop.h"

#include <algorithm>
#include <vector>

#include "engine/random.h"
#include "engine/routine.h"
#include "engine/scene.h"
#include "engine/time.h"
#include "facilities.h"
#include "world.h"

namespace engine {

namespace {
struct System {
    Phase phase;
    int order;
    // May be empty: AddReset registers an entry with only a reset.
    std::function<void()> step;
    std::function<void()> reset;
};
std::vector<System>& Systems() {
    static std::vector<System> s;
    return s;
}
void RunPhase(Phase p) {
    for (auto& s : Systems())
        if (s.phase == p && s.step) s.step();
}
struct AppState {
    bool quit = false;
    std::vector<std::function<void(bool)>> pause;
    std::vector<std::function<void()>> quitListeners;
};
AppState& App() {
    static AppState a;
    return a;
}
double fixedAccumulator = 0.0;
}  // namespace

void Loop::AddSystem(Phase phase, int order, std::function<void()> step, std::function<void()> reset) {
    auto& s = Systems();
    s.push_back({phase, order, std::move(step), std::move(reset)});
    // Stable, so systems of equal order run as registered. The order spans all phases and also
    // sets the sequence of resets. Do not add systems from within a step, as RunPhase is looping
    // over this vector.
    std::stable_sort(s.begin(), s.end(), [](const System& a, const System& b) { return a.order < b.order; });
}

void Loop::AddReset(std::function<void()> reset) {
    AddSystem(Phase::Advance, 0, nullptr, std::move(reset));
}

void Loop::FrameApart(float gameDelta, float realDelta) {
    detail::EnsureFacilities();
    World& w = World::Get();
    ++Time::frameCount;
    Time::deltaTime = gameDelta;
    Time::unscaledDeltaTime = realDelta;
    Time::time += gameDelta;
    Time::unscaledTime += realDelta;

    RunPhase(Phase::Input);  // 1
    SceneManager::ProcessAsyncLoads();
    Resources::ProcessAsyncLoads();
    w.RunStarts();                  // 2
    fixedAccumulator += gameDelta;  // 3
    float frameDelta = Time::deltaTime;
    // With a fixed step of 0.02, a delta of 0.05 runs two steps and carries 0.01 into the next
    // frame. The tolerance keeps a rounding shortfall from delaying a step.
    while (fixedAccumulator + 1e-9 >= Time::fixedDeltaTime) {
        fixedAccumulator -= Time::fixedDeltaTime;
        Time::inFixedStep = true;
        // Code in a fixed step reads the fixed length as deltaTime; the frame's own value is put
        // back after the loop.
        Time::deltaTime = Time::fixedDeltaTime;
        w.RunFixedUpdate();
        RunPhase(Phase::Physics);
        Time::inFixedStep = false;
    }
    Time::deltaTime = frameDelta;
    w.RunUpdate();                 // 4
    Routines::ResumeWaiting();     // 5
    RunPhase(Phase::Advance);      // 6
    w.RunLateUpdate();             // 7
    Routines::ResumeEndOfFrame();  // 8
    w.RunDeferredDestroys();       // 9
}

void Loop::Frame(float realDelta) {
    // At a timeScale of 0 frames still run, but with a game delta of 0.
    FrameApart(realDelta * Time::timeScale, realDelta);
}

void Loop::Frames(int count, float delta) {
    for (int i = 0; i < count; ++i) Frame(delta);
}

void Loop::RunFor(float seconds, float delta) {
    // Measured in game time. The slack avoids an extra frame when the summed deltas round just
    // short of the end, and the guard ends the loop if game time stands still.
    double end = Time::time + seconds - 1e-6;
    int guard = 0;
    while (Time::time < end && guard++ < 100000000) Frame(delta);
}

void Loop::ResetWorld() {
    detail::EnsureFacilities();
    World::Get().DestroyEverything();
    Routines::Clear();
    SceneManager::ResetForTests();
    for (auto& s : Systems())
        if (s.reset) s.reset();
    Random::Reset();
    Time::Reset();
    fixedAccumulator = 0.0;
    App().quit = false;
}

void Application::Quit() {
    // Only raises a flag for the host to poll; SendQuit is what notifies components and listeners.
    App().quit = true;
}
bool Application::quitRequested() {
    return App().quit;
}
void Application::ClearQuitRequest() {
    App().quit = false;
}
void Application::SendPause(bool paused) {
    World::Get().ForEachActiveComponent([paused](Component* c) { c->OnApplicationPause(paused); });
    for (auto& l : App().pause) l(paused);
}
void Application::SendQuit() {
    World::Get().ForEachActiveComponent([](Component* c) { c->OnApplicationQuit(); });
    for (auto& l : App().quitListeners) l();
}
void Application::AddPauseListener(std::function<void(bool)> listener) {
    App().pause.push_back(std::move(listener));
}
void Application::AddQuitListener(std::function<void()> listener) {
    App().quitListeners.push_back(std::move(listener));
}

}  // namespace engine
