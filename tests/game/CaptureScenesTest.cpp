// The capture scenes: their music, the return button 5 s in and the way back to "Main" (after the
// 2-s wait, or at once from the bottle), and in scene "Bird" the ten taps on the bird.
#include <nlohmann/json.hpp>
#include <string>

#include "Bird/irdSceneManager.h"
#include "Bottle/BottleScenen.h"
#include "GameTestSupport.h"
#include "Manager/SceneTransitionManager.h"
#include "ScriptableObject/GameAssets.h"
#include "Tools/DelayUtils.h"
#include "engine/input.h"
#include "engine/tween.h"
#include "engine/ui.h"

using namespace engine;

namespace {

class CaptureScenesTest : public GameTest {
  protected:
    static constexpr float kFrame = 1.0f / 60.0f;
    void SetUp() override {
        GameTest::SetUp();
        GameAssets::LoadFrom(GameAssets::DefaultDirectory());
    }
    void Load(const std::string& scene) {
        ASSERT_TRUE(SceneManager::LoadScene(scene));
        Step(2, kFrame);
        service = SceneTransitionManager::Instance.Get();
        ASSERT_NE(service, nullptr);
    }
    static void Run(float seconds) { Loop::RunFor(seconds, kFrame); }
    static bool ReturnShown() { return StateDump::Collect()["capture"]["returnShown"] == true; }
    // Steps until the world is back; the game time it took, or -1.
    static double UntilMain() {
        const double start = Time::time;
        for (int i = 0; i < 900; ++i) {
            if (SceneManager::ActiveSceneName() == "Main") return Time::time - start;
            Step(1, kFrame);
        }
        return -1;
    }
    ReportLines events;
    LogCapture log;
    SceneTransitionManager* service = nullptr;
};

struct ButtonCase {
    const char* scene;
    const char* music;  // empty: none
    bool wait;          // the 2-s wait before the mask
};

TEST_F(CaptureScenesTest, TheReturnButtonShowsAfterFiveSecondsAndLeadsBackToMain) {
    const ButtonCase cases[] = {{"Arm", "", true}, {"UFO", "UFO", true}, {"Bottle", "Bottle", false}};
    for (const ButtonCase& c : cases) {
        SCOPED_TRACE(c.scene);
        events.lines.clear();
        Load(c.scene);
        Run(1.0f);  // the music fades in
        int music = 0;
        for (auto& l : events.lines) music += l.text.rfind("music ", 0) == 0;
        EXPECT_EQ(music, *c.music ? 1 : 0);
        EXPECT_EQ(events.Count(std::string("music ") + c.music), *c.music ? 1 : 0);
        EXPECT_FALSE(Button::Tap("Canvas/回家"));  // hidden
        Run(3.9f);
        EXPECT_FALSE(ReturnShown());
        Run(0.2f);
        EXPECT_TRUE(ReturnShown());
        ASSERT_TRUE(Button::Tap("Canvas/回家"));
        EXPECT_EQ(service->PendingScene(), "Main");
        Run(c.wait ? 1.9f : 0.1f);
        EXPECT_EQ(service->MaskShown(), !c.wait);
        EXPECT_GT(UntilMain(), 0);
        Run(5.0f);
    }
}

TEST_F(CaptureScenesTest, TheSaucerSpinsTheGirlAndTheBottleShowsOneOfItsCaptions) {
    Load("UFO");
    Transform* girl = GameObject::Find("飞碟/女孩")->transform();
    Quaternion before = girl->localRotation();
    Run(0.75f);  // a quarter turn
    EXPECT_NEAR(Quaternion::Angle(before, girl->localRotation()), 90.0f, 3.0f);

    Load("Bottle");
    auto* bottle = FindObjectOfType<BottleScenen>();
    std::string caption = StateDump::Collect()["capture"]["caption"];
    EXPECT_NE(std::find(bottle->strs.begin(), bottle->strs.end(), caption), bottle->strs.end());
}

TEST_F(CaptureScenesTest, LeavingTheBottleBeforeItsButtonShowsCancelsThePendingCall) {
    Load("Bottle");
    const int pending = DelayUtils::GetActiveTaskCount();
    ASSERT_GE(pending, 1);
    ASSERT_NE(FindObjectOfType<BottleScenen>()->delayTaskId, -1);
    SceneManager::RegisterScene("Empty", [] {});
    ASSERT_TRUE(SceneManager::LoadScene("Empty"));
    Run(6.0f);
    EXPECT_EQ(DelayUtils::GetActiveTaskCount(), pending - 1);
    EXPECT_FALSE(log.Contains(LogLevel::Error, ""));
    EXPECT_FALSE(log.Contains(LogLevel::Warning, ""));
}

TEST_F(CaptureScenesTest, TheTenthTapOnTheBirdFreesTheGirlAndOnlyTheScenesOwnTweensDie) {
    Load("Bird");
    Run(1.0f);
    EXPECT_EQ(events.Count("music 被鸟抓"), 1);
    // A tween of an object that outlives the scene (a service's).
    GameObject* keeper = GameObject::Create("keeper");
    DontDestroyOnLoad(keeper);
    TweenRef kept = DOMoveX(keeper->transform(), 100.0f, 60.0f);

    GameObject* click = GameObject::Find("大鸟/click");
    ASSERT_NE(click, nullptr);
    auto tap = [&] {
        ASSERT_TRUE(Input::PressPointerOn(*click));
        Step(1, kFrame);
    };
    // The count on screen says how many taps are still needed.
    auto* count = GameObject::Find("Canvas/次数")->GetComponent<Text>();
    ASSERT_NE(count, nullptr);
    EXPECT_EQ(count->text(), "敲打大鸟！再敲 10 下就能逃走");
    Input::PressPointer({1.0f, 1.0f});  // a press beside the bird does nothing
    Step(1, kFrame);
    for (int i = 0; i < 9; ++i) tap();
    EXPECT_EQ(events.Count("sound 敲鸟"), 9);
    EXPECT_EQ(StateDump::Collect()["capture"]["tapsLeft"], 1);
    EXPECT_EQ(count->text(), "敲打大鸟！再敲 1 下就能逃走");
    EXPECT_FALSE(service->IsTransitioning());
    Transform* girl = GameObject::Find("大鸟/女孩")->transform();
    tap();
    EXPECT_EQ(StateDump::Collect()["capture"]["escaping"], true);
    EXPECT_EQ(count->text(), "逃出来了！");
    EXPECT_EQ(girl->parent(), nullptr);  // out of the claws
    EXPECT_EQ(service->PendingScene(), "Main");
    const float y0 = girl->position().y;
    Run(1.0f);
    EXPECT_LT(girl->position().y, y0 - 0.5f);  // falling
    EXPECT_TRUE(Tween::IsTweening(girl));
    tap();  // a tap after the escape still plays its reaction
    EXPECT_EQ(events.Count("sound 敲鸟"), 11);
    Run(0.7f);
    EXPECT_FALSE(service->MaskShown());  // the 2-s wait
    EXPECT_GT(UntilMain(), 0);
    EXPECT_TRUE(kept.IsActive());
}

}  // namespace
