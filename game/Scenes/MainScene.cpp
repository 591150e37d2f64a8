#include "MainScene.h"

#include "engine/scene.h"

void BuildMainScene() {
    MainSceneParts parts;
    BuildMainClock(parts);
    BuildMainBattle(parts);
    BuildMainWaves(parts);
    LayOutMainHud(parts);
}

namespace {
const bool registered = [] {
    engine::SceneManager::RegisterScene("Main", BuildMainScene);
    return true;
}();
}  // namespace
