#include "MainScene.h"

#include "GameScenes.h"
#include "engine/object.h"
#include "engine/scene.h"

// Each builder runs after those whose parts it takes. Builders that need nothing of each other keep
// this order too: it is the order the objects are created in, which is the order of their calls in
// every frame, and so part of what the recorded runs hold.
void BuildMainScene() {
    MainClockPart clock = BuildMainClock();
    MainBattlePart battle = BuildMainBattle(clock);
    MainWavesPart waves = BuildMainWaves(battle);
    MainEffectsPart effects = BuildMainEffects();
    MainMessagesPart messages = BuildMainMessages(clock);
    BuildMainRewards(battle);
    MainServicesPart services = BuildMainServices(clock);
    MainPlayerPart player = BuildMainPlayer(clock, battle, effects);
    MainAttackPart attack = BuildMainAttack(clock, battle, player);
    MainWildPart wild = BuildMainWild(battle, player);
    BuildMainCatchers(wild);
    BuildMainCamera(battle, player);
    BuildMainWorld(battle, player);
    BuildMainDragons(battle);
    BuildMainPets(waves);
    BuildMainItems(player);
    BuildMainPanels(clock, battle, player);
    LayOutMainHud(clock, battle, player, attack, messages, services);
}

void RegisterMainScene() {
    engine::SceneManager::RegisterScene("Main", BuildMainScene);
}
