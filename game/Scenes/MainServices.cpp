// Scene "Main": the services part. The scene-change service with its mask, the resource cache, the
// account login and, on the display root, the settings panel, whose quit the ending panel's runs.
#include "MainScene.h"
#include "Manager/MyTapLogin.h"
#include "ServiceObjects.h"
#include "UI/EndingPanel.h"
#include "UI/GameSettingsPanel.h"
#include "engine/object.h"

MainServicesPart BuildMainServices(const MainClockPart& clock) {
    BuildTransitionService();
    BuildResourceLoader();
    engine::GameObject::Create("TapLogin")->AddComponent<MyTapLogin>();
    engine::GameObject* settings = BuildSettingsPanel(clock.hud.Get());
    if (clock.endingPanel) clock.endingPanel->settingsPanel = settings->GetComponent<GameSettingsPanel>();
    return {settings};
}
