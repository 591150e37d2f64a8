#pragma once
// The flying saucer: it hovers over the spawn point; the caught player is frozen and drawn up into
// its beam while it takes her to scene "UFO". It never times out: it stays where it came, still able
// to catch her, until she leaves the wild (it then flies off) or the scene is left.
#include "Enemys/WilEnemydBase.h"

class UFO : public WilEnemydBase {
  public:
    static constexpr float kHoverHeight = 12.01f;
    static constexpr float kDrawSeconds = 6.0f;
    static constexpr float kLeaveSeconds = 1.0f;  // up and out of sight when called off

    engine::Ref<engine::Transform> ufoMovePos;  // the point under the saucer she is drawn to

    UFO() { countTime = 5.0f; }
    void Init() override {}
    void SetMyPointPosition(engine::Vector3 position) override;
    void OnTriggerInteraction(bool obj) override;
    void OnTimeOut() override {}

  protected:
    void Leave() override { FlyAway(kLeaveSeconds, kHoverHeight); }
};
