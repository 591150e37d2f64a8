/*
 * Maps a tween's progress to eased progress; each curve runs from 0 at t = 0 to 1 at t = 1, and t
 * isn't clamped here.
 */
#include <cmath>

#include "engine/ease.h"
#include "engine/math.h"

namespace engine {

float EvaluateEase(Ease ease, float t) {
    constexpr float s = 1.70158f;  // the usual overshoot of the back eases (about 10%)
    switch (ease) {
        case Ease::Linear:
            return t;
        case Ease::InQuad:
            return t * t;
        case Ease::OutQuad:
            return t * (2 - t);
        case Ease::InOutQuad:
            // The halves meet at 0.5: t = 0.25 gives 0.125 and t = 0.75 gives 0.875.
            return t < 0.5f ? 2 * t * t : -1 + (4 - 2 * t) * t;
        case Ease::InCubic:
            return t * t * t;
        case Ease::OutCubic: {
            float u = t - 1;
            return u * u * u + 1;
        }
        case Ease::InQuart:
            return t * t * t * t;
        case Ease::OutQuart: {
            float u = t - 1;
            return 1 - u * u * u * u;
        }
        case Ease::InOutSine:
            return -(std::cos(Mathf::PI * t) - 1) / 2;
        case Ease::InBack:
            // Dips below 0 before rising: t = 0.5 gives about -0.088, which OutBack mirrors with
            // 1.088.
            return t * t * ((s + 1) * t - s);
        case Ease::OutBack: {
            float u = t - 1;
            return u * u * ((s + 1) * u + s) + 1;
        }
    }
    return t;
}

}  // namespace engine
