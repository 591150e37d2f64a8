/*
 * Places and styles the home scene's HUD and the settings panel after their objects have been
 * built. The layout functions look widgets up by name and pass the result to small helpers that
 * anchor, stretch, colour or label them. A failed lookup gives null, which the helpers accept and
 * ignore, so a missing widget is skipped without stopping the rest. Parts added here, such as back
 * layers, slider handles and labels, are looked for first, so laying out the same panel again does
 * not double them. The message line's template is kept here too.
 */
#include "HudLayout.h"

#include "engine/object.h"
#include "engine/scene.h"
#include "engine/ui.h"

using namespace engine;

namespace HudLayout {

namespace {

// Adds the RectTransform when there is none, so callers can place objects that were created plain.
RectTransform* RectOf(GameObject* go) {
    auto* rt = go->GetComponent<RectTransform>();
    return rt ? rt : go->AddComponent<RectTransform>();
}

constexpr Color kPanel{0.06f, 0.08f, 0.12f, 0.90f};
constexpr Color kDim{0.0f, 0.0f, 0.0f, 0.45f};

// A child image placed first under `go`, drawn behind its other children: as large as `go`
// grown by `grow` each way.
GameObject* BackLayer(GameObject* go, const std::string& name, Color color, float grow) {
    // An existing layer of this name is reused and keeps its colour; `color` counts only on
    // creation.
    GameObject* layer = Find(go, name);
    if (!layer) {
        layer = GameObject::Create(name, go->transform());
        layer->AddComponent<Image>()->SetColor(color);
    }
    // Runs on each call, so of several layers under one parent the one laid last ends up furthest
    // back.
    layer->transform()->SetAsFirstSibling();
    // A negative inset grows the layer: `grow` 8000 makes it 16000 larger than its parent on each
    // axis.
    Cover(layer, -grow);
    return layer;
}

}  // namespace

// Gives null for a null root as well as for no match, so lookups can be chained.
GameObject* Find(GameObject* root, const std::string& path) {
    Transform* t = root ? root->transform()->Find(path) : nullptr;
    return t ? t->gameObject() : nullptr;
}

// Both anchors meet in one point, which makes `size` the real size, and the pivot is that same
// point. Anchor {1, 0} with position {-16, 16} therefore puts the bottom right corner 16 left of
// and 16 above the parent's.
void Pin(GameObject* go, Vector2 anchor, Vector2 position, Vector2 size) {
    if (!go) return;
    RectTransform* rt = RectOf(go);
    rt->SetAnchorMin(anchor);
    rt->SetAnchorMax(anchor);
    rt->SetPivot(anchor);
    rt->SetAnchoredPosition(position);
    rt->SetSizeDelta(size);
}

void Cover(GameObject* go, float inset) {
    if (!go) return;
    RectTransform* rt = RectOf(go);
    rt->SetAnchorMin({0, 0});
    rt->SetAnchorMax({1, 1});
    rt->SetPivot({0.5f, 0.5f});
    rt->SetAnchoredPosition({});
    // With stretched anchors the size is relative to the parent: an inset of 10 gives -20 per
    // axis, 10 on each side.
    rt->SetSizeDelta({-2 * inset, -2 * inset});
}

void Style(GameObject* go, int fontSize, Color color) {
    if (!go) return;
    if (auto* text = go->GetComponent<Text>()) {
        text->SetFontSize(fontSize);
        text->SetColor(color);
    }
}

// An object that already has an Image keeps it, colour included.
void Backdrop(GameObject* go, Color color) {
    if (go && !go->GetComponent<Image>()) go->AddComponent<Image>()->SetColor(color);
}

void ButtonLabel(GameObject* button, int fontSize) {
    GameObject* label = Find(button, "Text");
    Cover(label);
    Style(label, fontSize);
}

// The static lives until the program ends, so the address HomeScene stores stays valid. The lambda
// makes a new line object at each call.
const Template& MessageLine() {
    static const Template line{"MessageText", "",
                               [] {
                                   GameObject* go = GameObject::Create("MessageText");
                                   go->AddComponent<RectTransform>()->SetSizeDelta({420.0f, 30.0f});
                                   auto* text = go->AddComponent<Text>();
                                   text->SetFontSize(22);
                                   text->SetColor(Color::white());
                                   go->AddComponent<CanvasGroup>();
                                   return go;
                               },
                               ""};
    return line;
}

void SliderHandle(GameObject* slider) {
    if (!slider || Find(slider, "Handle")) return;
    RectTransform* rt = RectOf(GameObject::Create("Handle", slider->transform()));
    rt->SetAnchorMin({0, 0});
    rt->SetAnchorMax({0, 1});
    // Width 20, but the height is 16 more than the slider's because the anchors stretch upwards:
    // 48 on a slider 32 high.
    rt->SetSizeDelta({20, 16});
}

void LayOutSettingsPanel(GameObject* settings) {
    if (!settings) return;
    Cover(settings);
    // Above everything else on the display: open, it takes every touch on it and around it.
    settings->transform()->SetAsLastSibling();
    GameObject* open = Find(settings, "设置按钮");
    Pin(open, {1, 1}, {-222, -16}, {110, 60});
    // Has to come before ButtonLabel, which styles only a label that exists.
    if (open && !Find(open, "Text"))
        GameObject::Create("Text", open->transform())->AddComponent<Text>()->SetText("设置");
    ButtonLabel(open, 26);
    GameObject* window = Find(settings, "设置面板");
    Pin(window, {0.5f, 0.5f}, {0, 0}, {560, 440});
    if (window) {
        // The panel goes first and the shade second, as each call moves its layer to the very
        // back. Drawn from the back that gives shade, panel, controls; swapped, the shade would
        // darken the panel.
        BackLayer(window, "底板", kPanel, 0);
        // The shade over the whole display, however tall, behind the window.
        BackLayer(window, "遮罩", kDim, 8000);
    }
    const std::pair<const char*, const char*> sliders[] = {{"音乐音量", "音乐"}, {"音效音量", "音效"}};
    for (int i = 0; i < 2; ++i) {
        GameObject* slider = Find(window, sliders[i].first);
        // The sliders hang at y -40 and -104. The shift of 50 to the right leaves room for the
        // label, which ends 10 short of the slider's left edge.
        Pin(slider, {0.5f, 1}, {50, -40.0f - 64.0f * static_cast<float>(i)}, {360, 32});
        if (slider && !Find(slider, "标签")) {
            GameObject* label = GameObject::Create("标签", slider->transform());
            Pin(label, {0, 0.5f}, {-110, 0}, {100, 32});
            label->AddComponent<Text>()->SetText(sliders[i].second);
            Style(label, 24);
        }
        SliderHandle(slider);
    }
    // The order sets the grid: each pair of neighbours fills one row, left then right.
    const char* buttons[] = {"高画质", "低画质", "30帧", "60帧", "退出游戏", "关闭"};
    for (int i = 0; i < 6; ++i) {
        GameObject* button = Find(window, buttons[i]);
        float x = i % 2 == 0 ? -125.0f : 125.0f;
        // The integer division gives the row. For i = 5 it is 2, so "关闭" sits at x 125, y -342 and
        // ends at -402, inside the window's 440.
        float y = -190.0f - 76.0f * static_cast<float>(i / 2);
        Pin(button, {0.5f, 1}, {x, y}, {220, 60});
        ButtonLabel(button, 26);
    }
}

// The two roots are handled apart, so either may be null and the other is still laid out.
void LayOutHomeHud(GameObject* canvas, GameObject* controls) {
    if (canvas) {
        Pin(Find(canvas, "出门"), {1, 0}, {-16, 16}, {180, 64});
        ButtonLabel(Find(canvas, "出门"), 28);
        Pin(Find(canvas, "删除存档"), {0, 1}, {16, -16}, {180, 60});
        ButtonLabel(Find(canvas, "删除存档"), 24);
        Pin(Find(canvas, "睡觉"), {0.5f, 0}, {0, 90}, {220, 64});
        ButtonLabel(Find(canvas, "睡觉"), 28);
        // Fills heights 40 to 66, which leaves 24 below the sleep button that starts at 90.
        Pin(Find(canvas, "睡眠进度"), {0.5f, 0}, {0, 40}, {520, 26});
        Pin(Find(canvas, "消息提示"), {0, 0.5f}, {16, 10}, {420, 240});
        LayOutSettingsPanel(Find(canvas, "设置"));
    }
    // The first-start window between the stick and the right-hand buttons.
    if (GameObject* window = Find(controls, "信息窗口")) {
        Pin(window, {0.5f, 0.5f}, {0, 20}, {560, 340});
        Backdrop(window, kPanel);
        GameObject* words = Find(window, "文字");
        // The words end 244 below the window's top and the close button begins at 256, so a taller
        // text box would run into it.
        Pin(words, {0.5f, 1}, {0, -24}, {500, 220});
        Style(words, 26);
        Pin(Find(window, "关闭"), {0.5f, 0}, {0, 24}, {200, 60});
        ButtonLabel(Find(window, "关闭"), 26);
    }
}

}  // namespace HudLayout
