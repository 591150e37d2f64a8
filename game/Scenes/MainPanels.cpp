// Scene "Main": the interface's part under "Canvas": the status bars' hunger bar and coin text, the
// item panel with its window "信息面板" and buttons, the eat panel, the coin panel "输入金币UI", the
// yes/no dialog and the critical-combo text with the clips its shake plays, each where it sits on a
// landscape screen (a canvas 720 units high).
#include <string>

#include "Home/HomeItem.h"
#include "HudLayout.h"
#include "MainScene.h"
#include "Player/SimpleActor.h"
#include "UI/CoinSliderPanel.h"
#include "UI/EatPanel.h"
#include "UI/InteractionMesPanel.h"
#include "UI/MyUIManager.h"
#include "UI/OnInformationMessPanel.h"
#include "UI/PlayerStatePanel.h"
#include "WorldBuild.h"
#include "engine/animation.h"
#include "engine/log.h"
#include "engine/object.h"
#include "engine/report.h"
#include "engine/touch.h"
#include "engine/ui.h"

using namespace engine;
using HudLayout::Backdrop;
using HudLayout::ButtonLabel;
using HudLayout::Cover;
using HudLayout::Find;
using HudLayout::Pin;
using HudLayout::Style;
using WorldBuild::AddClips;

namespace {

constexpr Color kPanel{0.06f, 0.08f, 0.12f, 0.90f};
constexpr Color kButton{0.20f, 0.42f, 0.28f, 0.95f};

// The item panel's buttons and their places in its row, from its left edge after the item's name,
// "关闭" at its right end. No kind shows two buttons of one place, so every kind's buttons stand
// side by side: "拿走" first, then the kind's own ("吃掉", "种下", "升级" and "放置", "使用").
struct ItemButton {
    const char* name;
    float x;  // from the row's left edge; below 0: from its right edge
};
constexpr float kNameWidth = 170.0f;
constexpr float kButtonStep = 116.0f;
constexpr ItemButton kItemButtons[] = {
    {"吃掉", kNameWidth + 20 + kButtonStep},
    {"拿走", kNameWidth + 20},
    {"种下", kNameWidth + 20 + kButtonStep},
    {"升级", kNameWidth + 20 + kButtonStep},
    {"放置", kNameWidth + 20 + 2 * kButtonStep},
    {"使用", kNameWidth + 20 + kButtonStep},
    {"关闭", -8},
};

GameObject* Widget(GameObject* parent, const std::string& name) {
    GameObject* go = GameObject::Create(name, parent->transform());
    go->AddComponent<RectTransform>();
    return go;
}

Text* Label(GameObject* parent, const std::string& name, const std::string& text) {
    auto* label = Widget(parent, name)->AddComponent<Text>();
    label->SetText(text);
    return label;
}

Button* LabelledButton(GameObject* parent, const std::string& name) {
    GameObject* go = Widget(parent, name);
    go->AddComponent<Image>()->SetColor(kButton);
    auto* button = go->AddComponent<Button>();
    Label(go, "Text", name);
    return button;
}

// The bars the home built (its health bar) get the hunger bar and the coin text beside them.
void WireStatusPanel(const MainBattlePart& battle) {
    PlayerStatePanel* panel = battle.statusPanel.Get();
    if (!panel) {
        Log::Error("[MainPanels] 玩家状态面板缺少 PlayerStatePanel");
        return;
    }
    panel->homeSlider = battle.homeBar;
    panel->homeHealthText = battle.homeBarText;
    GameObject* status = panel->gameObject();
    auto* hunger = Widget(status, "饥饿条")->AddComponent<Slider>();
    hunger->SetValueWithoutNotify(1.0f);
    panel->hungerSlider = hunger;
    panel->coinText = Label(status, "森魂", "森魂：0");
    // Under the home bar: the hunger bar, then the coins.
    Pin(hunger->gameObject(), {0.5f, 1}, {0, -62}, {440, 20});
    Backdrop(hunger->gameObject(), {0.10f, 0.07f, 0.05f, 0.85f});
    Pin(panel->coinText->gameObject(), {0.5f, 1}, {0, -88}, {300, 30});
    Style(panel->coinText->gameObject(), 22, {1.0f, 0.93f, 0.62f, 1});
}

void BuildItemPanel(GameObject* hud, SimpleActor* actor) {
    GameObject* root = Widget(hud, "物品交互");
    Cover(root);
    GameObject* window = Widget(root, "信息面板");
    window->AddComponent<Image>()->SetColor(kPanel);
    // A row under the status bars, clear of the calendar, the action buttons and the girl: the
    // observed item's name, then its buttons.
    Pin(window, {0.5f, 1}, {0, -124}, {680, 62});
    Text* itemName = Label(window, "名字", "");
    Pin(itemName->gameObject(), {0, 0.5f}, {12, 0}, {kNameWidth, 48});
    Style(itemName->gameObject(), 26, {1.0f, 0.93f, 0.62f, 1});
    GameObject* buttons = Widget(root, "按钮");
    Pin(buttons, {0.5f, 1}, {0, -131}, {680, 48});
    std::vector<std::pair<std::string, Button*>> made;
    for (const ItemButton& b : kItemButtons) {
        Button* button = LabelledButton(buttons, b.name);
        Pin(button->gameObject(), {b.x < 0 ? 1.0f : 0.0f, 0.5f}, {b.x, 0}, {110, 48});
        ButtonLabel(button->gameObject(), 24);
        made.emplace_back(b.name, button);
    }
    auto* panel = root->AddComponent<InteractionMesPanel>();
    panel->simpleActor = actor;
    panel->btnParent = buttons->transform();
    panel->itemNameText = itemName;
    // A press passes its name on, then the panel closes: the command has taken over.
    Ref<InteractionMesPanel> ref(panel);
    for (auto& [name, button] : made)
        button->onClick.AddListener([ref, name = name] {
            if (!ref) return;
            ref->OnClickBtnEvent(name);
            if (ref) ref->CloseInteractionPanel();
        });
}

void BuildEatPanel(GameObject* hud) {
    GameObject* root = Widget(hud, "吃饭面板");
    Cover(root);
    GameObject* window = Widget(root, "吃");
    // Where the item panel stood, whose "吃掉" opened it: the dialog below stays free.
    Pin(window, {0.5f, 1}, {0, -124}, {420, 100});
    Backdrop(window, kPanel);
    auto* mouth = LabelledButton(window, "嘴");
    mouth->GetComponent<Image>()->SetSprite(kMouthClosed);
    Button* away = LabelledButton(window, "吃的丢掉");
    Pin(mouth->gameObject(), {0.5f, 0.5f}, {-100, 0}, {170, 80});
    Pin(away->gameObject(), {0.5f, 0.5f}, {100, 0}, {170, 80});
    ButtonLabel(mouth->gameObject(), 28);
    // Its name to the right of the mouth its sprite shows.
    Pin(Find(mouth->gameObject(), "Text"), {0.5f, 0.5f}, {28, 0}, {100, 80});
    ButtonLabel(away->gameObject(), 24);
    window->SetActive(false);
    auto* panel = root->AddComponent<EatPanel>();
    panel->eatPanel = window;
    panel->eatImage = {kMouthClosed, kMouthOpen};
}

void BuildCoinPanel(GameObject* hud) {
    GameObject* root = Widget(hud, "输入金币UI");
    Pin(root, {0.5f, 0.5f}, {0, 0}, {480, 260});
    Backdrop(root, kPanel);
    auto* slider = Widget(root, "滑条")->AddComponent<Slider>();
    Pin(slider->gameObject(), {0.5f, 1}, {0, -60}, {400, 30});
    HudLayout::SliderHandle(slider->gameObject());
    Text* amount = Label(root, "数量", "0");
    Pin(amount->gameObject(), {0.5f, 1}, {0, -110}, {200, 40});
    Style(amount->gameObject(), 30, {1.0f, 0.93f, 0.62f, 1});
    Button* confirm = LabelledButton(root, "确定");
    Button* back = LabelledButton(root, "返回");
    Pin(confirm->gameObject(), {0.5f, 0}, {-90, 20}, {150, 56});
    Pin(back->gameObject(), {0.5f, 0}, {90, 20}, {150, 56});
    ButtonLabel(confirm->gameObject(), 24);
    ButtonLabel(back->gameObject(), 24);
    Ref<GameObject> self(root);
    back->onClick.AddListener([self] {
        if (self) self->SetActive(false);
    });
    auto* panel = root->AddComponent<CoinSliderPanel>();
    panel->coinSlider = slider;
    panel->currentCoinText = amount;
    panel->confirmButton = confirm;
    Ref<CoinSliderPanel> ref(panel);
    StateDump::Register(panel, "coinPanel", [ref] { return ref ? ref->DumpState() : nlohmann::json(); });
    root->SetActive(false);
}

void BuildDialog(GameObject* hud) {
    GameObject* root = Widget(hud, "提示面板");
    Cover(root);
    GameObject* window = Widget(root, "窗口");
    window->AddComponent<Image>()->SetColor(kPanel);
    // A low strip between the stick and the action buttons, just above the timing bar, the answers
    // beside the words: she, the ground before her (where a dug block lands or an egg lies), the
    // banner and the bar stay in view.
    Pin(window, {0.5f, 0}, {-10, 96}, {590, 110});
    auto* text = Widget(window, "文字")->AddComponent<RichText>();
    Pin(text->gameObject(), {0, 0.5f}, {14, 0}, {420, 100});
    Style(text->gameObject(), 22);
    Button* yes = LabelledButton(window, "是");
    Button* no = LabelledButton(window, "否");
    Pin(yes->gameObject(), {1, 0.5f}, {-14, 26}, {130, 44});
    Pin(no->gameObject(), {1, 0.5f}, {-14, -26}, {130, 44});
    ButtonLabel(yes->gameObject(), 24);
    ButtonLabel(no->gameObject(), 24);
    auto* dialog = root->AddComponent<OnInformationMessPanel>();
    dialog->mesPanel = window;
    dialog->mesText = text;
    dialog->yesButton = yes;
    dialog->noButton = no;
}

// The combo text, and what its shake plays: the action buttons, the attack label and the home.
void BuildComboText(GameObject* hud, const MainBattlePart& battle, const MainPlayerPart& player) {
    auto* ui = hud->GetComponent<MyUIManager>();
    if (!ui) {
        Log::Error("[MainPanels] Canvas 缺少 MyUIManager");
        return;
    }
    GameObject* combo = Widget(hud, "暴击文字");
    Pin(combo, {0.5f, 0.5f}, {0, 110}, {600, 80});  // its rest position, taken when the display starts
    ui->criticalStrikeText = combo->AddComponent<RichText>();
    Style(combo, 48, {1.0f, 0.55f, 0.1f, 1});
    ui->animationText = AddClips(combo, {MyUIManager::kComboClip}, 0.5f);
    combo->SetActive(false);

    for (const Ref<TouchButton>& button : player.actionButtons)
        if (button)
            ui->otherBtnsAnim.emplace_back(
                AddClips(button->gameObject(), {MyUIManager::kButtonShakeClip}, 0.3f));
    // The attack button is the first.
    if (!player.actionButtons.empty() && player.actionButtons.front())
        if (Text* label = player.actionButtons.front()->label())
            ui->textShakeAnim = AddClips(label->gameObject(), {MyUIManager::kTextShakeClip}, 0.4f);
    if (battle.home) ui->homeAnim = battle.home->GetComponent<Animation>();
}

}  // namespace

void BuildMainPanels(const MainClockPart& clock, const MainBattlePart& battle, const MainPlayerPart& player) {
    GameObject* hud = clock.hud.Get();
    if (!hud) {
        Log::Error("[MainPanels] 没有界面根对象");
        return;
    }
    WireStatusPanel(battle);
    BuildItemPanel(hud, player.actor.Get());
    BuildEatPanel(hud);
    BuildCoinPanel(hud);
    BuildDialog(hud);
    BuildComboText(hud, battle, player);
}
