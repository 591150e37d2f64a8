#include "MainScene.h"

void BuildMainWaves(MainSceneParts& /*parts*/) {}
