// Scene "Main": the services part. The scene-change service with its mask, the resource cache, the
// account login and, on the display root, the settings panel.
#include "MainScene.h"
#include "Manager/MyTapLogin.h"
#include "ServiceObjects.h"
#include "engine/object.h"

void BuildMainServices(MainSceneParts& parts) {
    BuildTransitionService();
    BuildResourceLoader();
    engine::GameObject::Create("TapLogin")->AddComponent<MyTapLogin>();
    BuildSettingsPanel(parts.hud);
}
