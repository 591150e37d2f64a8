// Scene "Main": the clock's part. The display root with the labels, banner, start-battle button and
// ending panel with its two ways on; the audio service with its sound list; the sun; and the clock.
#include <string>

#include "MainScene.h"
#include "Manager/SeasonTimeSystem.h"
#include "ServiceObjects.h"
#include "UI/EndingPanel.h"
#include "UI/MyUIManager.h"
#include "engine/audio.h"
#include "engine/autosave.h"
#include "engine/object.h"
#include "engine/render.h"
#include "engine/ui.h"

using engine::GameObject;

namespace {

// Dereferences `parent` without a test, so callers must pass a live object.
GameObject* Child(GameObject* parent, const std::string& name) {
    return GameObject::Create(name, parent->transform());
}

// Returns the text component rather than its object; a caller that needs the object, as the banner
// does, goes back through `gameObject()`.
engine::Text* Label(GameObject* parent, const std::string& name, const std::string& text) {
    GameObject* go = Child(parent, name);
    go->AddComponent<engine::RectTransform>();
    auto* label = go->AddComponent<engine::Text>();
    label->SetText(text);
    return label;
}

// Builds the display tree from the root down and records in `part` the handles that the battle,
// message, panel and layout builders take later.
void BuildHud(MainClockPart& part) {
    GameObject* hud = GameObject::Create("Canvas");
    hud->AddComponent<engine::Canvas>();
    hud->AddComponent<engine::RectTransform>();
    auto* ui = hud->AddComponent<MyUIManager>();
    part.hud = hud;

    // Starts empty and hidden; the UI manager and `part` both refer to this one object.
    GameObject* banner = Label(hud, "夜晚文字", "")->gameObject();
    banner->SetActive(false);
    ui->nightText = banner;
    part.banner = banner;

    GameObject* season = Child(hud, "季节");
    part.calendar = season;
    // The order matters: LayOutMainHud stacks these by index, 38 units apart, so entry 0 sits at
    // -6, entry 1 at -44 and entry 2 at -82.
    part.calendarLabels = {Label(season, "春天", "春天"), Label(season, "天数", "1天/12天"),
                           Label(season, "白天", "白天")};

    GameObject* status = Child(hud, "玩家状态");
    GameObject* bg = Child(status, "bg");
    part.status = status;
    part.statusBackdrop = bg;
    GameObject* startBattle = Child(bg, "战斗开始");
    startBattle->AddComponent<engine::RectTransform>();
    auto* button = startBattle->AddComponent<engine::Button>();
    // The clock is created only after this display, so the handler looks up the instance at each
    // press and does nothing while there is none.
    button->onClick.AddListener([] {
        if (SeasonTimeSystem::Instance) SeasonTimeSystem::Instance->ForceStartNightBattle();
    });
    part.startBattle = button;

    GameObject* ending = Child(hud, "最后结束");
    ending->AddComponent<engine::RectTransform>();
    part.ending = ending;
    part.endingText = Label(ending, "文字", "家园的故事结束了……");
    // Both button handlers below capture a copy of this reference and test it before calling the
    // panel.
    engine::Ref<EndingPanel> panel(ending->AddComponent<EndingPanel>());
    part.endingPanel = panel;
    // LayOutMainHud finds both buttons under `ending` by these same name constants, so a name
    // changed here alone would leave a button unplaced.
    SceneButton(
        ending, EndingPanel::kNewCycleButton,
        [panel] {
            if (panel) panel->OnClickNewCycle();
        },
        "重新开始");
    SceneButton(
        ending, EndingPanel::kQuitButton,
        [panel] {
            if (panel) panel->OnClickQuitGame();
        },
        "退出游戏");
    auto* endingSound = ending->AddComponent<engine::AudioSource>();
    endingSound->SetClip(engine::AudioClip::Create("ending_theme", 40.0f));
    endingSound->SetPlayOnAwake(true);
    endingSound->SetEnabled(false);  // switched on late in the ending, which starts its sound
    ending->SetActive(false);
}

}  // namespace

MainClockPart BuildMainClock() {
    GameObject* sun = GameObject::Create("Directional Light");
    sun->transform()->SetEulerAngles({50, -30, 0});
    auto* light = sun->AddComponent<engine::Light>();
    light->SetIntensity(1.2f);

    GameObject::Create("AutoSaveManager")->AddComponent<engine::AutoSaveManager>();
    BuildAudioService();
    MainClockPart part;
    BuildHud(part);

    // After the display root, whose start-battle button the clock takes when it is created.
    auto* clock = GameObject::Create("SeasonTimeSystem")->AddComponent<SeasonTimeSystem>();
    // Assigned once AddComponent has returned, so code that runs during the clock's creation
    // cannot rely on `sunLight`.
    clock->sunLight = light;
    return part;
}
