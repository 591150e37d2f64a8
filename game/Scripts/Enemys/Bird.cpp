/*
 * Flies off on timeout; a true trigger freezes the player at capturedPos, then requests the
 * capture scene.
 */
#include "Enemys/Bird.h"

void Bird::SetMyPointPosition(engine::Vector3 position) {
    transform()->SetPosition(position);
}

void Bird::OnTimeOut() {
    FlyAway(kRiseSeconds, kParkHeight);
}

void Bird::OnTriggerInteraction(bool obj) {
    if (!obj) return;
    FreezePlayer(capturedPos.Get(), false);
    GoToCaptureScene("Bird", false);
}
