#include "Game.h"

#include "Data/GlobalData.h"
#include "Events/GameEvents.h"
#include "GameScenes.h"
#include "Manager/AudoManager.h"
#include "Manager/SeasonTimeSystem.h"
#include "Trigger/WildTrigger.h"
#include "engine/loop.h"

namespace game {

namespace {
// Static fields of game classes: the event hub, the clock's and the audio service's events, the
// unlocked furniture and the player's area.
void ResetGameStatics() {
    GameEvents::ResetStatics();
    SeasonTimeSystem::ResetStatics();
    AudoManager::ResetStatics();
    GlobalData::ResetStatics();
    WildTrigger::ResetStatics();
}
}  // namespace

void RegisterGame() {
    RegisterMainScene();
    RegisterClockTemplates();
    RegisterEnemyTemplates();
    RegisterWaveTemplates();
    RegisterEffectTemplates();
    RegisterDragonTemplates();
    static const bool resetJoined = [] {
        engine::Loop::AddReset(&ResetGameStatics);
        return true;
    }();
    (void)resetJoined;
}

}  // namespace game
