#include "MainScene.h"

#include "GameScenes.h"
#include "engine/object.h"
#include "engine/scene.h"

engine::Vector3 MainHomePosition() {
    if (engine::GameObject* home = engine::GameObject::Find("家树墩")) return home->transform()->position();
    return engine::Vector3::zero();
}

void BuildMainScene() {
    MainSceneParts parts;
    BuildMainClock(parts);
    BuildMainBattle(parts);
    BuildMainWaves(parts);
    BuildMainEffects(parts);
    BuildMainMessages(parts);
    BuildMainRewards(parts);
    BuildMainDragons(parts);
}

void RegisterMainScene() {
    engine::SceneManager::RegisterScene("Main", BuildMainScene);
}
