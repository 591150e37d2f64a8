#include "Game.h"

#include "Data/GlobalData.h"
#include "Events/GameEvents.h"
#include "GameScenes.h"
#include "Manager/AudoManager.h"
#include "Manager/SeasonTimeSystem.h"
#include "Player/AttackCooldownSystem.h"
#include "Player/PlayerState.h"
#include "ScriptableObject/GameAssets.h"
#include "Tools/ResourceLoader.h"
#include "Trigger/WildTrigger.h"
#include "UI/EatPanel.h"
#include "engine/loop.h"

namespace game {

namespace {
// Static fields of game classes: the event hub, the clock's, the audio service's, the action
// buttons', the hunger component's and the eat panel's events, the unlocked furniture, the player's
// area, the resource cache's shutdown flag and the configuration assets (the player data among them).
void ResetGameStatics() {
    GameEvents::ResetStatics();
    SeasonTimeSystem::ResetStatics();
    AudoManager::ResetStatics();
    GlobalData::ResetStatics();
    WildTrigger::ResetStatics();
    AttackCooldownSystem::ResetStatics();
    PlayerState::ResetStatics();
    EatPanel::ResetStatics();
    ResourceLoader::ResetStatics();
    GameAssets::ResetStatics();
}
}  // namespace

void RegisterGame() {
    RegisterMainScene();
    RegisterHomeScene();
    RegisterCaptureScenes();
    RegisterClockTemplates();
    RegisterEnemyTemplates();
    RegisterItemTemplates();
    RegisterEffectTemplates();
    RegisterWorldTemplates();
    RegisterDragonTemplates();
    RegisterPetTemplates();
    RegisterLooks();
    static const bool resetJoined = [] {
        engine::Loop::AddReset(&ResetGameStatics);
        return true;
    }();
    (void)resetJoined;
}

void UseAssetDirectory(const std::filesystem::path& dir) {
    GameAssets::SetDefaultDirectory(dir);
}

}  // namespace game
