#pragma once
// Every change of scene, behind the circular mask: the mask closes, the target scene loads in the
// background, is held for a moment once ready and then replaces the current one; the mask opens
// again over the new scene and hides itself. The mask can also be shown without a scene change.
// The first instance survives scene loads; later copies remove themselves.
#include <string>

#include "engine/object.h"
#include "engine/ref.h"
#include "engine/routine.h"

class CircularTransition;

class SceneTransitionManager : public engine::Component {
  public:
    static inline engine::Ref<SceneTransitionManager> Instance;
    static constexpr float kPreWait = 2.0f;        // game seconds before the mask, unless isWait
    static constexpr float kClosingWait = 1.0f;    // game seconds from the mask to the load
    static constexpr float kMinimumHold = 1.5f;    // real seconds on the loaded scene before it shows
    static constexpr float kMaskShowDelay = 0.8f;  // the mask-only show
    static constexpr float kMaskShowLength = 5.0f;

    // The mask: the object carrying CircularTransition, inactive while no mask shows.
    engine::Ref<engine::GameObject> CircularTransitionGo;

    void Awake() override;

    // Starts the change to `sceneName` on the service's own object; `isWait` true means no
    // pre-wait. A request while a change runs is ignored (logged): it would load the scene twice.
    void OnBtnGoHomeClick(const std::string& sceneName, bool isWait);
    // The mask-only show, returned unstarted: the caller runs it on its own component.
    engine::Routine PlayMaskCircularTransition();
    engine::Routine ActiveCircularTransition(std::string sceneName, bool isWait);

    bool IsTransitioning() const { return transitioning; }
    const std::string& PendingScene() const { return pendingScene; }
    bool MaskShown() const;

  private:
    bool transitioning = false;
    std::string pendingScene;
    int maskShows = 0;  // how many times the mask was shown; a hide belongs to one show

    // Shows the mask; returns the number of this show, or 0 when it was already showing (or missing).
    int ShowMask();
    CircularTransition* Mask() const;
    void EndTransition();
};
