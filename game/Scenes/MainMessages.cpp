// Scene "Main": the message feed on the display and the tutorial tips.
#include "HudLayout.h"
#include "MainScene.h"
#include "Manager/TeachingManager.h"
#include "UI/MessScrollingPromptPanel.h"
#include "engine/object.h"
#include "engine/ui.h"

using engine::GameObject;

MainMessagesPart BuildMainMessages(const MainClockPart& clock) {
    GameObject* feed = GameObject::Create("消息提示", clock.hud ? clock.hud->transform() : nullptr);
    feed->AddComponent<engine::RectTransform>();
    feed->AddComponent<MessScrollingPromptPanel>()->messageTextPrefab = &HudLayout::MessageLine();

    GameObject::Create("TeachingManager")->AddComponent<TeachingManager>();
    return {feed};
}
