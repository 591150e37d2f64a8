#pragma once
// The big bird: it lands at the spawn point; the caught player hangs from its claws while it
// carries her off to scene "Bird". Avoided, it flies up out of sight.
#include "Enemys/WilEnemydBase.h"

class Bird : public WilEnemydBase {
  public:
    static constexpr float kRiseSeconds = 1.0f;
    static constexpr float kParkHeight = 1.02f;

    engine::Ref<engine::Transform> capturedPos;  // the claw point she hangs from

    Bird() { countTime = 5.0f; }
    void Init() override {}
    void SetMyPointPosition(engine::Vector3 position) override;
    void OnTriggerInteraction(bool obj) override;
    void OnTimeOut() override;
};
