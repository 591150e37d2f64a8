/*
 * Starts the bottle high over the spawn point and tweens it down; a capture requests the scene
 * change without freezing the player.
 */
#include "Enemys/Bottle.h"

#include "engine/tween.h"

void Bottle::SetMyPointPosition(engine::Vector3 position) {
    transform()->SetPosition({position.x, kDropHeight, position.z});
    engine::DOLocalMoveY(transform(), kLandHeight, kFallSeconds);
}

void Bottle::OnTimeOut() {
    gameObject()->SetActive(false);
}

void Bottle::OnTriggerInteraction(bool obj) {
    if (!obj) return;
    GoToCaptureScene("Bottle", true);
}
