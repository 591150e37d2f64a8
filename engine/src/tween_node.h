#pragma once
// Engine-internal: a tween's node, shared by the tween sources (tweens, sequences).
#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <memory>
#include <vector>

#include "engine/time.h"
#include "engine/tween.h"

namespace engine::detail {

// One tween: its settings, its clock and how it writes its value. Time `t` given to Goto/Render runs
// from 0 to FullDuration() and includes the delay.
class TweenNode {
  public:
    virtual ~TweenNode() = default;

    float duration = 0;
    float delay = 0;
    int loops = 1;  // -1: forever
    LoopType loopType = LoopType::Restart;
    Ease ease = Ease::OutQuad;
    bool realTime = false;
    std::function<void()> onComplete, onUpdate;

    const Object* target = nullptr;
    std::shared_ptr<Liveness> targetLive;

    bool alive = true;
    bool inSequence = false;
    bool started = false;  // start values read
    long createdFrame = 0;
    float time = 0;       // top-level clock
    float rendered = -1;  // last time rendered (-1: never)
    int renderedLoop = -1;

    bool TargetGone() const { return target && !(targetLive && targetLive->target); }
    float FullDuration() const {
        return loops < 0 ? std::numeric_limits<float>::infinity()
                         : delay + duration * static_cast<float>(loops);
    }

    // Renders time t, then runs the callbacks it crosses.
    void Goto(float t) {
        float prev = rendered;
        Render(t);
        rendered = t;
        if (!alive) return;
        if (onUpdate && t != prev && t >= delay) onUpdate();
        if (!alive) return;
        float full = FullDuration();
        if (onComplete && prev < full && t >= full) onComplete();
    }

    // Before the delay nothing is touched (a started tween goes back to its start: a rewind).
    void Render(float t) {
        if (t < delay) {
            if (started) Place(0, 0);
            return;
        }
        if (!started) {
            started = true;
            Begin();
        }
        float local = t - delay;
        if (duration <= 0) {
            Place(1, std::max(loops, 1) - 1);
            return;
        }
        int loop = static_cast<int>(std::floor(local / duration));
        float frac = (local - static_cast<float>(loop) * duration) / duration;
        if (loops > 0 && loop >= loops) {
            loop = loops - 1;
            frac = 1;
        }
        // Crossing into a new loop finishes the previous one first (its callbacks run).
        if (renderedLoop >= 0 && loop > renderedLoop) Place(1, renderedLoop);
        renderedLoop = loop;
        Place(std::clamp(frac, 0.0f, 1.0f), loop);
    }

    void Place(float frac, int loop) {
        float f = (loopType == LoopType::Yoyo && loop % 2 == 1) ? 1 - frac : frac;
        Apply(EvaluateEase(ease, f), f, loop);
    }
    int Increments(int loop) const { return loopType == LoopType::Incremental ? loop : 0; }

    // Ends the tween (and what it holds) without callbacks.
    virtual void Die() { alive = false; }
    // Reads the start values.
    virtual void Begin() {}
    // Writes the value for eased progress `e` (raw progress `raw`) in loop `loop`.
    virtual void Apply(float /*e*/, float /*raw*/, int /*loop*/) {}
};

// Every tween started and not yet swept, in the order made.
struct Manager {
    std::vector<std::shared_ptr<TweenNode>> nodes;
};
Manager& M();

// A new node of kind N, advanced from the next frame on.
template <class N>
std::shared_ptr<N> Make(float duration) {
    auto& m = M();
    auto n = std::make_shared<N>();
    n->duration = std::max(duration, 0.0f);
    n->createdFrame = Time::frameCount;
    m.nodes.push_back(n);
    return n;
}

// Ends the tween; with `complete` it first jumps to its end (an endless one to the end of its present
// loop) and calls its completion.
void KillNode(TweenNode& n, bool complete);

}  // namespace engine::detail
