/*
 * Animates the mask material's radius frame by frame in two chained routines: enabling the object
 * starts the closing, which holds and then starts the opening, which deactivates the object.
 * Activating it again therefore replays the whole run. The routines record their progress in
 * phase_.
 */
#include "UI/CircularTransition.h"

#include "engine/math.h"
#include "engine/time.h"

using engine::Mathf;
using engine::Routine;
using engine::Time;

void CircularTransition::Awake() {
    if (maskImage) maskMaterial = maskImage->material();
}

void CircularTransition::OnEnable() {
    if (!maskMaterial && maskImage) maskMaterial = maskImage->material();  // image set after creation
    StartCoroutine(TransitionIn());
}

void CircularTransition::SetMask(const char* property, float value) {
    if (maskMaterial) maskMaterial->SetFloat(property, value);
}

float CircularTransition::Radius() const {
    // Before the first show the material has not been taken yet: read the image's own.
    const engine::Material* m = maskMaterial ? maskMaterial.get()
                                : maskImage  ? maskImage->material().get()
                                             : nullptr;
    return m ? m->GetFloat("_Radius") : 0.0f;
}

// The object's active state outranks phase_, which can still hold Closing or Opening when the
// object is switched off midway.
CircularTransition::Phase CircularTransition::phase() const {
    return gameObject()->activeInHierarchy() ? phase_ : Phase::Hidden;
}

const char* CircularTransition::PhaseName(Phase p) {
    switch (p) {
        case Phase::Closing:
            return "closing";
        case Phase::Closed:
            return "closed";
        case Phase::Opening:
            return "opening";
        case Phase::Hidden:
            break;
    }
    return "hidden";
}

Routine CircularTransition::TransitionIn(std::function<void()> action) {
    phase_ = Phase::Closing;
    float elapsed = 0.0f;
    while (elapsed < transitionDuration) {
        elapsed += Time::deltaTime;
        // Falls linearly from 0.7 to 0: a quarter of the way through, the radius is 0.7 * 0.75 =
        // 0.525. The clamp keeps a long last frame from pushing it below 0.
        SetMask("_Radius", kShownRadius * (1.0f - Mathf::Clamp01(elapsed / transitionDuration)));
        co_await engine::NextFrame();
    }
    // Sets the exact end value even if the loop never ran, as with a duration of 0, which also
    // never reaches the division.
    SetMask("_Radius", 0.0f);
    SetMask("_Smoothness", 0.0f);
    phase_ = Phase::Closed;
    if (action) action();
    co_await engine::WaitForSeconds(kClosedHold);
    StartCoroutine(TransitionOut());
}

Routine CircularTransition::TransitionOut(std::function<void()> action) {
    phase_ = Phase::Opening;
    SetMask("_Smoothness", kOpeningSmoothness);
    float elapsed = 0.0f;
    while (elapsed < transitionDuration) {
        elapsed += Time::deltaTime;
        SetMask("_Radius", Mathf::Clamp01(elapsed / transitionDuration));
        co_await engine::NextFrame();
    }
    if (action) action();
    // The loop ends at radius 1; the material goes back to 0.7, where the next closing begins.
    SetMask("_Radius", kShownRadius);
    SetMask("_Smoothness", 0.0f);
    phase_ = Phase::Hidden;
    gameObject()->SetActive(false);
}
