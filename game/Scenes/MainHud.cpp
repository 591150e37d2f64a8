// Scene "Main": where the display's widgets sit on a landscape screen (a 720-unit-high canvas),
// their sizes and colours: the calendar at the top left, the home bar at the top centre, the
// start-battle and settings buttons at the top right, the banner across the upper middle, the
// message feed at the left above the stick, the timing bar low in the middle and the ending panel
// over everything. Runs after the parts have built the display root's objects.
#include <string>

#include "HudLayout.h"
#include "MainScene.h"
#include "engine/object.h"
#include "engine/ui.h"

using namespace engine;

using HudLayout::Backdrop;
using HudLayout::Cover;
using HudLayout::Find;
using HudLayout::Pin;
using HudLayout::Style;

namespace {

constexpr Color kInk{1.0f, 1.0f, 1.0f, 1.0f};
constexpr Color kShade{0.0f, 0.0f, 0.0f, 0.35f};

}  // namespace

void LayOutMainHud(MainSceneParts& parts) {
    GameObject* hud = parts.hud;
    if (!hud) return;

    GameObject* season = Find(hud, "季节");
    Pin(season, {0, 1}, {16, -16}, {230, 124});
    Backdrop(season, kShade);
    const char* labels[] = {"春天", "天数", "白天"};
    for (int i = 0; i < 3; ++i) {
        GameObject* label = Find(hud, std::string("季节/") + labels[i]);
        Pin(label, {0.5f, 1}, {0, -6.0f - 38.0f * static_cast<float>(i)}, {220, 36});
        Style(label, 26, kInk);
    }

    Cover(Find(hud, "玩家状态"));
    Cover(Find(hud, "玩家状态/bg"));
    Pin(Find(hud, "玩家状态/bg/战斗开始"), {1, 1}, {-16, -16}, {190, 60});
    // The home bar: a dark track, the red fill of the home's health, its numbers on top.
    if (GameObject* bar = Find(hud, "玩家状态/家园血条")) {
        Pin(bar, {0.5f, 1}, {0, -22}, {440, 34});
        Backdrop(bar, {0.10f, 0.07f, 0.05f, 0.85f});
        if (!bar->transform()->Find("Fill")) {
            GameObject* fill = GameObject::Create("Fill", bar->transform());
            fill->transform()->SetAsFirstSibling();
            Cover(fill, 4);
            fill->AddComponent<Image>()->SetColor({0.88f, 0.20f, 0.18f, 1});
        }
        GameObject* numbers = Find(hud, "玩家状态/家园血条/Text");
        Cover(numbers);
        Style(numbers, 22, kInk);
    }
    Pin(Find(hud, "回家"), {1, 1}, {-16, -86}, {190, 60});

    GameObject* banner = Find(hud, "夜晚文字");
    Pin(banner, {0.5f, 0.5f}, {0, 170}, {1100, 80});
    Style(banner, 44, {1.0f, 0.93f, 0.62f, 1});

    Cover(Find(hud, "红屏"));
    // The timing bar low in the middle, between the stick and the action buttons, its icon clear
    // of them too; the dialog opens above it.
    Pin(Find(hud, "暴力攻击检测"), {0.5f, 0}, {-20, 40}, {460, 40});

    Pin(Find(hud, "消息提示"), {0, 0.5f}, {16, 10}, {420, 240});
    // The action buttons sit where the window puts touch controls; their cooldown labels fill them.
    for (const char* name : {"攻击1", "观察", "放下", "挖掘", "回家"}) {
        GameObject* label = Find(hud, std::string("动作按钮/") + name + "/Text");
        Cover(label);
        Style(label, 34, kInk);
    }
    HudLayout::LayOutSettingsPanel(Find(hud, "设置"));

    if (GameObject* ending = Find(hud, "最后结束")) {
        Cover(ending);
        Backdrop(ending, {0.02f, 0.02f, 0.05f, 0.82f});
        GameObject* words = Find(hud, "最后结束/文字");
        Pin(words, {0.5f, 0.5f}, {0, 0}, {1100, 120});
        Style(words, 48, kInk);
    }
}
