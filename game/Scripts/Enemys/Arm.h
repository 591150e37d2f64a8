#pragma once
// The mechanical arm: it reaches down at the spawn point; the caught player hangs from its grip
// while it takes her to scene "Arm". Avoided, it rises out of sight.
#include "Enemys/WilEnemydBase.h"

class Arm : public WilEnemydBase {
  public:
    static constexpr float kRiseSeconds = 2.0f;
    static constexpr float kParkHeight = 35.6f;

    engine::Ref<engine::Transform> capturedPos;  // the grip point she hangs from

    Arm() { countTime = 5.0f; }
    void Init() override {}
    void SetMyPointPosition(engine::Vector3 position) override;
    void OnTriggerInteraction(bool obj) override;
    void OnTimeOut() override;
};
