/*
 * Drives on-screen buttons and a stick in two ways: by calling the component itself, which takes
 * effect at once, and through TouchInput, which looks for its target at the call and delivers
 * during the next Step. Buttons made by MakeButton append their index to the shared `heard` list,
 * so its content and order show which presses got through.
 */
#include "EngineFixture.h"
#include "engine/touch.h"

using namespace engine;

namespace {
class TouchTest : public EngineTest {
  protected:
    TouchButton* MakeButton(const std::string& name, int index) {
        auto* go = GameObject::Create(name);
        auto* b = go->AddComponent<TouchButton>();
        b->SetIndex(index);
        // This listener is added before any a test adds, so the press is on record even when a
        // later listener switches the control off.
        b->onPointerDown.AddListener([this](int i) { heard.push_back(i); });
        return b;
    }
    std::vector<int> heard;
};

TEST_F(TouchTest, ButtonRaisesItsIndexOnlyWhileActive) {
    auto* b = MakeButton("攻击1", 3);
    EXPECT_TRUE(b->Press());
    b->SetActivated(false);
    EXPECT_FALSE(b->Press());
    b->SetActivated(true);
    b->SetEnabled(false);
    EXPECT_FALSE(b->Press());
    EXPECT_EQ(heard, (std::vector<int>{3}));
}

TEST_F(TouchTest, ControlSwitchedInactiveWhilePressedStaysInactiveAfterTheFingerLifts) {
    auto* b = MakeButton("观察", 1);
    // The control goes inactive in the middle of its own press. The lift that follows must not put
    // it back to its normal state.
    b->onPointerDown.AddListener([b](int) { b->SetActivated(false); });
    ASSERT_TRUE(TouchInput::Press("观察"));
    EXPECT_TRUE(heard.empty());  // delivered at the next frame's input step
    Step();
    EXPECT_EQ(heard, (std::vector<int>{1}));
    Step();
    EXPECT_EQ(b->state(), TouchControl::State::Inactive);
    // True means that a target was found, not that it reacted: the control is inactive and still
    // accepts the call.
    ASSERT_TRUE(TouchInput::Press("观察"));
    Step();
    EXPECT_EQ(heard.size(), 1u);  // the second touch is ignored
}

TEST_F(TouchTest, LabelIsWrittenOnlyWhenTheControlHasOne) {
    auto* b = MakeButton("挖掘", 2);
    b->SetLabelText("2");
    // Without a label the text is dropped, not stored for later.
    EXPECT_EQ(b->labelText(), "");
    auto* label = GameObject::Create("Text", b->transform())->AddComponent<Text>();
    b->SetLabel(label);
    b->SetLabelText("1.0");
    EXPECT_EQ(label->text(), "1.0");
}

TEST_F(TouchTest, StickDirectionIsTheOffsetOverTheRadiusThroughTheDeadZone) {
    auto* stick = GameObject::Create("stick")->AddComponent<TouchStick>();
    stick->SetRadius(100.0f);
    stick->SetDeadZone(0.2f);
    struct Case {
        Vector2 offset;
        Vector2 direction;
    };
    // With radius 100 and dead zone 0.2, an offset of 60 is 0.6 of the radius and gives (0.6 -
    // 0.2) / (1 - 0.2) = 0.5. The offset (10, 10) is about 0.14 long, under the dead zone, and
    // gives zero. An offset of 300 is cut to length 1.
    const Case cases[] = {
        {{0, 0}, {0, 0}},     {{10, 10}, {0, 0}},   {{100, 0}, {1, 0}},
        {{0, -300}, {0, -1}}, {{60, 0}, {0.5f, 0}}, {{-60, 80}, {-0.6f, 0.8f}},
    };
    for (const auto& c : cases) {
        ASSERT_TRUE(stick->Drag(c.offset));
        // The finger counts as down even where the direction is zero, as in the first two cases.
        EXPECT_TRUE(stick->isFingerDown());
        EXPECT_NEAR(stick->direction().x, c.direction.x, 1e-5f) << c.offset.x << "," << c.offset.y;
        EXPECT_NEAR(stick->direction().y, c.direction.y, 1e-5f) << c.offset.x << "," << c.offset.y;
        EXPECT_LE(stick->direction().magnitude(), 1.0f + 1e-6f);
        EXPECT_EQ(stick->groundDirection(), (Vector3{stick->direction().x, 0, stick->direction().y}));
    }
    stick->Release();
    EXPECT_FALSE(stick->isFingerDown());
    EXPECT_EQ(stick->direction(), Vector2{});
}

TEST_F(TouchTest, ScriptedInputFindsItsTargetAtTheCallAndDeliversAtTheInputStep) {
    auto* stick = GameObject::Create("stick")->AddComponent<TouchStick>();
    stick->SetDeadZone(0.0f);
    // -1 stands for an Update that has not run, apart from the 0 and 1 it writes.
    int pressedAtUpdate = -1;
    struct Reader : Component {
        TouchStick* stick = nullptr;
        int* seen = nullptr;
        void Update() override { *seen = stick->isFingerDown() ? 1 : 0; }
    };
    auto* reader = GameObject::Create("reader")->AddComponent<Reader>();
    reader->stick = stick;
    reader->seen = &pressedAtUpdate;
    ASSERT_TRUE(TouchInput::SetStick(0.0f, 1.0f));
    EXPECT_FALSE(stick->isFingerDown());
    Step();
    EXPECT_EQ(pressedAtUpdate, 1);  // seen by the same frame's per-frame calls
    EXPECT_EQ(stick->groundDirection(), (Vector3{0, 0, 1}));
    ASSERT_TRUE(TouchInput::ReleaseStick());
    Step();
    EXPECT_EQ(pressedAtUpdate, 0);

    EXPECT_FALSE(TouchInput::Press("没有这个按钮"));
    auto* hidden = MakeButton("回家", 4);
    hidden->gameObject()->SetActive(false);
    EXPECT_FALSE(TouchInput::Press("回家"));
    stick->gameObject()->SetActive(false);
    EXPECT_FALSE(TouchInput::SetStick(1, 0));
    // Releasing also needs a stick that is active; with the stick hidden there is no target.
    EXPECT_FALSE(TouchInput::ReleaseStick());
}

TEST_F(TouchTest, HidingAHeldStickLiftsTheFinger) {
    auto* stick = GameObject::Create("stick")->AddComponent<TouchStick>();
    stick->Drag({100, 0});
    stick->gameObject()->SetActive(false);
    stick->gameObject()->SetActive(true);
    EXPECT_FALSE(stick->isFingerDown());
    EXPECT_EQ(stick->direction(), Vector2{});
}

}  // namespace
