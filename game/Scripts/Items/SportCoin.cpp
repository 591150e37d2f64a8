/*
 * Flies a single reusable coin by one tween sequence that joins a curved path with a spin;
 * isAnimating and the object's active state change together with it.
 */
#include "Items/SportCoin.h"

using namespace engine;

void SportCoin::Awake() {
    gameObject()->SetActive(false);
}

void SportCoin::OnDestroy() {
    // The completion captures this, so the sequence must not outlive the coin.
    currentSequence.Kill();
}

void SportCoin::PlayJumpAnimation(Vector3 start, Vector3 end, std::function<void()> onComplete) {
    if (currentSequence.IsActive()) StopAnimation();
    transform()->SetPosition(start);
    gameObject()->SetActive(true);
    isAnimating = true;

    // The path starts where the coin now stands (start), through the raised midpoint, to the end.
    Vector3 top = (start + end) * 0.5f + Vector3::up() * jumpHeight;
    currentSequence = Tween::Sequence();
    currentSequence.Append(
        DOPath(transform(), {top, end}, jumpDuration, PathType::CatmullRom).SetEase(jumpEase));
    // The angle is speed times duration: 720 degrees a second for 0.5 s is 360, one full turn.
    currentSequence.Join(DORotate(transform(), {0.0f, 0.0f, rotationSpeed * jumpDuration}, jumpDuration,
                                  RotateMode::FastBeyond360)
                             .SetEase(Ease::Linear));
    currentSequence.SetTarget(transform());
    currentSequence.OnComplete([this, onComplete = std::move(onComplete)] {
        isAnimating = false;
        gameObject()->SetActive(false);
        // Called last, when the coin is already hidden and no longer counts as animating.
        if (onComplete) onComplete();
    });
}

void SportCoin::StopAnimation() {
    if (currentSequence.IsActive()) currentSequence.Kill();
    isAnimating = false;
    gameObject()->SetActive(false);
}
