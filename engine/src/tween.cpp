/*
 * Builds tweens and moves them forward once a frame. A factory such as DOMove makes a node, which
 * Make appends to the shared list in M(), and returns a TweenRef for setting it up. Advance adds
 * the frame's time to the node's clock and calls Goto, which reads the start value through Begin
 * on the first render past the delay and writes through Apply. Ended nodes are only marked dead
 * until Advance sweeps them out, so callbacks can make or kill tweens while the list is walked.
 */
#include "engine/tween.h"

#include <algorithm>
#include <cmath>

#include "engine/log.h"
#include "engine/loop.h"
#include "engine/object.h"
#include "engine/time.h"
#include "facilities.h"
#include "tween_node.h"

namespace engine {

using detail::KillNode;
using detail::M;
using detail::Make;
using detail::TweenNode;

detail::Manager& detail::M() {
    static Manager m;
    return m;
}

// With complete, Goto renders the end value and runs onComplete, even for a tween that hadn't
// started. A finite tween already at its end doesn't complete twice, as Goto compares with the
// last rendered time. If the target is gone, nothing is written or called.
void detail::KillNode(TweenNode& n, bool complete) {
    if (!n.alive) return;
    if (complete && !n.TargetGone()) {
        if (n.loops >= 0) {
            n.Goto(n.FullDuration());
        } else {  // endless: to the end of the present loop
            // With delay 1, duration 2 and time 6, five seconds of play give floor(5 / 2) = loop
            // 2.
            int loop = n.duration > 0
                           ? static_cast<int>(std::floor(std::max(n.time - n.delay, 0.0f) / n.duration))
                           : 0;
            // A tween killed before its first render hasn't read its start values yet, and Place
            // works from them.
            if (!n.started) {
                n.started = true;
                n.Begin();
            }
            n.Place(1, loop);
            if (n.alive && n.onComplete) n.onComplete();
        }
    }
    n.Die();
}

namespace {

// A value read through a getter and written through a setter.
template <class V>
class ValueNode : public TweenNode {
  public:
    std::function<V()> get;
    std::function<void(V)> set;
    V start{}, end{}, change{};
    // Runs at the first render after the delay, so the tween starts from the value found then, not
    // the one at creation.
    void Begin() override {
        start = get ? get() : V{};
        change = end - start;
    }
    void Apply(float e, float, int loop) override {
        // Increments is 0 except for Incremental loops, which stack whole changes: from 0 to 10,
        // an eased 0.5 in loop 2 gives 0 + 10 * (0.5 + 2) = 25.
        if (set) set(start + change * (e + static_cast<float>(Increments(loop))));
    }
};

// Without a target nothing ties the tween to an object's life, so whatever get and set capture
// must outlive it.
template <class V>
TweenRef ValueTween(std::function<V()> get, std::function<void(V)> set, V to, float duration,
                    const Object* target = nullptr) {
    auto n = Make<ValueNode<V>>(duration);
    n->get = std::move(get);
    n->set = std::move(set);
    n->end = to;
    TweenRef ref(n);
    if (target) ref.SetTarget(target);
    return ref;
}

bool Missing(Transform* t, const char* what) {
    if (t) return false;
    Log::Error(std::string(what) + ": no transform to tween");
    return true;
}

// The lambdas hold a bare pointer to t; passing t as the target makes Advance and KillNode check
// that it is alive before they run.
TweenRef AxisMove(Transform* t, int axis, float to, float duration, bool local, const char* what) {
    if (Missing(t, what)) return {};
    auto get = [t, axis, local] { return (local ? t->localPosition() : t->position())[axis]; };
    auto set = [t, axis, local](float v) {
        // Reads the whole position each time and replaces one axis, so tweens on the other axes
        // can run alongside.
        Vector3 p = local ? t->localPosition() : t->position();
        p[axis] = v;
        local ? t->SetLocalPosition(p) : t->SetPosition(p);
    };
    return ValueTween<float>(get, set, to, duration, t);
}

class RotateNode : public TweenNode {
  public:
    Transform* t = nullptr;
    bool local = false;
    RotateMode mode = RotateMode::Fast;
    Vector3 euler;
    Quaternion startQ, endQ;
    Vector3 startEuler, changeEuler;
    Quaternion Get() const { return local ? t->localRotation() : t->rotation(); }
    void Set(Quaternion q) { local ? t->SetLocalRotation(q) : t->SetRotation(q); }
    void Begin() override {
        startQ = Get();
        startEuler = startQ.eulerAngles();
        changeEuler = euler - startEuler;
        endQ = Quaternion::Euler(euler);
    }
    void Apply(float e, float, int loop) override {
        float k = e + static_cast<float>(Increments(loop));
        switch (mode) {
            case RotateMode::Fast:
                // Incremental loops of the shortest turn keep turning by the same amount.
                Set(loop > 0 && loopType == LoopType::Incremental
                        ? Quaternion::Euler(startEuler + changeEuler * k)
                        : Quaternion::Slerp(startQ, endQ, e));
                break;
            case RotateMode::FastBeyond360:
                // Works on angles rather than quaternions, so full turns survive: 0 to 720 degrees
                // passes 360 at an eased 0.5.
                Set(Quaternion::Euler(startEuler + changeEuler * k));
                break;
            case RotateMode::LocalAxisAdd:
                // Multiplied on the right, the added turn is about the object's own axes; on the
                // left, as in WorldAxisAdd, it is about the axes of the space the rotation is read
                // in.
                Set(startQ * Quaternion::Euler(euler * k));
                break;
            case RotateMode::WorldAxisAdd:
                Set(Quaternion::Euler(euler * k) * startQ);
                break;
        }
    }
};

TweenRef Rotate(Transform* t, Vector3 euler, float duration, RotateMode mode, bool local) {
    if (Missing(t, local ? "DOLocalRotate" : "DORotate")) return {};
    auto n = Make<RotateNode>(duration);
    n->t = t;
    n->local = local;
    n->mode = mode;
    n->euler = euler;
    return TweenRef(n).SetTarget(t);
}

class JumpNode : public TweenNode {
  public:
    Transform* t = nullptr;
    Vector3 start, end, change;
    float power = 0;
    int count = 1;
    void Begin() override {
        start = t->position();
        change = end - start;
    }
    // The ground track follows the ease; each hop is a parabola over an equal share of the time.
    void Apply(float e, float raw, int loop) override {
        Vector3 p = start + change * (e + static_cast<float>(Increments(loop)));
        float hops = raw * static_cast<float>(count);
        float f = hops - std::floor(hops);
        if (raw >= 1) f = 0;
        // 4 * f * (1 - f) is 0 at both ends of a hop and 1 in its middle. With count 2 and power
        // 3, raw 0.25 gives f = 0.5 and adds 3; raw 0.5 gives f = 0 and touches the track.
        p.y += power * 4 * f * (1 - f);
        t->SetPosition(p);
    }
};

class PathNode : public TweenNode {
  public:
    Transform* t = nullptr;
    std::vector<Vector3> waypoints, points;
    PathType type = PathType::CatmullRom;
    std::vector<float> lengths;  // cumulative length at each sample
    static constexpr int kSamples = 10;

    // Gives a point between points[i] and points[i + 1], so i must stay below the last index. The
    // curve passes through both; at the path's ends the end point stands in for the missing outer
    // neighbour.
    Vector3 OnSegment(size_t i, float s) const {
        if (type == PathType::Linear) return Vector3::LerpUnclamped(points[i], points[i + 1], s);
        Vector3 p0 = points[i == 0 ? 0 : i - 1], p1 = points[i], p2 = points[i + 1];
        Vector3 p3 = points[std::min(i + 2, points.size() - 1)];
        float s2 = s * s, s3 = s2 * s;
        return 0.5f * ((2 * p1) + (p2 - p0) * s + (2 * p0 - 5 * p1 + 4 * p2 - p3) * s2 +
                       (3 * p1 - p0 - 3 * p2 + p3) * s3);
    }
    // Puts the present position before the waypoints and measures the path in straight steps, ten
    // to a segment. lengths gets one entry per step plus the leading 0, so three points make 21.
    void Begin() override {
        points.clear();
        points.push_back(t->position());
        for (Vector3 w : waypoints) points.push_back(w);
        lengths.assign(1, 0.0f);
        Vector3 prev = points.front();
        for (size_t i = 0; i + 1 < points.size(); ++i)
            for (int k = 1; k <= kSamples; ++k) {
                Vector3 p = OnSegment(i, static_cast<float>(k) / kSamples);
                lengths.push_back(lengths.back() + Vector3::Distance(prev, p));
                prev = p;
            }
    }
    // Turns a fraction of the path's length into a point, so speed doesn't depend on how far apart
    // the waypoints are. u is clamped, so an ease that overshoots is held at the path's ends.
    Vector3 At(float u) const {
        if (points.size() < 2) return points.front();
        float total = lengths.back();
        float want = std::clamp(u, 0.0f, 1.0f) * total;
        size_t j =
            static_cast<size_t>(std::lower_bound(lengths.begin(), lengths.end(), want) - lengths.begin());
        // want = 0 finds entry 0, which has no entry before it, so j starts at 1.
        j = std::clamp<size_t>(j, 1, lengths.size() - 1);
        float span = lengths[j] - lengths[j - 1];
        // Repeated points make steps of no length, which mustn't be divided by.
        float within = span > 0 ? (want - lengths[j - 1]) / span : 0;
        float sample = static_cast<float>(j - 1) + within;  // in samples from the path start
        // Sample 13.5 is segment 1 at (13.5 - 10) / 10 = 0.35. The very last sample would name a
        // segment past the end, so the cap keeps it at the end of the last one.
        size_t seg = std::min(static_cast<size_t>(sample / kSamples), points.size() - 2);
        return OnSegment(seg, (sample - static_cast<float>(seg) * kSamples) / kSamples);
    }
    void Apply(float e, float, int loop) override {
        Vector3 shift = (points.back() - points.front()) * static_cast<float>(Increments(loop));
        t->SetPosition(At(e) + shift);
    }
};

class LookNode : public TweenNode {
  public:
    Transform* t = nullptr;
    Vector3 towards, up;
    Quaternion startQ, endQ;
    void Begin() override {
        startQ = t->rotation();
        Vector3 dir = towards - t->position();
        // A point at the object's own position gives no direction, so the rotation is kept.
        endQ = dir.sqrMagnitude() > 1e-10f ? Quaternion::LookRotation(dir, up) : startQ;
    }
    void Apply(float e, float, int) override { t->SetRotation(Quaternion::Slerp(startQ, endQ, e)); }
};

}  // namespace

// ---- TweenRef ----

bool TweenRef::IsActive() const {
    return node_ && node_->alive && !node_->TargetGone();
}
void TweenRef::Kill(bool complete) {
    if (node_) KillNode(*node_, complete);
}
// The setters do nothing on an empty ref, so the result of a factory that failed can be chained
// all the same.
TweenRef& TweenRef::SetEase(Ease ease) {
    if (node_) node_->ease = ease;
    return *this;
}
TweenRef& TweenRef::SetDelay(float seconds) {
    if (node_) node_->delay = std::max(seconds, 0.0f);
    return *this;
}
TweenRef& TweenRef::SetLoops(int loops, LoopType type) {
    if (node_) {
        node_->loops = loops < 0 ? -1 : std::max(loops, 1);
        node_->loopType = type;
    }
    return *this;
}
TweenRef& TweenRef::OnComplete(std::function<void()> fn) {
    if (node_) node_->onComplete = std::move(fn);
    return *this;
}
TweenRef& TweenRef::OnUpdate(std::function<void()> fn) {
    if (node_) node_->onUpdate = std::move(fn);
    return *this;
}
TweenRef& TweenRef::SetUpdate(bool realTime) {
    if (node_) node_->realTime = realTime;
    return *this;
}
TweenRef& TweenRef::SetTarget(const Object* target) {
    if (node_) {
        node_->target = target;
        // TargetGone reads this shared record rather than the object, which may have been
        // destroyed.
        node_->targetLive = target ? target->liveness() : nullptr;
    }
    return *this;
}
float TweenRef::Duration() const {
    return node_ ? node_->duration : 0.0f;
}

// ---- Tween ----

TweenRef Tween::To(std::function<float()> g, std::function<void(float)> s, float to, float d) {
    return ValueTween<float>(std::move(g), std::move(s), to, d);
}
TweenRef Tween::To(std::function<Vector2()> g, std::function<void(Vector2)> s, Vector2 to, float d) {
    return ValueTween<Vector2>(std::move(g), std::move(s), to, d);
}
TweenRef Tween::To(std::function<Vector3()> g, std::function<void(Vector3)> s, Vector3 to, float d) {
    return ValueTween<Vector3>(std::move(g), std::move(s), to, d);
}

TweenRef Tween::DelayedCall(float delay, std::function<void()> fn, bool ignoreTimeScale) {
    // A plain node writes no value: its duration is the wait and its completion makes the call.
    // Even with a delay of 0 the call comes from Advance in a later frame.
    auto n = Make<TweenNode>(std::max(delay, 0.0f));
    n->ease = Ease::Linear;
    n->realTime = ignoreTimeScale;
    n->onComplete = std::move(fn);
    return TweenRef(n);
}

int Tween::Kill(const Object* target, bool complete) {
    if (!target) return 0;
    int n = 0;
    // Indexed, with a shared copy of the node, because completion callbacks can append tweens and
    // move the vector's storage.
    for (size_t i = 0; i < M().nodes.size(); ++i) {
        auto node = M().nodes[i];
        if (node->alive && !node->inSequence && node->target == target) {
            KillNode(*node, complete);
            ++n;
        }
    }
    return n;
}

int Tween::KillAll(bool complete) {
    int n = 0;
    for (size_t i = 0; i < M().nodes.size(); ++i) {
        auto node = M().nodes[i];
        if (node->alive && !node->inSequence) {
            KillNode(*node, complete);
            ++n;
        }
    }
    return n;
}

bool Tween::IsTweening(const Object* target) {
    for (auto& n : M().nodes)
        if (n->alive && !n->inSequence && target && n->target == target && !n->TargetGone()) return true;
    return false;
}

int Tween::ActiveCount() {
    int c = 0;
    for (auto& n : M().nodes) c += n->alive && !n->inSequence && !n->TargetGone();
    return c;
}

void detail::InstallTween() {
    Loop::AddSystem(Phase::Advance, 10, &Tween::Advance, [] { M().nodes.clear(); });
}

void Tween::Advance() {
    auto& nodes = M().nodes;
    const size_t count = nodes.size();  // tweens made by callbacks start next frame
    for (size_t i = 0; i < count; ++i) {
        TweenNode* n = nodes[i].get();  // owned by the list until the sweep below
        // A tween made earlier in this frame waits, so it isn't charged with time from before it
        // existed.
        if (!n->alive || n->inSequence || n->createdFrame == Time::frameCount) continue;
        if (n->TargetGone()) {
            n->Die();
            continue;
        }
        n->time += n->realTime ? Time::unscaledDeltaTime : Time::deltaTime;
        float full = n->FullDuration();
        if (n->time >= full) {
            n->Goto(full);
            n->Die();
        } else {
            n->Goto(n->time);
        }
    }
    // Nodes taken into a sequence leave the list too and are no longer advanced from here; the
    // rest keep their order.
    nodes.erase(
        std::remove_if(nodes.begin(), nodes.end(), [](auto& n) { return !n->alive || n->inSequence; }),
        nodes.end());
}

// ---- Transform tweens ----

TweenRef DOMove(Transform* t, Vector3 to, float d) {
    if (Missing(t, "DOMove")) return {};
    return ValueTween<Vector3>([t] { return t->position(); }, [t](Vector3 p) { t->SetPosition(p); }, to, d,
                               t);
}
TweenRef DOLocalMove(Transform* t, Vector3 to, float d) {
    if (Missing(t, "DOLocalMove")) return {};
    return ValueTween<Vector3>([t] { return t->localPosition(); }, [t](Vector3 p) { t->SetLocalPosition(p); },
                               to, d, t);
}
TweenRef DOMoveX(Transform* t, float to, float d) {
    return AxisMove(t, 0, to, d, false, "DOMoveX");
}
TweenRef DOMoveY(Transform* t, float to, float d) {
    return AxisMove(t, 1, to, d, false, "DOMoveY");
}
TweenRef DOMoveZ(Transform* t, float to, float d) {
    return AxisMove(t, 2, to, d, false, "DOMoveZ");
}
TweenRef DOLocalMoveX(Transform* t, float to, float d) {
    return AxisMove(t, 0, to, d, true, "DOLocalMoveX");
}
TweenRef DOLocalMoveY(Transform* t, float to, float d) {
    return AxisMove(t, 1, to, d, true, "DOLocalMoveY");
}
TweenRef DOLocalMoveZ(Transform* t, float to, float d) {
    return AxisMove(t, 2, to, d, true, "DOLocalMoveZ");
}
TweenRef DORotate(Transform* t, Vector3 euler, float d, RotateMode mode) {
    return Rotate(t, euler, d, mode, false);
}
TweenRef DOLocalRotate(Transform* t, Vector3 euler, float d, RotateMode mode) {
    return Rotate(t, euler, d, mode, true);
}
TweenRef DOScale(Transform* t, Vector3 to, float d) {
    if (Missing(t, "DOScale")) return {};
    return ValueTween<Vector3>([t] { return t->localScale(); }, [t](Vector3 s) { t->SetLocalScale(s); }, to,
                               d, t);
}
TweenRef DOScale(Transform* t, float to, float d) {
    return DOScale(t, Vector3(to, to, to), d);
}

TweenRef DOJump(Transform* t, Vector3 to, float power, int count, float d) {
    if (Missing(t, "DOJump")) return {};
    auto n = Make<JumpNode>(d);
    n->t = t;
    n->end = to;
    n->power = power;
    n->count = std::max(count, 1);
    return TweenRef(n).SetTarget(t);
}

TweenRef DOPath(Transform* t, std::vector<Vector3> waypoints, float d, PathType type) {
    if (Missing(t, "DOPath")) return {};
    auto n = Make<PathNode>(d);
    n->t = t;
    n->waypoints = std::move(waypoints);
    n->type = type;
    return TweenRef(n).SetTarget(t);
}

// towards is a point, not a direction. The end rotation is worked out once in Begin, so later
// movement of t doesn't correct the aim.
TweenRef DOLookAt(Transform* t, Vector3 towards, float d, Vector3 up) {
    if (Missing(t, "DOLookAt")) return {};
    auto n = Make<LookNode>(d);
    n->t = t;
    n->towards = towards;
    n->up = up;
    return TweenRef(n).SetTarget(t);
}

}  // namespace engine
