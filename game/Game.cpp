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
#include "UI/GameSettingsPanel.h"
#include "engine/loop.h"
#include "engine/object.h"
#include "engine/save.h"
#include "engine/scene.h"

namespace game {

namespace {
// The layers the game puts its objects on: the dig command's rays look for the two grounds, the
// pet bird's body passes through the items, the girl and the enemies.
void DefineLayers() {
    using engine::LayerMask;
    LayerMask::Define(8, "Interaction");  // what the observe command finds: items, dragons, fruit trees
    LayerMask::Define(9, "Home");         // the home ground and the home's damage target
    LayerMask::Define(10, "Dig");         // the dig ground
    LayerMask::Define(11, "Player");      // the girl
    LayerMask::Define(12, "Enemy");       // the night's enemies
}

// The save files, on disk `<data dir>/SaveFile.json` and `<data dir>/SaveFileAudo.json`: the main file
// and the auto-save set's. Saved files rely on these names.
void NameSaveFiles() {
    engine::SaveFiles::NameFiles("SaveFile", "SaveFileAudo");
}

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
    DefineLayers();
    NameSaveFiles();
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
    static const bool joined = [] {
        engine::Loop::AddReset(&ResetGameStatics);
        // The frame rate the settings panel stored holds in every scene from its start.
        engine::SceneManager::AddSceneLoadedListener(
            [](const std::string&) { GameSettingsPanel::ApplyStoredFrameRate(); });
        return true;
    }();
    (void)joined;
}

void UseAssetDirectory(const std::filesystem::path& dir) {
    GameAssets::SetDefaultDirectory(dir);
}

}  // namespace game
