/*
 * Polls two keys every frame and skips a key's action while the object it would call does not
 * exist.
 */
#include "Manager/TestManager.h"

#include "Manager/SeasonTimeSystem.h"
#include "Player/SimpleActor.h"
#include "engine/input.h"

void TestManager::Update() {
    if (engine::Input::GetKeyDown("N") && SeasonTimeSystem::Instance) SeasonTimeSystem::Instance->NextDay();
    if (engine::Input::GetKeyDown("G") && SimpleActor::Instance) SimpleActor::Instance->AddCurrentCoin(1000);
}
