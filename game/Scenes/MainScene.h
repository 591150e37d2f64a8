#pragma once
// Scene "Main", the world. Each area's builder adds its own objects; the clock's builder runs
// first and makes the shared roots that the others hang their objects under.
namespace engine {
class GameObject;
}

// The five action buttons by the names they announce, in their order on screen, and the keys that
// press them in a window.
constexpr const char* kActionButtons[] = {"攻击1", "观察", "放下", "挖掘", "回家"};
constexpr const char* kActionButtonKeys[] = {"J", "K", "L", "U", "I"};

struct MainSceneParts {
    engine::GameObject* hud = nullptr;     // the display root (carries MyUIManager)
    engine::GameObject* clock = nullptr;   // the day clock's object
    engine::GameObject* audio = nullptr;   // the audio service's object
    engine::GameObject* player = nullptr;  // the girl (carries SimpleActor)
};

void BuildMainScene();
void BuildMainClock(MainSceneParts& parts);
void BuildMainBattle(MainSceneParts& parts);
void BuildMainWaves(MainSceneParts& parts);
void BuildMainEffects(MainSceneParts& parts);
void BuildMainMessages(MainSceneParts& parts);
void BuildMainRewards(MainSceneParts& parts);
void BuildMainServices(MainSceneParts& parts);
void BuildMainPlayer(MainSceneParts& parts);
void BuildMainWild(MainSceneParts& parts);
// Under the catcher spawner that the wild part makes.
void BuildMainCatchers(MainSceneParts& parts);
// The timing bar, the orb and the girl's props: runs after the player is built.
void BuildMainAttack(MainSceneParts& parts);
// These two take the player by its tag: they run after the player is built.
void BuildMainCamera(MainSceneParts& parts);
void BuildMainWorld(MainSceneParts& parts);
void BuildMainDragons(MainSceneParts& parts);
// The list of pet birds, beside the food pool that hands them out.
void BuildMainPets(MainSceneParts& parts);
// These two reach into the girl and the home: they run after both are built.
void BuildMainItems(MainSceneParts& parts);
void BuildMainPanels(MainSceneParts& parts);
// Places the display's widgets on screen, after every part has made its own.
void LayOutMainHud(MainSceneParts& parts);
