#include "MainScene.h"

void BuildMainBattle(MainSceneParts& /*parts*/) {}
