/*
 * A sequence is itself a tween node whose children sit at fixed start times. The builder methods
 * place children and stretch the length, and Apply turns the sequence's progress into a local time
 * for each child. A child's last rendered time decides its direction: a smaller new time rewinds
 * it, a larger one advances it. Callbacks are zero-length tweens whose completion runs the
 * function.
 */
#include <algorithm>

#include "engine/log.h"
#include "engine/sequence.h"
#include "tween_node.h"

// Sequences: tweens and callbacks placed on one timeline.
namespace engine {

using detail::Make;
using detail::TweenNode;

namespace {

// Children placed on a timeline. The sequence's own time is its eased progress times its length.
class SequenceNode : public TweenNode {
  public:
    struct Child {
        float start;
        std::shared_ptr<TweenNode> node;
    };
    std::vector<Child> children;
    float lastStart = 0;
    // Stays -1 until the first Apply, so the first loop does not count as a change of loop.
    int lastLoop = -1;

    void Add(float at, const std::shared_ptr<TweenNode>& n) {
        if (!n || n.get() == this) return;
        if (n->inSequence) {
            Log::Error("Tween sequence: a tween can be in one sequence only");
            return;
        }
        if (n->loops < 0) {
            Log::Warning("Tween sequence: an endless tween plays once inside a sequence");
            n->loops = 1;
        }
        n->inSequence = true;
        if (!target && n->target) {  // the sequence dies with the target of its first tween
            target = n->target;
            targetLive = n->targetLive;
        }
        children.push_back({std::max(at, 0.0f), n});
        lastStart = std::max(at, 0.0f);
        // The length reaches the latest end, not the sum: a 2 s tween at 0 joined by a 3 s one
        // gives 3, and the next Append starts at 3.
        duration = std::max(duration, lastStart + n->FullDuration());
    }
    void Die() override {
        alive = false;
        for (auto& c : children) c.node->Die();
    }
    void Apply(float e, float, int loop) override {
        float st = e * duration;
        // A restarting loop rewinds the children in reverse order, so when several drive the same
        // value the earliest one has the last word. Yoyo skips this because its time runs back by
        // itself.
        if (lastLoop >= 0 && loop != lastLoop && loopType != LoopType::Yoyo)
            for (auto it = children.rbegin(); it != children.rend(); ++it) {
                if (it->node->started && it->node->alive && !it->node->TargetGone()) it->node->Render(0);
                it->node->rendered = -1;  // its callbacks run again in the new loop
            }
        lastLoop = loop;
        // Going back (yoyo): later children first, without callbacks.
        for (auto it = children.rbegin(); it != children.rend(); ++it) {
            TweenNode& c = *it->node;
            float ct = std::max(st - it->start, 0.0f);
            if (c.alive && c.started && ct < c.rendered && !c.TargetGone()) {
                c.Render(ct);
                c.rendered = ct;
            }
        }
        for (auto& ch : children) {
            TweenNode& c = *ch.node;
            if (!c.alive) continue;
            if (c.TargetGone()) {
                c.alive = false;
                continue;
            }
            float ct = st - ch.start;
            if (ct < 0) continue;
            ct = std::min(ct, c.FullDuration());
            if (ct > c.rendered) c.Goto(ct);
            // A child's callback may have ended this sequence; the later children must then not
            // advance.
            if (!alive) return;
        }
    }
};

// Gives null for an empty handle or a plain tween, on which the builder methods then do nothing.
std::shared_ptr<SequenceNode> AsSequence(const std::shared_ptr<TweenNode>& n) {
    return std::dynamic_pointer_cast<SequenceNode>(n);
}

}  // namespace

engine::Sequence Tween::Sequence() {
    auto n = Make<SequenceNode>(0);
    n->ease = Ease::Linear;
    return engine::Sequence(n);
}

// ---- Sequence ----

Sequence& Sequence::Append(const TweenRef& t) {
    if (auto s = AsSequence(node_)) s->Add(s->duration, t.node());
    return *this;
}
Sequence& Sequence::Join(const TweenRef& t) {
    if (auto s = AsSequence(node_)) s->Add(s->lastStart, t.node());
    return *this;
}
Sequence& Sequence::Insert(float atSeconds, const TweenRef& t) {
    if (auto s = AsSequence(node_)) s->Add(atSeconds, t.node());
    return *this;
}
Sequence& Sequence::AppendInterval(float seconds) {
    if (auto s = AsSequence(node_)) {
        // The gap counts as the last placed item: at length 2, an interval of 1 makes Join start
        // at 2 and Append at 3.
        s->lastStart = s->duration;
        s->duration += std::max(seconds, 0.0f);
    }
    return *this;
}
Sequence& Sequence::AppendCallback(std::function<void()> fn) {
    if (auto s = AsSequence(node_)) InsertCallback(s->duration, std::move(fn));
    return *this;
}
Sequence& Sequence::InsertCallback(float atSeconds, std::function<void()> fn) {
    if (auto s = AsSequence(node_)) {
        auto cb = Make<TweenNode>(0);
        cb->onComplete = std::move(fn);
        float keep = s->lastStart;
        s->Add(atSeconds, cb);
        s->lastStart = keep;  // a callback is not something to join
    }
    return *this;
}

}  // namespace engine
