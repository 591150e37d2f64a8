#pragma once
// The frame loop. One frame runs, in order:
//  1 input, 2 first-frame calls, 3 fixed steps (fixed calls, physics, contacts), 4 per-frame calls,
//  5 routines, 6 tweens/animators/particles/audio, 7 after-frame calls, 8 end-of-frame routines,
//  9 deferred destructions.
#include <functional>
#include <string>

namespace engine {

// Facilities hook into the loop at their step without the loop knowing them.
enum class Phase { Input, Physics, Advance };

class Loop {
  public:
    // One frame of `realDelta` seconds; game time advances by realDelta * timeScale.
    static void Frame(float realDelta);
    // One frame with game and real time advanced apart (game delta taken as given, unscaled).
    static void FrameApart(float gameDelta, float realDelta);
    // Steps `count` frames of `delta` seconds.
    static void Frames(int count, float delta = 1.0f / 60.0f);
    // Steps frames of `delta` until game time has advanced by `seconds`.
    static void RunFor(float seconds, float delta = 1.0f / 60.0f);

    static void AddSystem(Phase phase, int order, std::function<void()> step,
                          std::function<void()> reset = nullptr);
    // Process-wide state outside the world (static fields of game classes) cleared by ResetWorld.
    static void AddReset(std::function<void()> reset);
    // Destroys every object (with their calls), stops all routines, resets time, every system and the
    // random stream (to the one a process starts with).
    static void ResetWorld();
};

class Application {
  public:
    static void Quit();  // the game asks to quit; the program exits after the quit calls
    static bool quitRequested();
    static void ClearQuitRequest();
    // Delivered to every active, enabled component, then to the listeners.
    static void SendPause(bool paused);
    static void SendQuit();
    static void AddPauseListener(std::function<void(bool)> listener);
    static void AddQuitListener(std::function<void()> listener);
    static bool isPlaying() { return true; }
};

}  // namespace engine
