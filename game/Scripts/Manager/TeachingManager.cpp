#include "Manager/TeachingManager.h"

#include <array>
#include <functional>
#include <nlohmann/json.hpp>

#include "Events/GameEvents.h"
#include "Tools/DelayUtils.h"
#include "engine/prefs.h"
#include "engine/report.h"

using engine::PlayerPrefs;

namespace {

using Answer = std::function<void(bool)>;

constexpr const char* kTeachingModeText = "Velbrin我们一定要坚持12天,保护我们的家<color=red>树墩</color>!";
constexpr const char* kTeachingModeFollowUp =
    "离开<color=red>家园</color>去野外，首先我们要去利用<color=red>挖掘</color>按钮挖掘一些可以阻挡敌人的"
    "泥土方块！野外的物品也可以拾取！";
constexpr const char* kPickUpFollowUp = "点击<color=red>观察</color>按钮，可以拾取，我们最多能拿5个物品！";

struct TimedTip {
    float after;
    const char* flag;
    const char* text;
};
// The first timed tip ("TeachingMode", at 2 s) has an answer and belongs to the component.
constexpr std::array<TimedTip, 4> kTimedTips{{
    {60.0f, "oneat", "攻击<color=red>树木</color>，可以获得<color=red>食物</color>！"},
    {150.0f, "oneattt", "攻击<color=red>树木</color>，可以获得<color=red>食物</color>！"},
    {200.0f, "onshowstart", "如果你准备好了，可以点击<color=red>夜晚战斗</color>按钮！"},
    {230.0f, "dragonlevelupup", "观察龙，可以给<color=red>龙升级</color>"},
}};

struct KeyedTip {
    const char* key;
    const char* text;
    bool pickUpFollowUp;  // answered yes: the pick-up hint 1 s later
};
constexpr std::array<KeyedTip, 11> kKeyedTips{{
    {"第一次去野外", "这就是野外了，会有很多<color=red>危险</color>！", false},
    {"第一次拿物品", "人类你好棒！我们最多可以拿起<color=red>5</color>个物品，我们可以带回去保存起来！",
     false},
    {"第一次放下泥土",
     "这些<color=red>泥土方块</color>非常重要，可以组成我们的防御，敌人<color=red>首先攻击</"
     "color>的就是这些泥土方块！",
     false},
    {"第一次丢龙蛋", "龙蛋，点击<color=red>观察</color>按钮，可以进行孵化！", false},
    {"第一次丢小鸟", "我们最多可以获得<color=red>5</color>只小鸟帮助我们！", false},
    {"第一次掉落食物",
     "哇，获得一个苹果，苹果是我们补充<color=red>饥饿</"
     "color>的重要来源！饥饿属性在右上角可以看到，我们不能让饥饿"
     "到最低！会降低家园生命！",
     false},
    {"第一次掉落小鸟", "哇，太棒了，获得一个小鸟，快拿回去，小鸟可以协助我们攻击来犯的虫类！", false},
    {"第一次开始战斗",
     "夜晚到了，开始战斗，利用<color=red>音乐节奏</"
     "color>来点击确定攻击敌人！注意，敌人首先会攻击<color=red>泥土方块"
     "</color>!最后是家园树墩！",
     false},
    {"泥土防御",
     "<color=red>泥土</color>很重要！可以进行防御<color=red>敌人</color>，离家园越远泥土质地越硬哦！", true},
    {"龙蛋出现",
     "哇哦！运气真好！获得<color=red>龙蛋</"
     "color>？快拿回去孵化出小龙，帮助我们打击来的敌人！我们最多可以拥有<color="
     "red>3</color>个龙蛋！",
     true},
    {"第一次回家",
     "进入的区域是我们的家，现在你可以放下物品，迎接挑战保卫家园！点击<color=red夜晚战斗</"
     "color>可以直接挑战！",
     false},
}};

// Every flag a tip is guarded by: the timed tips' own, then those of the keyed tips' callers.
constexpr std::array<const char*, 15> kTipFlags{
    "TeachingMode", "oneat",     "oneattt",   "onshowstart",  "dragonlevelupup", "FirstWild",
    "PickUpCount",  "FirstWall", "FirstSeed", "FirstPetBird", "FirstDropFood",   "FirstDropPetBird",
    "FirstBattle",  "onTip",     "longdanTip"};

// A tip reaches the player only through a dialog that listens at that moment.
bool ShowInDialog(const char* text, Answer answer) {
    if (GameEvents::OnInformationMessYesNoEvent.Empty()) return false;
    GameEvents::OnInformationMessYesNoEvent.Invoke(true, text, std::move(answer));
    return true;
}

// A follow-up `delay` s after a yes; its own answer does nothing.
Answer FollowUpOnYes(float delay, const char* text) {
    return [delay, text](bool yes) {
        if (!yes) return;
        DelayUtils::DelayStatic(delay, [text] { ShowInDialog(text, [](bool) {}); });
    };
}

// Shown once: the flag is set only when a dialog showed the tip, so a tip that falls due where no
// dialog listens (another scene) comes again at the next start of scene "Main".
void ShowTimedTip(const char* flag, const char* text, Answer answer) {
    if (PlayerPrefs::GetInt(flag, 0) != 0) return;
    if (ShowInDialog(text, std::move(answer))) PlayerPrefs::SetInt(flag, 1);
}

}  // namespace

void TeachingManager::Awake() {
    Instance = this;
    engine::StateDump::Register(this, "tips", [] {
        nlohmann::json flags = nlohmann::json::object();
        for (const char* flag : kTipFlags) flags[flag] = PlayerPrefs::GetInt(flag, 0);
        return flags;
    });
}

void TeachingManager::Start() {
    DelayUtils::Delay(
        2.0f, [this] { ShowTeachingMode(); }, this);
    // These outlive the scene: each reaches the dialog of whatever scene is loaded when it falls due.
    for (const TimedTip& tip : kTimedTips)
        DelayUtils::DelayStatic(tip.after, [tip] { ShowTimedTip(tip.flag, tip.text, nullptr); });
}

void TeachingManager::ShowTeachingMode() {
    ShowTimedTip("TeachingMode", kTeachingModeText, FollowUpOnYes(3.0f, kTeachingModeFollowUp));
}

void TeachingManager::ShowTextToTeachingType(const std::string& key) {
    DelayUtils::DelayStatic(kKeyedTipDelay, [key] {
        for (const KeyedTip& tip : kKeyedTips) {
            if (key != tip.key) continue;
            ShowInDialog(tip.text, tip.pickUpFollowUp ? FollowUpOnYes(1.0f, kPickUpFollowUp) : nullptr);
            return;
        }
    });
}
