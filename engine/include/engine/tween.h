#pragma once
// The tweening facility. Tweens drive a value from its present state (read when the tween starts,
// after its delay) to an end value over a duration, with an ease (OutQuad unless set), optional
// delay and loops, and update and completion callbacks. They advance once per frame after the routines
// (a tween made during a frame starts at the next one), on game time unless set to real time, keep
// running while their target is inactive and die silently (no callbacks) once their target is
// destroyed. A new tween never cancels an older one; killing from inside a callback is safe.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/ease.h"
#include "engine/math.h"
#include "engine/ref.h"

namespace engine {

class Transform;

// Restart jumps back to the start, Yoyo plays back and forth, Incremental carries on from each end.
enum class LoopType { Restart, Yoyo, Incremental };
// Fast: the shortest turn to the end rotation; FastBeyond360: Euler angles interpolated as given
// (720 turns twice); the AxisAdd modes add the angles to the present rotation about local or world axes.
enum class RotateMode { Fast, FastBeyond360, WorldAxisAdd, LocalAxisAdd };
enum class PathType { Linear, CatmullRom };

namespace detail {
class TweenNode;
}

// A handle to a tween; an empty or dead handle ignores every call.
class TweenRef {
  public:
    TweenRef() = default;
    explicit TweenRef(std::shared_ptr<detail::TweenNode> node) : node_(std::move(node)) {}

    // True until the tween completes or is killed (or its target is destroyed).
    bool IsActive() const;
    // Ends the tween; with `complete` it first jumps to its end and calls its completion.
    void Kill(bool complete = false);
    void Complete() { Kill(true); }
    void Reset() { node_.reset(); }

    TweenRef& SetEase(Ease ease);
    TweenRef& SetDelay(float seconds);
    // `loops` -1 repeats forever.
    TweenRef& SetLoops(int loops, LoopType type = LoopType::Restart);
    TweenRef& OnComplete(std::function<void()> fn);
    TweenRef& OnUpdate(std::function<void()> fn);
    // True: real time, ignoring the time scale.
    TweenRef& SetUpdate(bool realTime);
    // The tween dies silently with its target; Tween::Kill(target) reaches it.
    TweenRef& SetTarget(const Object* target);

    float Duration() const;  // one loop, without the delay
    const std::shared_ptr<detail::TweenNode>& node() const { return node_; }

  protected:
    std::shared_ptr<detail::TweenNode> node_;
};

class Sequence;

class Tween {
  public:
    static TweenRef To(std::function<float()> getter, std::function<void(float)> setter, float to,
                       float duration);
    static TweenRef To(std::function<Vector2()> getter, std::function<void(Vector2)> setter, Vector2 to,
                       float duration);
    static TweenRef To(std::function<Vector3()> getter, std::function<void(Vector3)> setter, Vector3 to,
                       float duration);
    static engine::Sequence Sequence();  // sequence.h
    // Calls `fn` after `delay` seconds, of real time unless `ignoreTimeScale` is false.
    static TweenRef DelayedCall(float delay, std::function<void()> fn, bool ignoreTimeScale = true);
    // Kills every tween whose target is `target`; returns how many.
    static int Kill(const Object* target, bool complete = false);
    template <class T>
    static int Kill(const Ref<T>& target, bool complete = false) {
        return Kill(target.Get(), complete);
    }
    static int KillAll(bool complete = false);
    static bool IsTweening(const Object* target);
    static int ActiveCount();
    static void Advance();  // the frame loop, step 6
};

// Transform tweens (the target is the transform). A missing transform is logged and gives an empty handle.
TweenRef DOMove(Transform* t, Vector3 to, float duration);
TweenRef DOLocalMove(Transform* t, Vector3 to, float duration);
TweenRef DOMoveX(Transform* t, float to, float duration);
TweenRef DOMoveY(Transform* t, float to, float duration);
TweenRef DOMoveZ(Transform* t, float to, float duration);
TweenRef DOLocalMoveX(Transform* t, float to, float duration);
TweenRef DOLocalMoveY(Transform* t, float to, float duration);
TweenRef DOLocalMoveZ(Transform* t, float to, float duration);
TweenRef DORotate(Transform* t, Vector3 euler, float duration, RotateMode mode = RotateMode::Fast);
TweenRef DOLocalRotate(Transform* t, Vector3 euler, float duration, RotateMode mode = RotateMode::Fast);
TweenRef DOScale(Transform* t, Vector3 to, float duration);
TweenRef DOScale(Transform* t, float to, float duration);
// `count` hops of height `power` on the way to the world point `to`.
TweenRef DOJump(Transform* t, Vector3 to, float power, int count, float duration);
// Through the world waypoints, starting from the present position, at an even speed.
TweenRef DOPath(Transform* t, std::vector<Vector3> waypoints, float duration,
                PathType type = PathType::CatmullRom);
// Turns to face the world point `towards`.
TweenRef DOLookAt(Transform* t, Vector3 towards, float duration, Vector3 up = Vector3::up());

// UI fades and fills, for any widget with alpha()/SetAlpha() (canvas group) or color()/SetColor()
// (text, image), and fillAmount()/SetFillAmount() (image). The widget is the target.
template <class W>
TweenRef DOFade(W* w, float to, float duration) {
    if (!w) return TweenRef();
    Ref<W> ref(w);
    if constexpr (requires { w->SetAlpha(0.0f); }) {
        return Tween::To([ref] { return ref ? ref->alpha() : 0.0f; },
                         [ref](float a) {
                             if (ref) ref->SetAlpha(a);
                         },
                         to, duration)
            .SetTarget(w);
    } else {
        return Tween::To([ref] { return ref ? ref->color().a : 0.0f; },
                         [ref](float a) {
                             if (!ref) return;
                             Color c = ref->color();
                             c.a = a;
                             ref->SetColor(c);
                         },
                         to, duration)
            .SetTarget(w);
    }
}
template <class W>
TweenRef DOFillAmount(W* w, float to, float duration) {
    if (!w) return TweenRef();
    Ref<W> ref(w);
    return Tween::To([ref] { return ref ? ref->fillAmount() : 0.0f; },
                     [ref](float f) {
                         if (ref) ref->SetFillAmount(f);
                     },
                     Mathf::Clamp01(to), duration)
        .SetTarget(w);
}

}  // namespace engine

// Sequences build on the handle above; including them here lets every caller of Tween::Sequence()
// name one header.
#include "engine/sequence.h"
