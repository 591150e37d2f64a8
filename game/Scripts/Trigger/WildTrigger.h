#pragma once
// The trigger volume round the home stump: it keeps the process-wide name of the player's area and
// announces every crossing of its boundary.
#include <string>

#include "Events/Delegate.h"
#include "engine/math.h"
#include "engine/object.h"
#include "engine/ref.h"

class WildTrigger : public engine::Component {
  public:
    static constexpr const char* kHomeArea = "家里区域";
    static constexpr const char* kWildArea = "野外区域";
    static constexpr const char* kFirstWildPref = "FirstWild";

    // The player's area: "家里区域" (also at process start) or "野外区域".
    static inline std::string PlayerInSceneName = kHomeArea;
    // True: the player has just left the home area; false: she has just entered it.
    static inline Delegate<bool> OnPlayerInWild;
    static void ResetStatics() {
        PlayerInSceneName = kHomeArea;
        OnPlayerInWild.Clear();
        homeVolume.Reset();
    }

    // Whether a point lies in the home area: over the volume's ground square, at any height. In a
    // scene without the volume the player's area stands for every point.
    static bool IsHomeArea(engine::Vector3 point);

    void Awake() override;
    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;

  private:
    static inline engine::Ref<engine::Collider> homeVolume;  // the loaded scene's volume, or none
};
