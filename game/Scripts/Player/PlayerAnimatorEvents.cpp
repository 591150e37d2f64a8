/*
 * Passes the dig animation's event on to DigState, or logs a warning when digState is unset.
 */
#include "Player/PlayerAnimatorEvents.h"

#include "Player/DigState.h"
#include "engine/log.h"

void PlayerAnimatorEvents::OnDigAnimEvent() {
    if (DigState* dig = digState.Get())
        dig->StartDigRaycastAnimEvent();
    else
        engine::Log::Warning("[PlayerAnimatorEvents] digState 未设置，挖掘动画事件被忽略");
}
