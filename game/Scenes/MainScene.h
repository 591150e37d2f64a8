#pragma once
// Scene "Main", the world, built by one builder per area. A builder returns, as handles, what it
// made that a later builder builds on, and takes the parts it builds on: so no builder can run
// before the ones whose objects it needs, and none finds another's objects by name, tag or type.
#include <array>
#include <vector>

#include "engine/math.h"
#include "engine/ref.h"

namespace engine {
class Button;
class GameObject;
class Slider;
class Text;
class TouchButton;
}  // namespace engine
class BaoZhu;
class CoinTransferManager;
class EndingPanel;
class EnemyWildManager;
class FoodPool;
class GameManager;
class HomeItem;
class PlayerStatePanel;
class SimpleActor;
class SliderAttackPanel;

// The five action buttons by the names they announce, in their order on screen, and the keys that
// press them in a window.
constexpr const char* kActionButtons[] = {"攻击1", "观察", "放下", "挖掘", "回家"};
constexpr const char* kActionButtonKeys[] = {"J", "K", "L", "U", "I"};

// Her mouth, where she holds what she eats: ahead of her head, from her pivot (her body's middle).
constexpr engine::Vector3 kMouthPoint{0.0f, 0.6f, 0.45f};
// The sprites of the eat panel's mouth button: at rest, and open for a bite.
constexpr const char* kMouthClosed = "嘴闭";
constexpr const char* kMouthOpen = "嘴张";

// The clock's part: the display root with the widgets the clock and the battle show from the start,
// the auto-save manager, the audio service, the sun and the clock.
struct MainClockPart {
    engine::Ref<engine::GameObject> hud;       // the display root "Canvas" (carries MyUIManager)
    engine::Ref<engine::GameObject> calendar;  // "季节"
    std::array<engine::Ref<engine::Text>, 3> calendarLabels;  // its season, day and day-or-night labels
    engine::Ref<engine::GameObject> status;                   // "玩家状态", the status bars' parent
    engine::Ref<engine::GameObject> statusBackdrop;           // "玩家状态/bg"
    engine::Ref<engine::Button> startBattle;                  // "玩家状态/bg/战斗开始"
    engine::Ref<engine::GameObject> banner;                   // "夜晚文字"
    engine::Ref<engine::GameObject> ending;                   // "最后结束", the ending panel
    engine::Ref<engine::Text> endingText;                     // "最后结束/文字"
    engine::Ref<EndingPanel> endingPanel;                     // on it, its buttons' handler
};

// The battle's part: the home stump with its damage target and its display, and the battle manager.
struct MainBattlePart {
    engine::Ref<engine::GameObject> stump;         // "家树墩"
    engine::Ref<HomeItem> home;                    // on the damage target "家树墩/家被攻击目标"
    engine::Ref<PlayerStatePanel> statusPanel;     // on "玩家状态"
    engine::Ref<engine::Slider> homeBar;           // "玩家状态/家园血条"
    engine::Ref<engine::Text> homeBarText;         // its numbers
    engine::Ref<engine::GameObject> goHomeButton;  // "回家"
    engine::Ref<engine::GameObject> hitFlash;      // "红屏"
    engine::Ref<GameManager> manager;
};
// The home stump's place: the origin when there is no stump.
engine::Vector3 HomeCenter(const MainBattlePart& battle);

struct MainWavesPart {
    engine::Ref<FoodPool> foodPool;  // also the pet birds' pool
};
struct MainEffectsPart {
    engine::Ref<CoinTransferManager> coinTransfer;
};
struct MainMessagesPart {
    engine::Ref<engine::GameObject> feed;  // "消息提示"
};
struct MainServicesPart {
    engine::Ref<engine::GameObject> settings;  // "设置"
};

// The player's part: the girl and the five action buttons under "动作按钮", "攻击1" first.
struct MainPlayerPart {
    engine::Ref<engine::GameObject> girl;
    engine::Ref<SimpleActor> actor;
    std::vector<engine::Ref<engine::TouchButton>> actionButtons;
};

// The girl's attack: the critical timing bar "暴力攻击检测" and the orb.
struct MainAttackPart {
    engine::Ref<SliderAttackPanel> timingBar;
    engine::Ref<BaoZhu> orb;
};

// The wild: the catcher spawner, the parent of the catchers.
struct MainWildPart {
    engine::Ref<EnemyWildManager> catcherSpawner;
};

void BuildMainScene();
MainClockPart BuildMainClock();
MainBattlePart BuildMainBattle(const MainClockPart& clock);
MainWavesPart BuildMainWaves(const MainBattlePart& battle);
MainEffectsPart BuildMainEffects();
MainMessagesPart BuildMainMessages(const MainClockPart& clock);
void BuildMainRewards(const MainBattlePart& battle);
MainServicesPart BuildMainServices(const MainClockPart& clock);
MainPlayerPart BuildMainPlayer(const MainClockPart& clock, const MainBattlePart& battle,
                               const MainEffectsPart& effects);
MainAttackPart BuildMainAttack(const MainClockPart& clock, const MainBattlePart& battle,
                               const MainPlayerPart& player);
MainWildPart BuildMainWild(const MainBattlePart& battle, const MainPlayerPart& player);
void BuildMainCatchers(const MainWildPart& wild);
void BuildMainCamera(const MainBattlePart& battle, const MainPlayerPart& player);
void BuildMainWorld(const MainBattlePart& battle, const MainPlayerPart& player);
void BuildMainDragons(const MainBattlePart& battle);
// The list of pet birds, beside the food pool that hands them out.
void BuildMainPets(const MainWavesPart& waves);
void BuildMainItems(const MainPlayerPart& player);
void BuildMainPanels(const MainClockPart& clock, const MainBattlePart& battle, const MainPlayerPart& player);
// Places the display's widgets that the other parts made on screen.
void LayOutMainHud(const MainClockPart& clock, const MainBattlePart& battle, const MainPlayerPart& player,
                   const MainAttackPart& attack, const MainMessagesPart& messages,
                   const MainServicesPart& services);
