// Scene "Main": the interface's part under "Canvas": the status bars' hunger bar and coin text, the
// item panel with its window "信息面板" and buttons, the eat panel, the coin panel "输入金币UI", the
// yes/no dialog and the critical-combo text with the clips its shake plays.
#include <string>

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
#include "engine/ui.h"

using namespace engine;
using WorldBuild::AddClips;

namespace {

// The item panel's buttons, in the order they sit on screen.
const char* const kItemButtons[] = {"吃掉", "拿走", "种下", "升级", "放置", "使用", "关闭"};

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
    go->AddComponent<Image>();
    auto* button = go->AddComponent<Button>();
    Label(go, "Text", name);
    return button;
}

Transform* FindUnder(GameObject* root, const char* path) {
    Transform* t = root->transform()->Find(path);
    if (!t) Log::Error(std::string("[MainHud] 未找到界面对象: ") + path);
    return t;
}

// The bars the home built (its health bar) get the hunger bar and the coin text beside them.
void WireStatusPanel(GameObject* hud) {
    Transform* status = FindUnder(hud, "玩家状态");
    auto* panel = status ? status->gameObject()->GetComponent<PlayerStatePanel>() : nullptr;
    if (!panel) {
        Log::Error("[MainHud] 玩家状态面板缺少 PlayerStatePanel");
        return;
    }
    if (Transform* bar = FindUnder(hud, "玩家状态/家园血条")) {
        panel->homeSlider = bar->gameObject()->GetComponent<Slider>();
        if (Transform* text = bar->Find("Text"))
            panel->homeHealthText = text->gameObject()->GetComponent<Text>();
    }
    auto* hunger = Widget(status->gameObject(), "饥饿条")->AddComponent<Slider>();
    hunger->SetValueWithoutNotify(1.0f);
    panel->hungerSlider = hunger;
    panel->coinText = Label(status->gameObject(), "森魂", "森魂：0");
}

void BuildItemPanel(GameObject* hud, SimpleActor* actor) {
    GameObject* root = Widget(hud, "物品交互");
    Widget(root, "信息面板")->AddComponent<Image>();
    GameObject* buttons = Widget(root, "按钮");
    std::vector<std::pair<std::string, Button*>> made;
    for (const char* name : kItemButtons) made.emplace_back(name, LabelledButton(buttons, name));
    auto* panel = root->AddComponent<InteractionMesPanel>();
    panel->simpleActor = actor;
    panel->btnParent = buttons->transform();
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
    GameObject* window = Widget(root, "吃");
    auto* mouth = LabelledButton(window, "嘴");
    mouth->GetComponent<Image>()->SetSprite("嘴闭");
    LabelledButton(window, "吃的丢掉");
    window->SetActive(false);
    auto* panel = root->AddComponent<EatPanel>();
    panel->eatPanel = window;
    panel->eatImage = {"嘴闭", "嘴张"};
}

void BuildCoinPanel(GameObject* hud) {
    GameObject* root = Widget(hud, "输入金币UI");
    auto* slider = Widget(root, "滑条")->AddComponent<Slider>();
    Text* amount = Label(root, "数量", "0");
    Button* confirm = LabelledButton(root, "确定");
    Ref<GameObject> self(root);
    LabelledButton(root, "返回")->onClick.AddListener([self] {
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
    GameObject* window = Widget(root, "窗口");
    window->AddComponent<Image>();
    auto* text = Widget(window, "文字")->AddComponent<RichText>();
    Button* yes = LabelledButton(window, "是");
    Button* no = LabelledButton(window, "否");
    auto* dialog = root->AddComponent<OnInformationMessPanel>();
    dialog->mesPanel = window;
    dialog->mesText = text;
    dialog->yesButton = yes;
    dialog->noButton = no;
}

// The combo text, and what its shake plays: the action buttons, the attack label and the home.
void BuildComboText(GameObject* hud) {
    auto* ui = hud->GetComponent<MyUIManager>();
    if (!ui) {
        Log::Error("[MainHud] Canvas 缺少 MyUIManager");
        return;
    }
    GameObject* combo = Widget(hud, "暴击文字");
    combo->GetComponent<RectTransform>()->SetAnchoredPosition({0.0f, 200.0f});
    ui->criticalStrikeText = combo->AddComponent<RichText>();
    ui->animationText = AddClips(combo, {MyUIManager::kComboClip}, 0.5f);
    combo->SetActive(false);

    if (Transform* group = hud->transform()->Find("动作按钮"))
        for (Transform* button : group->children())
            ui->otherBtnsAnim.emplace_back(
                AddClips(button->gameObject(), {MyUIManager::kButtonShakeClip}, 0.3f));
    if (Transform* label = hud->transform()->Find("动作按钮/攻击1/Text"))
        ui->textShakeAnim = AddClips(label->gameObject(), {MyUIManager::kTextShakeClip}, 0.4f);
    if (GameObject* home = GameObject::Find("家树墩/家被攻击目标"))
        ui->homeAnim = home->GetComponent<Animation>();
}

}  // namespace

void BuildMainHud(MainSceneParts& parts) {
    if (!parts.hud) {
        Log::Error("[MainHud] 没有界面根对象");
        return;
    }
    SimpleActor* actor = parts.player ? parts.player->GetComponent<SimpleActor>() : nullptr;
    WireStatusPanel(parts.hud);
    BuildItemPanel(parts.hud, actor);
    BuildEatPanel(parts.hud);
    BuildCoinPanel(parts.hud);
    BuildDialog(parts.hud);
    BuildComboText(parts.hud);
}
