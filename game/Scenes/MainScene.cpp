#include "MainScene.h"

#include "GameScenes.h"
#include "engine/scene.h"

void BuildMainScene() {
    MainSceneParts parts;
    BuildMainClock(parts);
    BuildMainBattle(parts);
    BuildMainWaves(parts);
    BuildMainEffects(parts);
    BuildMainMessages(parts);
    BuildMainRewards(parts);
    BuildMainServices(parts);
    BuildMainPlayer(parts);
    BuildMainAttack(parts);
    BuildMainWild(parts);
    BuildMainCatchers(parts);
    BuildMainCamera(parts);
    BuildMainWorld(parts);
    BuildMainDragons(parts);
    BuildMainPets(parts);
    BuildMainItems(parts);
    BuildMainPanels(parts);
    LayOutMainHud(parts);
}

void RegisterMainScene() {
    engine::SceneManager::RegisterScene("Main", BuildMainScene);
}
