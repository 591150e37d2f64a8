/*
 * Hovers over the spawn point; a capture freezes the player first, then tweens her towards the
 * beam point while the scene change is requested.
 */
#include "Enemys/UFO.h"

#include "Player/SimpleActor.h"
#include "engine/tween.h"

void UFO::SetMyPointPosition(engine::Vector3 position) {
    transform()->SetPosition({position.x, kHoverHeight, position.z});
}

void UFO::OnTriggerInteraction(bool obj) {
    if (!obj) return;
    FreezePlayer(nullptr, true);
    if (SimpleActor* actor = SimpleActor::Instance.Get(); actor && ufoMovePos)
        engine::DOMove(actor->transform(), ufoMovePos->position(), kDrawSeconds);
    GoToCaptureScene("UFO", false);
}
