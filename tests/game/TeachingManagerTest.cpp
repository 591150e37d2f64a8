// Tutorial tips: the timed tips of a scene start, each shown once and flagged only when shown; the
// keyed tips 2 s after they are asked for; follow-ups after a yes.
#include <functional>
#include <string>
#include <vector>

#include "Events/GameEvents.h"
#include "GameTestSupport.h"
#include "Manager/TeachingManager.h"
#include "engine/prefs.h"

using namespace engine;

namespace {

// Checks which tip texts reach the yes/no dialog, when they come and which PlayerPrefs flags they
// leave set. The fixture subscribes a recording dialog to the static event, and the tests then
// step simulated time and compare the recorded questions. A recorded question keeps its answer
// callback, so a test can reply at a moment of its choosing and watch for a follow-up. Texts are
// compared whole, so the strings here must match the component's exactly, colour tags included.
constexpr const char* kFirstTip = "Velbrin我们一定要坚持12天,保护我们的家<color=red>树墩</color>!";
constexpr const char* kFirstFollowUp =
    "离开<color=red>家园</color>去野外，首先我们要去利用<color=red>挖掘</"
    "color>按钮挖掘一些可以阻挡敌人的泥土方块！"
    "野外的物品也可以拾取！";
constexpr const char* kTreeTip = "攻击<color=red>树木</color>，可以获得<color=red>食物</color>！";
constexpr const char* kDragonTip = "观察龙，可以给<color=red>龙升级</color>";
constexpr const char* kPickUpFollowUp = "点击<color=red>观察</color>按钮，可以拾取，我们最多能拿5个物品！";

// The yes/no dialog, reduced to what a tip needs: it shows the latest question and answers it.
struct StandInDialog {
    struct Shown {
        double time;
        std::string text;
        std::function<void(bool)> answer;
    };
    std::vector<Shown> shown;
    void Listen() {
        // The dialog's address is the subscription key that Leave passes to Remove. The lambda
        // captures the same pointer, so Leave has to run before the dialog is destroyed.
        GameEvents::OnInformationMessYesNoEvent.AddStatic(
            this, [this](bool show, std::string text, auto answer) {
                if (show) shown.push_back({Time::time, std::move(text), std::move(answer)});
            });
    }
    void Leave() { GameEvents::OnInformationMessYesNoEvent.Remove(this); }
    void Answer(bool yes) {
        // The callback is copied out first because a question arriving during the call would grow
        // the vector and could destroy the function while it runs. At least one question must have
        // been shown, since back() on an empty vector is undefined.
        auto answer = shown.back().answer;
        // Tips without a follow-up carry an empty callback, and calling an empty std::function
        // throws.
        if (answer) answer(yes);
    }
    int Count(const std::string& text) const {
        int n = 0;
        for (auto& s : shown) n += s.text == text ? 1 : 0;
        return n;
    }
};

class TeachingTest : public GameTest {
  protected:
    void SetUp() override {
        GameTest::SetUp();
        dialog.Listen();
    }
    void TearDown() override {
        dialog.Leave();
        GameTest::TearDown();
    }
    // A start of scene "Main" with its tutorial component.
    void StartScene() {
        // Destroying the old object does not end its schedule: the test across scene starts relies
        // on a tip of the first start still coming after the second.
        if (scene) Destroy(scene.Get());
        scene = GameObject::Create("TeachingManager");
        scene->AddComponent<TeachingManager>();
    }
    // Adding 0.5 rounds to the nearest whole step instead of truncating, so 1.9 s gives 19 steps
    // of 0.1 s even if the product falls just below 19.
    static void Seconds(float s) { Step(static_cast<int>(s * 10.0f + 0.5f), 0.1f); }
    StandInDialog dialog;
    Ref<GameObject> scene;
};

TEST_F(TeachingTest, TheFirstTipComesAtTwoSecondsAndAYesBringsItsFollowUp) {
    StartScene();
    Seconds(1.9f);
    EXPECT_TRUE(dialog.shown.empty());
    Seconds(0.2f);
    ASSERT_EQ(dialog.shown.size(), 1u);
    EXPECT_EQ(dialog.shown[0].text, kFirstTip);
    EXPECT_EQ(PlayerPrefs::GetInt("TeachingMode"), 1);
    // The long wait before answering shows that the follow-up's 3 s run from the yes and not from
    // the tip.
    Seconds(10.0f);
    dialog.Answer(true);
    Seconds(2.9f);
    EXPECT_EQ(dialog.shown.size(), 1u);
    Seconds(0.2f);
    ASSERT_EQ(dialog.shown.size(), 2u);
    EXPECT_EQ(dialog.shown[1].text, kFirstFollowUp);
    dialog.Answer(true);  // the follow-up's answer does nothing
    Seconds(10.0f);
    EXPECT_EQ(dialog.shown.size(), 2u);
}

TEST_F(TeachingTest, ANoToTheFirstTipBringsNothingMore) {
    StartScene();
    Seconds(2.1f);
    dialog.Answer(false);
    // This ends 22.1 s after the start, well before the 60 s tip could add a question of its own.
    Seconds(20.0f);
    EXPECT_EQ(dialog.shown.size(), 1u);
}

TEST_F(TeachingTest, TimedTipsComeOnceEachAtTheirTimesAcrossSceneStarts) {
    StartScene();
    Seconds(100.0f);
    EXPECT_EQ(dialog.Count(kFirstTip), 1);
    EXPECT_EQ(dialog.Count(kTreeTip), 1);  // at 60 s
    EXPECT_EQ(PlayerPrefs::GetInt("oneat"), 1);
    EXPECT_EQ(PlayerPrefs::GetInt("oneattt"), 0);

    // A second start: nothing comes twice; the 150 s tip falls due from the first start (at 150 s)
    // and the 230 s tip from whichever schedule reaches it first.
    StartScene();
    // Now 155 s after the first start but only 55 s after the second, so the second tree tip can
    // only come from the first schedule.
    Seconds(55.0f);
    EXPECT_EQ(dialog.Count(kFirstTip), 1);
    EXPECT_EQ(dialog.Count(kTreeTip), 2);  // the same text under "oneattt"
    // The second schedule has now passed 60, 150 and 230 s as well, and the flags keep it from
    // repeating a tip.
    Seconds(200.0f);
    EXPECT_EQ(dialog.Count(kTreeTip), 2);
    EXPECT_EQ(dialog.Count(kDragonTip), 1);
    for (const char* flag : {"TeachingMode", "oneat", "oneattt", "onshowstart", "dragonlevelupup"})
        EXPECT_EQ(PlayerPrefs::GetInt(flag), 1) << flag;
    EXPECT_EQ(dialog.shown.size(), 5u);
}

TEST_F(TeachingTest, ATipDueWhereNoDialogListensComesAtTheNextStart) {
    dialog.Leave();
    StartScene();
    // Both the 2 s and the 60 s tip fall due unheard, and their flags must stay 0 or they would be
    // lost for good.
    Seconds(70.0f);
    EXPECT_EQ(PlayerPrefs::GetInt("TeachingMode"), 0);
    EXPECT_EQ(PlayerPrefs::GetInt("oneat"), 0);
    dialog.Listen();
    StartScene();
    Seconds(61.0f);
    EXPECT_EQ(dialog.Count(kFirstTip), 1);
    EXPECT_EQ(dialog.Count(kTreeTip), 1);
    EXPECT_EQ(PlayerPrefs::GetInt("TeachingMode"), 1);
    EXPECT_EQ(PlayerPrefs::GetInt("oneat"), 1);
}

struct KeyedCase {
    const char* key;
    const char* text;  // none: nothing is shown
};

TEST_F(TeachingTest, AKeyedTipComesTwoSecondsAfterItIsAskedFor) {
    // The key with a trailing space differs from the one before it only in that space, which shows
    // that keys must match exactly.
    const std::vector<KeyedCase> cases = {
        {"第一次去野外", "这就是野外了，会有很多<color=red>危险</color>！"},
        {"第一次丢小鸟", "我们最多可以获得<color=red>5</color>只小鸟帮助我们！"},
        {"第一次回家",
         "进入的区域是我们的家，现在你可以放下物品，迎接挑战保卫家园！点击<color=red夜晚战斗</"
         "color>可以直接挑战！"},
        {"第一次回家 ", nullptr},
        {"没有这个提示", nullptr},
    };
    auto* teaching = GameObject::Create("TeachingManager")->AddComponent<TeachingManager>();
    // All five cases take 5 x 2.1 = 10.5 s, so the 60 s tip stays out of the way too.
    PlayerPrefs::SetInt("TeachingMode", 1);  // keep the first timed tip out of the way
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        dialog.shown.clear();
        teaching->ShowTextToTeachingType(c.key);
        Seconds(1.9f);
        EXPECT_TRUE(dialog.shown.empty());
        Seconds(0.2f);
        if (!c.text) {
            EXPECT_TRUE(dialog.shown.empty());
            continue;
        }
        ASSERT_EQ(dialog.shown.size(), 1u);
        EXPECT_EQ(dialog.shown[0].text, c.text);
        EXPECT_FALSE(dialog.shown[0].answer);
    }
}

TEST_F(TeachingTest, TheEarthTipAnsweredYesBringsThePickUpHintASecondLater) {
    auto* teaching = GameObject::Create("TeachingManager")->AddComponent<TeachingManager>();
    PlayerPrefs::SetInt("TeachingMode", 1);
    for (bool yes : {true, false}) {
        SCOPED_TRACE(yes);
        dialog.shown.clear();
        teaching->ShowTextToTeachingType("泥土防御");
        Seconds(2.1f);
        ASSERT_EQ(dialog.shown.size(), 1u);
        dialog.Answer(yes);
        Seconds(0.9f);
        // The hint is due 1 s after the answer, so 0.9 s must still show only the question.
        EXPECT_EQ(dialog.shown.size(), 1u);
        Seconds(0.2f);
        EXPECT_EQ(dialog.Count(kPickUpFollowUp), yes ? 1 : 0);
    }
}

}  // namespace
