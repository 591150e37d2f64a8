// Scene "Main": the services part. The scene-change service with its mask, the resource cache, the
// account login and, on the display root, the settings panel.
#include "MainScene.h"
#include "Manager/MyTapLogin.h"
#include "ServiceObjects.h"
#include "engine/object.h"

MainServicesPart BuildMainServices(const MainClockPart& clock) {
    BuildTransitionService();
    BuildResourceLoader();
    engine::GameObject::Create("TapLogin")->AddComponent<MyTapLogin>();
    return {BuildSettingsPanel(clock.hud.Get())};
}
