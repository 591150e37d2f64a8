#include "MainScene.h"

void BuildMainClock(MainSceneParts& /*parts*/) {}
