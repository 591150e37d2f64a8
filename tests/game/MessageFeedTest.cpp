// The message feed: a line rises, rests, is pushed up and slides out fading; lines raised together
// each get their own place; a reused line keeps its own time; the pool keeps at most 20 lines.
#include <algorithm>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "Events/GameEvents.h"
#include "GameTestSupport.h"
#include "UI/MessScrollingPromptPanel.h"
#include "engine/ui.h"

using namespace engine;

namespace {

class MessageFeedTest : public GameTest {
  protected:
    void SetUp() override {
        GameTest::SetUp();
        GameObject* canvas = GameObject::Create("Canvas");
        canvas->AddComponent<Canvas>();
        GameObject* go = GameObject::Create("消息提示", canvas->transform());
        go->AddComponent<RectTransform>();
        panel = go->AddComponent<MessScrollingPromptPanel>();
    }
    static void Say(const std::string& text) { GameEvents::OnShowMessageEvent.Invoke(text); }
    // The feed's lines as the dump shows them, oldest first.
    static nlohmann::json Feed() { return StateDump::Collect()["feed"]; }
    static std::vector<float> Heights() {
        std::vector<float> out;
        for (auto& line : Feed()) out.push_back(line["height"].get<float>());
        return out;
    }
    static double Height(const std::string& text) {
        for (auto& line : Feed())
            if (line["text"] == text) return line["height"].get<double>();
        return -1000;
    }
    MessScrollingPromptPanel* panel = nullptr;
};

TEST_F(MessageFeedTest, OneMessageRisesRestsThenSlidesOutFadingAndReturnsToThePool) {
    Say("金币不足");
    ASSERT_EQ(panel->activeMessages.size(), 1u);
    MessScrollingPromptPanel::MessageItem* line = panel->activeMessages[0];
    EXPECT_EQ(line->gameObject->name(), "MessageText");
    EXPECT_EQ(line->rectTransform->sizeDelta(), Vector2(200, 30));
    EXPECT_EQ(line->textComponent->fontSize(), 16);
    EXPECT_EQ(line->textComponent->color(), Color::white());
    EXPECT_EQ(line->rectTransform->anchoredPosition(), Vector2(0, -50));
    Step(15);
    EXPECT_GT(Height("金币不足"), -50);
    EXPECT_LT(Height("金币不足"), 0);
    Step(20);
    EXPECT_EQ(line->rectTransform->anchoredPosition(), Vector2(0, 0));
    Step(113);  // 2.47 s: still resting
    EXPECT_EQ(line->rectTransform->anchoredPosition(), Vector2(0, 0));
    EXPECT_EQ(Feed()[0]["alpha"], 1.0);
    Step(12);  // 2.67 s: sliding left and fading
    Vector2 p = line->rectTransform->anchoredPosition();
    EXPECT_LT(p.x, 0.0f);
    EXPECT_GT(p.x, -200.0f);
    EXPECT_EQ(p.y, 0.0f);
    double alpha = Feed()[0]["alpha"].get<double>();
    EXPECT_GT(alpha, 0.0);
    EXPECT_LT(alpha, 1.0);
    Step(12);  // 2.87 s
    EXPECT_TRUE(panel->activeMessages.empty());
    EXPECT_FALSE(line->gameObject->activeSelf());
    EXPECT_EQ(panel->messagePool->CountInactive(), 1);
}

TEST_F(MessageFeedTest, MessagesASecondApartPushEachOtherAndLeaveByTheirOwnTimers) {
    float highest = -100;
    size_t most = 0;
    for (int i = 0; i < 7; ++i) {
        Say("消息" + std::to_string(i));
        for (int f = 0; f < 60; ++f) {
            Step();
            for (float h : Heights()) highest = std::max(highest, h);
            most = std::max(most, panel->activeMessages.size());
        }
    }
    EXPECT_FLOAT_EQ(highest, 60.0f);  // a line leaves 2.5 s after it came, before a third push
    EXPECT_EQ(most, 3u);
    EXPECT_EQ(Height("消息6"), 0);
    EXPECT_EQ(Height("消息5"), 30);
}

TEST_F(MessageFeedTest, MessagesRaisedInOneFrameEachGetTheirOwnLine) {
    for (int i = 0; i < 7; ++i) Say("消息" + std::to_string(i));
    Step(40);  // the oldest was pushed past the top and has left
    EXPECT_EQ(Height("消息0"), -1000);
    for (int i = 1; i < 7; ++i) EXPECT_FLOAT_EQ(Height("消息" + std::to_string(i)), 30.0f * (6 - i));
    Step(110);  // 2.5 s after they came, the six leave by their own timers
    EXPECT_EQ(panel->activeMessages.size(), 6u);
    Step(25);
    EXPECT_TRUE(panel->activeMessages.empty());
}

TEST_F(MessageFeedTest, ALineTakenAgainKeepsItsNewMessageForItsOwnTime) {
    for (int i = 0; i < 7; ++i) Say("旧" + std::to_string(i));
    Ref<GameObject> pushedOut = panel->activeMessages[0]->gameObject;
    Step(30);  // 0.5 s: the line pushed out is back in the pool
    ASSERT_FALSE(pushedOut->activeSelf());
    Say("新消息");
    ASSERT_EQ(panel->activeMessages.back()->gameObject, pushedOut);
    Step(130);  // 2.67 s: the old showing's 2.5 s are over, the new one has 0.33 s left
    EXPECT_EQ(Height("新消息"), 0);
    EXPECT_EQ(Feed().back()["alpha"], 1.0);
    Step(40);  // 3.33 s
    EXPECT_EQ(Height("新消息"), -1000);
}

TEST_F(MessageFeedTest, ThePoolKeepsAtMostTwentyLines) {
    for (int i = 0; i < 25; ++i) Say("消息" + std::to_string(i));
    EXPECT_EQ(panel->transform()->childCount(), 25);
    Step(200);
    EXPECT_TRUE(panel->activeMessages.empty());
    EXPECT_EQ(panel->messagePool->CountInactive(), 20);
    EXPECT_EQ(panel->transform()->childCount(), 20);
}

TEST_F(MessageFeedTest, AHiddenPanelLosesTheMessagesRaisedMeanwhile) {
    ReportLines report;
    panel->gameObject()->SetActive(false);
    Say("看不见");
    panel->gameObject()->SetActive(true);
    Say("看得见");
    EXPECT_EQ(panel->activeMessages.size(), 1u);
    EXPECT_EQ(panel->activeMessages[0]->textComponent->text(), "看得见");
    EXPECT_EQ(report.Count("message 看不见"), 1);  // still reported as raised
}

}  // namespace
