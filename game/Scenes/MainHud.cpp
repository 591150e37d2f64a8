// Scene "Main": where the display's widgets sit on a landscape screen (a 720-unit-high canvas),
// their sizes and colours: the calendar at the top left, the home bar at the top centre, the
// start-battle and settings buttons at the top right, the banner across the upper middle, the
// message feed at the left above the stick, the timing bar low in the middle, the ending panel over
// everything and the settings panel over that.
#include <string>

#include "HudLayout.h"
#include "MainScene.h"
#include "UI/EndingPanel.h"
#include "UI/SliderAttackPanel.h"
#include "engine/object.h"
#include "engine/touch.h"
#include "engine/ui.h"

using namespace engine;

using HudLayout::Backdrop;
using HudLayout::Cover;
using HudLayout::Pin;
using HudLayout::Style;

namespace {

constexpr Color kInk{1.0f, 1.0f, 1.0f, 1.0f};
constexpr Color kShade{0.0f, 0.0f, 0.0f, 0.35f};

// The object a widget sits on; null when there is none.
template <class T>
GameObject* ObjectOf(const Ref<T>& widget) {
    return widget ? widget->gameObject() : nullptr;
}

}  // namespace

void LayOutMainHud(const MainClockPart& clock, const MainBattlePart& battle, const MainPlayerPart& player,
                   const MainAttackPart& attack, const MainMessagesPart& messages,
                   const MainServicesPart& services) {
    if (!clock.hud) return;

    GameObject* season = clock.calendar.Get();
    Pin(season, {0, 1}, {16, -16}, {230, 124});
    Backdrop(season, kShade);
    for (int i = 0; i < 3; ++i) {
        GameObject* label = ObjectOf(clock.calendarLabels[i]);
        Pin(label, {0.5f, 1}, {0, -6.0f - 38.0f * static_cast<float>(i)}, {220, 36});
        Style(label, 26, kInk);
    }

    Cover(clock.status.Get());
    Cover(clock.statusBackdrop.Get());
    Pin(ObjectOf(clock.startBattle), {1, 1}, {-16, -16}, {190, 60});
    // The home bar: a dark track, the red fill of the home's health, its numbers on top.
    if (GameObject* bar = ObjectOf(battle.homeBar)) {
        Pin(bar, {0.5f, 1}, {0, -22}, {440, 34});
        Backdrop(bar, {0.10f, 0.07f, 0.05f, 0.85f});
        if (!bar->transform()->Find("Fill")) {
            GameObject* fill = GameObject::Create("Fill", bar->transform());
            fill->transform()->SetAsFirstSibling();
            Cover(fill, 4);
            fill->AddComponent<Image>()->SetColor({0.88f, 0.20f, 0.18f, 1});
        }
        GameObject* numbers = ObjectOf(battle.homeBarText);
        Cover(numbers);
        Style(numbers, 22, kInk);
    }
    Pin(battle.goHomeButton.Get(), {1, 1}, {-16, -86}, {190, 60});

    GameObject* banner = clock.banner.Get();
    Pin(banner, {0.5f, 0.5f}, {0, 170}, {1100, 80});
    Style(banner, 44, {1.0f, 0.93f, 0.62f, 1});

    Cover(battle.hitFlash.Get());
    // The timing bar low in the middle, between the stick and the action buttons, its icon clear
    // of them too; the dialog opens above it.
    Pin(ObjectOf(attack.timingBar), {0.5f, 0}, {-20, 40}, {460, 40});

    Pin(messages.feed.Get(), {0, 0.5f}, {16, 10}, {420, 240});
    // The action buttons sit where the window puts touch controls; their cooldown labels fill them.
    for (const Ref<TouchButton>& button : player.actionButtons) {
        GameObject* label = button && button->label() ? button->label()->gameObject() : nullptr;
        Cover(label);
        Style(label, 34, kInk);
    }
    // The ending panel over the rest of the display (the settings panel alone above it): shown, it
    // takes the touches, and its two buttons below its words.
    if (GameObject* ending = clock.ending.Get()) {
        ending->transform()->SetAsLastSibling();
        Cover(ending);
        Backdrop(ending, {0.02f, 0.02f, 0.05f, 0.82f});
        GameObject* words = ObjectOf(clock.endingText);
        Pin(words, {0.5f, 0.5f}, {0, 40}, {1100, 120});
        Style(words, 48, kInk);
        const char* buttons[] = {EndingPanel::kNewCycleButton, EndingPanel::kQuitButton};
        for (int i = 0; i < 2; ++i) {
            GameObject* button = HudLayout::Find(ending, buttons[i]);
            Pin(button, {0.5f, 0.5f}, {i == 0 ? -150.0f : 150.0f, -90}, {240, 64});
            HudLayout::ButtonLabel(button, 28);
        }
    }
    HudLayout::LayOutSettingsPanel(services.settings.Get());
}
