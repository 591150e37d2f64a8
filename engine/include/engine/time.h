#pragma once
// Game time (scaled), real time (unscaled) and frame counting. The frame loop is the only writer.

namespace engine {

class Time {
  public:
    static float deltaTime;          // scaled seconds of this frame
    static float unscaledDeltaTime;  // real seconds of this frame
    static double time;              // scaled seconds since start
    static double unscaledTime;      // real seconds since start
    static float timeScale;          // 0 halts game time, game-time waits and tweens
    static long frameCount;          // the first frame is 1
    static float fixedDeltaTime;     // 0.02 s
    static int targetFrameRate;      // -1: as fast as possible
    static bool inFixedStep;
    static void Reset();
};

}  // namespace engine
