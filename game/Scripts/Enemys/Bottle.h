#pragma once
// The bottle: it drops from the sky over the spawn point and traps whoever stands under it; the
// trapped player is not frozen and can still walk inside it until the mask takes her to scene
// "Bottle". Avoided, it vanishes.
#include "Enemys/WilEnemydBase.h"

class Bottle : public WilEnemydBase {
  public:
    static constexpr float kDropHeight = 23.99f;  // world height it appears at
    static constexpr float kLandHeight = 6.251f;  // local height it falls to
    static constexpr float kFallSeconds = 0.6f;

    Bottle() { countTime = 5.0f; }
    void Init() override {}
    void SetMyPointPosition(engine::Vector3 position) override;
    void OnTriggerInteraction(bool obj) override;
    void OnTimeOut() override;
};
