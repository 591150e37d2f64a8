#pragma once
// The one seedable random stream of the process. Deterministic for a given seed on every platform.
#include <cstdint>
#include <string>

#include "engine/math.h"

namespace engine {

class Random {
  public:
    static void InitState(uint64_t seed);
    static uint64_t Seed();
    // Back to the stream a process starts with before it is seeded; the world's reset calls it, so a
    // reset world draws what a fresh process draws.
    static void Reset();
    // [min, max); returns min when max <= min.
    static int Range(int min, int max);
    // [min, max], both ends included.
    static float Range(float min, float max);
    static float value();  // [0, 1]
    static Vector2 insideUnitCircle();
    static Vector3 insideUnitSphere();
    static std::string NewGuid();  // "xxxxxxxx-xxxx-4xxx-yxxx-xxxxxxxxxxxx"
};

}  // namespace engine
