#include "GameRun.h"

#include "FuzzSupport.h"
#include "Game.h"
#include "InterFace/IItemTakeDamage.h"
#include "Items/Dragon.h"
#include "Manager/SeasonTimeSystem.h"
#include "ScriptableObject/GameAssets.h"
#include "engine/loop.h"
#include "engine/object.h"
#include "engine/prefs.h"
#include "engine/random.h"
#include "engine/save.h"
#include "engine/scene.h"

namespace fs = std::filesystem;

namespace fuzz {

namespace {
// What play does to what was read, in a few frames: a blow on everything that takes damage (the
// home, dragons, walls, items), a soul reaching the girl as a coin, a bite eaten and the hunger's
// drain, a coin fed to each dragon, the night started from the HUD and then the next morning. Each
// of these saves what it changes.
void Play() {
    std::vector<engine::Ref<engine::Component>> targets;
    for (engine::GameObject* g : engine::AllGameObjects())
        for (auto& c : g->components())
            if (dynamic_cast<IItemTakeDamage*>(c.get())) targets.emplace_back(c.get());
    for (auto& t : targets)
        if (t && !t->IsDestroyed()) dynamic_cast<IItemTakeDamage*>(t.Get())->OnITakeDamage(1, "");
    PlayerScriptableObject& player = GameAssets::Player();
    player.AddCurrentCoin(1);
    player.AddHunger(1);
    player.UpdateHunger(1, nullptr);
    for (Dragon* dragon : engine::GameObject::FindObjectsOfType<Dragon>()) dragon->ReceiveCoinsAndUpgrade(1);
    if (SeasonTimeSystem::Instance) SeasonTimeSystem::Instance->ForceStartNightBattle();
    engine::Loop::Frames(10, 1.0f / 30.0f);
    if (SeasonTimeSystem::Instance) SeasonTimeSystem::Instance->SkipToNextDayMorning();
    engine::Loop::Frames(5, 1.0f / 30.0f);
}
}  // namespace

void RegisterGameOnce() {
    static const bool registered = [] {
        game::UseAssetDirectory(STUMP_SOURCE_ASSETS_DIR);
        game::RegisterGame();
        return true;
    }();
    (void)registered;
}

std::filesystem::path ShippedAssets() {
    RegisterGameOnce();
    return GameAssets::DefaultDirectory();
}

void RunScene(const fs::path& dataDir, const fs::path& assetDir, std::string_view scene, int frames,
              bool play) {
    QuietLog();
    RegisterGameOnce();
    const std::string found[] = {ReadFile(dataDir / "SaveFile.json"),
                                 ReadFile(dataDir / "SaveFileAudo.json")};
    engine::Loop::ResetWorld();
    engine::Random::InitState(1);
    engine::PlayerPrefs::UseDirectory(dataDir);
    engine::SaveFiles::SetDataDirectory(dataDir);
    GameAssets::LoadFrom(assetDir);
    Check(engine::SceneManager::LoadScene(scene), "scene " + std::string(scene) + " does not load");
    engine::Loop::Frames(frames, 1.0f / 30.0f);
    if (play) Play();
    engine::Application::SendQuit();
    engine::Loop::ResetWorld();
    CheckJsonObjectFile(dataDir / "prefs.json");
    CheckJsonObjectFile(dataDir / "SaveFile.json", true, found[0]);
    CheckJsonObjectFile(dataDir / "SaveFileAudo.json", true, found[1]);
}

}  // namespace fuzz
