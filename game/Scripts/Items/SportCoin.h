#pragma once
// The one flying coin of a coin transfer: an arc from a start to an end point, spinning on the way,
// hidden again when it lands.
#include <functional>

#include "engine/math.h"
#include "engine/object.h"
#include "engine/tween.h"

class SportCoin : public engine::Component {
  public:
    float jumpDuration = 0.5f;
    float jumpHeight = 2.0f;
    float rotationSpeed = 720.0f;  // degrees per second
    engine::Ease jumpEase = engine::Ease::OutQuad;
    engine::Sequence currentSequence;

    bool IsAnimating() const { return isAnimating; }

    void Awake() override;
    void OnDestroy() override;

    // Stops an arc that runs, then flies from start to end; `onComplete` runs when the coin lands.
    void PlayJumpAnimation(engine::Vector3 start, engine::Vector3 end, std::function<void()> onComplete);
    // Ends the arc at once, without its completion, and hides the coin.
    void StopAnimation();

  private:
    bool isAnimating = false;
};
