/*
 * Holds the clock values that other engine code, such as the tweens, reads and shares; Reset puts
 * each one back to its value at program start.
 */
#include "engine/time.h"

namespace engine {

float Time::deltaTime = 0.0f;
float Time::unscaledDeltaTime = 0.0f;
double Time::time = 0.0;
double Time::unscaledTime = 0.0;
float Time::timeScale = 1.0f;
long Time::frameCount = 0;
float Time::fixedDeltaTime = 0.02f;
int Time::targetFrameRate = -1;
bool Time::inFixedStep = false;

void Time::Reset() {
    deltaTime = unscaledDeltaTime = 0.0f;
    time = unscaledTime = 0.0;
    timeScale = 1.0f;
    frameCount = 0;
    fixedDeltaTime = 0.02f;
    targetFrameRate = -1;
    inFixedStep = false;
}

}  // namespace engine
