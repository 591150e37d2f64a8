#pragma once
// The circular mask: a full-screen image whose material's "_Radius" closes to 0 (the screen covered),
// holds, and opens again to 1, then the mask hides itself. It starts closing whenever its object
// becomes active.
#include <functional>

#include "engine/object.h"
#include "engine/ref.h"
#include "engine/render.h"
#include "engine/routine.h"
#include "engine/ui.h"

class CircularTransition : public engine::Component {
  public:
    static constexpr float kShownRadius = 0.7f;
    static constexpr float kOpeningSmoothness = 0.014f;
    static constexpr float kClosedHold = 2.3f;

    enum class Phase { Hidden, Closing, Closed, Opening };

    engine::Ref<engine::Image> maskImage;
    float transitionDuration = 1.0f;
    engine::MaterialPtr maskMaterial;

    void Awake() override;
    void OnEnable() override;

    // Closing, then (after the hold) the opening as a new routine; `action` runs once closed.
    engine::Routine TransitionIn(std::function<void()> action = nullptr);
    // Opening; `action` runs once open, then the mask resets and hides itself.
    engine::Routine TransitionOut(std::function<void()> action = nullptr);

    Phase phase() const;
    static const char* PhaseName(Phase p);
    float Radius() const;

  private:
    Phase phase_ = Phase::Hidden;
    void SetMask(const char* property, float value);
};
