// The interface in scene "Main": the status bars, the item panel and its buttons, the coin panel,
// the yes/no dialog and the shake of the critical-combo text.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "Events/GameEvents.h"
#include "Home/HomeItem.h"
#include "ItemSceneFixture.h"
#include "Items/Wall.h"
#include "Player/SimpleActor.h"
#include "Pool/UndergroundItemPool.h"
#include "UI/InteractionMesPanel.h"
#include "UI/MyUIManager.h"
#include "UI/PlayerStatePanel.h"
#include "engine/animation.h"
#include "engine/physics.h"
#include "engine/report.h"
#include "engine/ui.h"

using namespace engine;

namespace {

// Plays scene "Main" and tests its interface by the ways the game uses: events, button taps and
// activated panels go in, and the state dumps, the report and the log show what came of them.
// SetUp() lets the fixture build the scene first and then finds the item panel in it. Open() asks
// for that panel by event, but first waits longer than the panel's hold-off, so that requests in a
// row are not swallowed. A test that wants the hold-off itself sends the event directly.
class Hud : public ItemSceneTest {
  protected:
    void SetUp() override {
        ItemSceneTest::SetUp();
        panel = FindObjectOfType<InteractionMesPanel>();
        ASSERT_NE(panel, nullptr);
    }
    // Hides the fixture's Block() of the same name: it fixes the kind to 0 and returns the game
    // object, which is what the events carry, instead of the wall.
    static GameObject* Block(Vector3 at = {6, 0.5f, -6}) { return ItemSceneTest::Block(0, at)->gameObject(); }
    static GameObject* Ui(const std::string& path) { return MyUIManager::Instance->FindChild(path); }
    static void Open(GameObject* item) {
        Loop::RunFor(0.2f);  // clear of the last request's hold-off
        GameEvents::OnItemInteractedEvent.Invoke(item, true);
    }
    InteractionMesPanel* panel = nullptr;
};

TEST_F(Hud, TheStatusBarsShowTheHomeTheHungerAndTheCoins) {
    nlohmann::json hud = Dump("hud");
    EXPECT_EQ(hud["homeText"], "50/50");
    EXPECT_EQ(hud["homeBar"], 1.0);
    EXPECT_EQ(hud["coinText"], "森魂：0");
    auto* bars = actor->playerStatePanel.Get();
    ASSERT_NE(bars, nullptr);
    // The home bar gets a value and a maximum and divides them, 37 / 50 = 0.74, while the hunger
    // event below already carries a fraction.
    bars->UpdateHomeSlider(37, 50);
    bars->UpdateCoinNumber(12);
    GameEvents::OnUpdateHungerSliderEvent.Invoke(0.25f);
    hud = Dump("hud");
    EXPECT_NEAR(hud["homeBar"].get<float>(), 0.74f, 1e-6f);
    EXPECT_EQ(hud["homeText"], "37/50");
    EXPECT_EQ(hud["coinText"], "森魂：12");
    EXPECT_EQ(hud["hungerBar"], 0.25);
    bars->UpdateHomeSlider(0, 0);  // no maximum: an empty bar, not a division by zero
    EXPECT_EQ(Dump("hud")["homeBar"], 0.0);
}

TEST_F(Hud, TheItemPanelShowsTheItemsNameAndTheButtonsOfItsKind) {
    using Buttons = std::vector<std::string>;
    struct Case {
        const char* what;
        // A function rather than a finished item, so each item comes into the scene only when its
        // turn is reached.
        std::function<GameObject*()> make;
        Buttons buttons;
        const char* name;
    };
    // The buttons are compared as ordered lists, so a change in their order fails as well as a
    // missing one.
    const std::vector<Case> cases = {
        {"food", [] { return Apple()->gameObject(); }, {"吃掉", "拿走", "关闭"}, "苹果"},
        {"block", [] { return Block(); }, {"拿走", "关闭"}, "普通土块"},
        {"egg",
         [] {
             return MakeEgg({6, 0.5f, -6})->gameObject();
         },
         {"拿走", "种下", "关闭"},
         "龙蛋"},
        {"dragon",
         [] {
             return Hatch({6, 0, -6})->gameObject();
         },
         {"拿走", "升级", "放置", "关闭"},
         "小火龙"},
        {"toy", [] { return GameObject::Find("玩具熊"); }, {"拿走", "关闭"}, "玩具熊"},
        {"bird",
         [] {
             return Instantiate("宠物鸟", Vector3{6, 0.5f, -6}, Quaternion::identity());
         },
         {"拿走", "关闭"},
         "小鸟"},
    };
    ASSERT_NE(panel->itemNameText.Get(), nullptr);
    for (const Case& c : cases) {
        GameObject* item = c.make();
        ASSERT_NE(item, nullptr) << c.what;
        Open(item);
        nlohmann::json shown = Dump("panel");
        EXPECT_EQ(shown["open"], true) << c.what;
        // The dump gives the object's own name, while the text on screen is checked against the
        // expected display name. The two need not be the same.
        EXPECT_EQ(shown["item"], item->name()) << c.what;
        EXPECT_EQ(shown["buttons"].get<Buttons>(), c.buttons) << c.what;
        EXPECT_EQ(panel->itemNameText->text(), c.name) << c.what;
        EXPECT_TRUE(Ui("物品交互/信息面板")->activeSelf());
    }
    // A name without a button is warned about and passed over; the known one beside it is still
    // shown.
    panel->ShowBtns({"拿走", "飞"});
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "按钮 '飞' 不存在于按钮字典中！"));
    EXPECT_EQ(Dump("panel")["buttons"], nlohmann::json({"拿走"}));
}

TEST_F(Hud, AnOpenIsHeldOffForAMomentButACloseAlwaysGoesThrough) {
    GameObject* first = Block({6, 0.5f, -6});
    GameObject* second = Block({8, 0.5f, -6});
    Open(first);
    GameEvents::OnItemInteractedEvent.Invoke(second, true);  // 0 s later: ignored
    // The panel keeps the first item: a request that comes too early is dropped, not stored for
    // later.
    EXPECT_EQ(Dump("panel")["item"], first->name());
    GameEvents::OnItemInteractedEvent.Invoke(nullptr, false);  // a close within 0.1 s still closes
    EXPECT_FALSE(Dump("panel")["open"]);
    EXPECT_FALSE(Ui("物品交互/信息面板")->activeSelf());
    EXPECT_TRUE(Dump("panel")["buttons"].empty());

    // An item without an asset opens nothing and says why in the log.
    GameObject* plain = Construct([] {
        GameObject* g = GameObject::Create("无名");
        g->AddComponent<BoxCollider>();
        // Gets no itemData, so there is nothing to take a name or a kind from. The warning carries
        // the object's name, which is how the faulty item can be found.
        g->AddComponent<Wall>();
        return g;
    });
    Open(plain);
    EXPECT_FALSE(Dump("panel")["open"]);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "无名"));
    // An object that is no item closes an open panel.
    Open(first);
    Open(GameObject::Create("石头"));
    EXPECT_FALSE(Dump("panel")["open"]);
}

TEST_F(Hud, ObservingAndTappingABlockTakesItAndClosesThePanel) {
    GameObject* block = Block({0, 0.5f, -4.0f});  // just ahead of her before the stump
    Loop::RunFor(2.0f);
    // Called by hand so that the target is fresh at the moment of the check, whatever the rhythm
    // of her own detection.
    actor->SphereDetection();
    EXPECT_EQ(actor->ItemTarget(), block);
    EXPECT_EQ(Dump("panel")["buttons"], nlohmann::json({"拿走", "关闭"}));
    // One tap runs the whole chain: the block goes into the carried stack, the panel closes and
    // her target is cleared.
    EXPECT_TRUE(Button::Tap("拿走"));
    EXPECT_EQ(Dump("carried"), nlohmann::json({"普通土块"}));
    EXPECT_FALSE(Dump("panel")["open"]);
    EXPECT_EQ(actor->ItemTarget(), nullptr);
    EXPECT_FALSE(Button::Tap("拿走"));  // hidden with the panel
}

TEST_F(Hud, TheCoinPanelFeedsTheChosenCoinsOnceAndStartsAgainAtZero) {
    Dragon* dragon = Hatch({3, 0, -4});
    // The confirm button feeds whatever this points to, so it has to be set before the panel is
    // used.
    actor->coinTarget = dragon->transform();
    actor->playerData->currentCoin = 50;
    GameObject* coins = Ui("输入金币UI");
    Slider* slider = Ui("输入金币UI/滑条")->GetComponent<Slider>();
    // Activating the panel is what opens it: that sets the slider's maximum to the coins owned and
    // its value to 0. So it says 50 here and 20 when opened again after the feed.
    coins->SetActive(true);
    coins->SetActive(false);
    coins->SetActive(true);  // opened twice: one feed per confirm all the same
    EXPECT_EQ(Dump("coinPanel"), nlohmann::json({{"open", true}, {"max", 50.0}, {"value", 0}}));
    slider->SetValue(2.5f);
    EXPECT_EQ(Dump("coinPanel")["value"], 2);  // a half goes to the even neighbour
    slider->SetValue(30.0f);
    EXPECT_EQ(Ui("输入金币UI/数量")->GetComponent<Text>()->text(), "30");
    EXPECT_TRUE(Button::Tap("输入金币UI/确定"));
    // 50 - 30 = 20. A feed handled twice would ask for 30 more than she has left and show up in
    // the report.
    EXPECT_EQ(actor->playerData->currentCoin, 20);
    EXPECT_EQ(report.Count("sound 吸收"), 1);  // the dragon took them, once
    EXPECT_TRUE(coins->activeSelf());          // it stays open
    EXPECT_TRUE(Button::Tap("输入金币UI/返回"));
    coins->SetActive(true);
    EXPECT_EQ(Dump("coinPanel"), nlohmann::json({{"open", true}, {"max", 20.0}, {"value", 0}}));

    // Nothing owned, nothing chosen: the feed is passed on and refused there.
    actor->playerData->currentCoin = 0;
    EXPECT_TRUE(Button::Tap("输入金币UI/确定"));
    EXPECT_EQ(report.Count("message 金币不足！"), 1);
}

TEST_F(Hud, TheDialogAnswersTheLastQuestionOnce) {
    std::vector<std::string> answers;
    // Each answer is recorded as the question's name with + for yes or - for no, which shows whose
    // callback ran. The name is captured by value because the callback runs after this helper has
    // returned and its parameters are gone.
    auto ask = [&](const std::string& text, const char* name) {
        GameEvents::OnInformationMessYesNoEvent.Invoke(true, text, [&answers, name](bool yes) {
            answers.push_back(std::string(name) + (yes ? "+" : "-"));
        });
    };
    ask("你确定龙蛋在这里孵化吗?", "egg");
    ask("<color=red>提示</color>", "tip");  // replaces the open question
    EXPECT_EQ(Dump("dialog"), nlohmann::json({{"open", true}, {"text", "<color=red>提示</color>"}}));
    EXPECT_EQ(report.Count("dialog <color=red>提示</color>"), 1);
    EXPECT_EQ(report.Count("sound 提示"), report.Count("sound 按钮1"));
    EXPECT_TRUE(ScriptHooks::Invoke("answer", "yes"));
    EXPECT_FALSE(ScriptHooks::Invoke("answer", "no"));  // nothing on screen
    // The first question's callback is dropped when the second replaces it: it is neither answered
    // along with it nor asked again afterwards.
    EXPECT_EQ(answers, std::vector<std::string>({"tip+"}));
    EXPECT_FALSE(Dump("dialog")["open"]);
    // Without a callback either button only closes it; a hide request empties it.
    GameEvents::OnInformationMessYesNoEvent.Invoke(true, "恭喜！", nullptr);
    EXPECT_TRUE(Button::Tap("提示面板/窗口/否"));
    EXPECT_FALSE(Dump("dialog")["open"]);
    GameEvents::OnInformationMessYesNoEvent.Invoke(true, "问", nullptr);
    // Hiding by event clears the text as well as the window, and the missing callback is never
    // called.
    GameEvents::OnInformationMessYesNoEvent.Invoke(false, "", nullptr);
    EXPECT_EQ(Dump("dialog"), nlohmann::json({{"open", false}, {"text", ""}}));
}

TEST_F(Hud, ACriticalShotShakesTheButtonsTheHomeAndTheWallsOfTheBattle) {
    GameObject* wall = Block();
    // Put down before the battle starts, because the start event is what gathers the walls to be
    // shaken. That is why the block placed after it stays still.
    wall->GetComponent<Wall>()->Drop(GameObject::Create("hand")->transform());
    GameEvents::OnStartTheBattleEvent.Invoke(StartStopBattle::开始战斗);
    GameObject* late = Block({8, 0.5f, -6});  // placed during the battle: not shaken
    MyUIManager* ui = MyUIManager::Instance.Get();
    ui->PlayCriticalStrikeTextAnimation(2);
    EXPECT_EQ(report.Count("combo 2"), 1);
    EXPECT_EQ(ui->criticalStrikeText->text(), "暴击连击 x2");
    auto* wallClip = wall->GetComponent<Animation>();
    EXPECT_TRUE(wallClip->IsPlaying(MyUIManager::kBumpClip));
    // The speed is held to a range, not to one value: 0.8 to 1.2 for a wall and 0.7 to 1.5 for a
    // button.
    EXPECT_GE(wallClip->speed(MyUIManager::kBumpClip), 0.8f);
    EXPECT_LE(wallClip->speed(MyUIManager::kBumpClip), 1.2f);
    EXPECT_FALSE(late->GetComponent<Animation>()->IsPlaying(MyUIManager::kBumpClip));
    ASSERT_EQ(ui->otherBtnsAnim.size(), 5u);
    for (auto& button : ui->otherBtnsAnim) {
        EXPECT_TRUE(button->IsPlaying(MyUIManager::kButtonShakeClip));
        EXPECT_GE(button->speed(MyUIManager::kButtonShakeClip), 0.7f);
        EXPECT_LE(button->speed(MyUIManager::kButtonShakeClip), 1.5f);
    }
    EXPECT_TRUE(ui->homeAnim->IsPlaying(MyUIManager::kBumpClip));
    EXPECT_TRUE(ui->textShakeAnim->IsPlaying(MyUIManager::kTextShakeClip));
    GameEvents::OnStartTheBattleEvent.Invoke(StartStopBattle::结束战斗);
    // The end of the battle empties the list, so walls from one battle are not shaken in the next.
    EXPECT_TRUE(ui->wallsAnimList.empty());
}

}  // namespace
