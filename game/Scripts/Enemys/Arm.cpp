/*
 * Ends the encounter by flying off on timeout or, on a true trigger, freezing the player before
 * the scene change.
 */
#include "Enemys/Arm.h"

void Arm::SetMyPointPosition(engine::Vector3 position) {
    transform()->SetPosition(position);
}

void Arm::OnTimeOut() {
    FlyAway(kRiseSeconds, kParkHeight);
}

void Arm::OnTriggerInteraction(bool obj) {
    if (!obj) return;
    FreezePlayer(capturedPos.Get(), false);
    GoToCaptureScene("Arm", true);
}
