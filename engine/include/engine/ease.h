#pragma once
// Eases: how a tween's progress maps to its value's progress (OutQuad unless a tween sets another).
namespace engine {

enum class Ease {
    Linear,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InQuart,
    OutQuart,
    InOutSine,
    InBack,
    OutBack
};

// The eased value of t in [0, 1]; 0 and 1 map to themselves.
float EvaluateEase(Ease ease, float t);

}  // namespace engine
