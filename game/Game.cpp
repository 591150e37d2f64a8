#include "Game.h"

#include "Data/GlobalData.h"
#include "Events/GameEvents.h"
#include "GameScenes.h"
#include "Manager/AudoManager.h"
#include "Manager/SeasonTimeSystem.h"
#include "Tools/ResourceLoader.h"
#include "Trigger/WildTrigger.h"
#include "engine/loop.h"

namespace game {

namespace {
// Static fields of game classes: the event hub, the clock's and the audio service's events, the
// unlocked furniture, the player's area and the resource cache's shutdown flag.
void ResetGameStatics() {
    GameEvents::ResetStatics();
    SeasonTimeSystem::ResetStatics();
    AudoManager::ResetStatics();
    GlobalData::ResetStatics();
    WildTrigger::ResetStatics();
    ResourceLoader::ResetStatics();
}
}  // namespace

void RegisterGame() {
    RegisterMainScene();
    RegisterHomeScene();
    RegisterClockTemplates();
    RegisterEnemyTemplates();
    RegisterWaveTemplates();
    RegisterEffectTemplates();
    RegisterWorldTemplates();
    RegisterDragonTemplates();
    static const bool resetJoined = [] {
        engine::Loop::AddReset(&ResetGameStatics);
        return true;
    }();
    (void)resetJoined;
}

}  // namespace game
