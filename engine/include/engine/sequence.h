#pragma once
// Sequences: tweens and callbacks placed on one timeline, played as one tween (a linear ease unless
// set). A tween can be in one sequence only; an endless tween plays once inside a sequence. The
// sequence dies with the target of its first tween that has one.
#include <functional>
#include <memory>

#include "engine/tween.h"

namespace engine {

// Tweens and callbacks placed on one timeline (linear ease unless set).
class Sequence : public TweenRef {
  public:
    Sequence() = default;
    explicit Sequence(std::shared_ptr<detail::TweenNode> node) : TweenRef(std::move(node)) {}
    Sequence& Append(const TweenRef& t);
    // Starts together with the element added last.
    Sequence& Join(const TweenRef& t);
    Sequence& Insert(float atSeconds, const TweenRef& t);
    Sequence& AppendInterval(float seconds);
    Sequence& AppendCallback(std::function<void()> fn);
    Sequence& InsertCallback(float atSeconds, std::function<void()> fn);
};

}  // namespace engine
