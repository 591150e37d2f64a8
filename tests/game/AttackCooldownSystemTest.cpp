// The action buttons' cooldown: one announcement per accepted press, a lock of its own per button
// counted down on the label, the edge values of the lock, and a lock cut short by a disable.
#include <string>
#include <vector>

#include "GameTestSupport.h"
#include "Player/AttackCooldownSystem.h"
#include "engine/log.h"
#include "engine/touch.h"
#include "engine/ui.h"

using namespace engine;

namespace {

class CooldownTest : public GameTest {
  protected:
    static constexpr float kFrame = 1.0f / 60.0f;

    void SetUp() override {
        GameTest::SetUp();
        Listen();
    }
    // A fresh world for the next case of a table; the reset also empties the process-wide events.
    void Fresh() {
        Loop::ResetWorld();
        pressed.clear();
        Listen();
    }
    void Listen() {
        AttackCooldownSystem::OnAnyButtonPressed.AddStatic(
            this, [this](const std::string& n) { pressed.push_back(n); });
    }

    // A button object as the scene makes it: touch control, label, cooldown component.
    AttackCooldownSystem* MakeButton(const std::string& name, float cooldown = 2.0f, bool text = true) {
        GameObject* go = GameObject::Create(name);
        auto* control = go->AddComponent<TouchButton>();
        control->SetLabel(GameObject::Create("Text", go->transform())->AddComponent<Text>());
        control->SetLabelText("x");
        auto* cd = go->AddComponent<AttackCooldownSystem>();
        cd->cooldownTime = cooldown;
        cd->showCooldownText = text;
        return cd;
    }
    static TouchButton* Control(AttackCooldownSystem* cd) { return cd->GetComponent<TouchButton>(); }
    static void Press(const std::string& name) {
        TouchInput::Press(name);
        Loop::Frames(1, kFrame);
    }

    std::vector<std::string> pressed;
};

TEST_F(CooldownTest, APressAnnouncesOnceAndCountsTheLockDownOnTheLabel) {
    AttackCooldownSystem* cd = MakeButton("观察");
    Loop::Frames(1, kFrame);
    EXPECT_EQ(Control(cd)->labelText(), "");  // emptied before the first frame
    std::vector<int> lockEvents;
    cd->OnCooldownStarted.AddListener([&] { lockEvents.push_back(1); });
    cd->OnCooldownEnded.AddListener([&] { lockEvents.push_back(0); });

    Press("观察");
    const double pressedAt = Time::time;
    EXPECT_EQ(pressed, std::vector<std::string>{"观察"});
    EXPECT_TRUE(cd->IsOnCooldown());
    EXPECT_FALSE(Control(cd)->activated());
    EXPECT_EQ(cd->GetRemainingCooldown(), 2.0f);  // the whole length, not the time left

    std::vector<std::string> labels{Control(cd)->labelText()};
    double endedAt = -1;
    for (int i = 0; i < 200 && endedAt < 0; ++i) {
        if (i == 30) Press("观察");  // within the lock: the inactive control ignores it
        Loop::Frames(1, kFrame);
        if (Control(cd)->labelText() != labels.back()) labels.push_back(Control(cd)->labelText());
        if (!cd->IsOnCooldown()) endedAt = Time::time;
    }
    std::vector<std::string> expected{"2"};
    for (int i = 0; i < 9; ++i) expected.push_back("1");
    for (const char* t : {"1.0", "0.9", "0.8", "0.7", "0.6", "0.5", "0.4", "0.3", "0.2", "0.1", ""})
        expected.push_back(t);
    // "1" nine times reads as one change of text, like the remaining decimals.
    std::vector<std::string> distinct;
    for (auto& l : expected)
        if (distinct.empty() || distinct.back() != l) distinct.push_back(l);
    EXPECT_EQ(labels, distinct);
    EXPECT_EQ(pressed.size(), 1u);
    EXPECT_GE(endedAt - pressedAt, 2.0 - 1e-6);
    EXPECT_TRUE(Control(cd)->activated());
    EXPECT_EQ(cd->GetRemainingCooldown(), 0.0f);
    EXPECT_EQ(lockEvents, (std::vector<int>{1, 0}));
}

TEST_F(CooldownTest, TwentyLabelsOfTheDefaultLockInThirtyTwoBitSteps) {
    AttackCooldownSystem* cd = MakeButton("挖掘");
    std::vector<std::string> labels;
    for (float remaining = cd->cooldownTime; remaining > 0.0f; remaining -= 0.1f)
        labels.push_back(cd->FormatRemaining(remaining));
    ASSERT_EQ(labels.size(), 20u);
    EXPECT_EQ(labels[0], "2");
    EXPECT_EQ(labels[9], "1");
    EXPECT_EQ(labels[10], "1.0");  // the sum is just under 1
    EXPECT_EQ(labels[19], "0.1");
}

TEST_F(CooldownTest, EachButtonLocksOnlyItself) {
    MakeButton("观察");
    AttackCooldownSystem* dig = MakeButton("挖掘");
    Loop::Frames(1, kFrame);
    TouchInput::Press("观察");
    TouchInput::Press("挖掘");
    Loop::Frames(1, kFrame);
    EXPECT_EQ(pressed, (std::vector<std::string>{"观察", "挖掘"}));
    EXPECT_TRUE(dig->IsOnCooldown());
}

TEST_F(CooldownTest, EdgeValuesOfTheLock) {
    struct Case {
        const char* what;
        float cooldown;
        bool text;
    };
    for (const Case& c : {Case{"zero length", 0.0f, true}, Case{"no countdown text", 2.0f, false}}) {
        Fresh();
        AttackCooldownSystem* cd = MakeButton("攻击1", c.cooldown, c.text);
        Loop::Frames(1, kFrame);
        int started = 0, ended = 0;
        cd->OnCooldownStarted.AddListener([&] { ++started; });
        cd->OnCooldownEnded.AddListener([&] { ++ended; });
        Press("攻击1");
        EXPECT_EQ(pressed.size(), 1u) << c.what;
        if (c.cooldown <= 0.0f) {
            // Inactive and at once active again inside the press; both scene events raised.
            EXPECT_FALSE(cd->IsOnCooldown()) << c.what;
            EXPECT_TRUE(Control(cd)->activated()) << c.what;
            EXPECT_EQ(started, 1) << c.what;
            EXPECT_EQ(ended, 1) << c.what;
            EXPECT_EQ(Control(cd)->labelText(), "") << c.what;
        } else {
            Loop::RunFor(2.5f, kFrame);
            EXPECT_EQ(Control(cd)->labelText(), "x") << c.what;  // never touched
        }
    }
    AttackCooldownSystem* cd = MakeButton("回家");
    cd->SetCooldownTime(0.05f);
    EXPECT_FLOAT_EQ(cd->cooldownTime, 0.1f);
}

TEST_F(CooldownTest, WhileGameTimeStandsStillTheLockDoesNotRunDown) {
    AttackCooldownSystem* cd = MakeButton("放下");
    Loop::Frames(1, kFrame);
    Press("放下");
    Time::timeScale = 0.0f;
    Loop::Frames(300, kFrame);
    EXPECT_TRUE(cd->IsOnCooldown());
    Time::timeScale = 1.0f;
    Loop::RunFor(2.2f, kFrame);
    EXPECT_FALSE(cd->IsOnCooldown());
}

// A lock cut short by disabling the component or hiding the button ends when it is shown again,
// instead of leaving the button dead for good.
TEST_F(CooldownTest, ALockCutShortByADisableEndsWhenEnabledAgain) {
    for (bool hide : {false, true}) {
        Fresh();
        AttackCooldownSystem* cd = MakeButton("观察");
        Loop::Frames(1, kFrame);
        Press("观察");
        ASSERT_TRUE(cd->IsOnCooldown());
        if (hide)
            cd->gameObject()->SetActive(false);
        else
            cd->SetEnabled(false);
        Loop::RunFor(3.0f, kFrame);
        if (hide)
            cd->gameObject()->SetActive(true);
        else
            cd->SetEnabled(true);
        EXPECT_FALSE(cd->IsOnCooldown()) << hide;
        EXPECT_TRUE(Control(cd)->activated()) << hide;
        EXPECT_EQ(Control(cd)->labelText(), "") << hide;
        Press("观察");
        EXPECT_EQ(pressed.size(), 2u) << hide;  // pressed again like any ready button
    }
}

TEST_F(CooldownTest, AButtonObjectWithoutAControlLogsAndNeverLocks) {
    LogCapture log;
    GameObject* go = GameObject::Create("观察");
    auto* cd = go->AddComponent<AttackCooldownSystem>();
    Loop::Frames(1, kFrame);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "[观察冷却系统] 目标按钮未设置！"));
    EXPECT_FALSE(TouchInput::Press("观察"));
    cd->ForceExecute();  // announces without a lock
    EXPECT_EQ(pressed, std::vector<std::string>{"观察"});
    EXPECT_FALSE(cd->IsOnCooldown());
}

}  // namespace
