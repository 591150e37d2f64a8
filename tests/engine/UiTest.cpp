/*
 * Checks how widgets react to input and to values out of range. A tap is sent by the button's full
 * path and reaches the listeners if neither the button nor its parents stand in the way. Listener
 * lists are also tried alone, because buttons and sliders report through them.
 */
#include "EngineFixture.h"
#include "engine/ui.h"

using namespace engine;

namespace {
using UiTest = EngineTest;

TEST_F(UiTest, ButtonClickReachesListenersOnlyWhenTheButtonCanBeTouched) {
    auto* canvas = GameObject::Create("Canvas");
    auto* panel = GameObject::Create("面板", canvas->transform());
    auto* go = GameObject::Create("确定", panel->transform());
    auto* button = go->AddComponent<Button>();
    auto* group = panel->AddComponent<CanvasGroup>();
    int clicks = 0;
    button->onClick.AddListener([&] { ++clicks; });

    struct Case {
        const char* what;
        std::function<void()> setup;
        bool delivered;
    };
    // Each entry changes one thing from a state in which the tap works, so a wrong result points
    // to one condition. A group faded to alpha 0 still takes touches: visibility and touch are
    // separate settings.
    const Case cases[] = {
        {"plain", [] {}, true},
        {"not interactable", [&] { button->SetInteractable(false); }, false},
        {"disabled", [&] { button->SetEnabled(false); }, false},
        {"hidden panel", [&] { panel->SetActive(false); }, false},
        {"group not interactable", [&] { group->SetInteractable(false); }, false},
        {"group blocks no touches", [&] { group->SetBlocksRaycasts(false); }, false},
        {"group only faded", [&] { group->SetAlpha(0.0f); }, true},
    };
    for (const auto& c : cases) {
        // The cases share one button and one panel, so everything a setup may have changed is put
        // back first. Otherwise the first refusal would carry over into the cases after it.
        button->SetInteractable(true);
        button->SetEnabled(true);
        panel->SetActive(true);
        group->SetInteractable(true);
        group->SetBlocksRaycasts(true);
        c.setup();
        int before = clicks;
        EXPECT_EQ(Button::Tap("Canvas/面板/确定"), c.delivered) << c.what;
        EXPECT_EQ(clicks - before, c.delivered ? 1 : 0) << c.what;
    }
    LogCapture log;
    EXPECT_FALSE(Button::Tap("Canvas/面板/没有"));
    EXPECT_TRUE(log.Contains("Canvas/面板/没有"));
}

TEST_F(UiTest, ListenersMayRemoveThemselvesWhileCalled) {
    Listeners<int> event;
    std::vector<int> heard;
    int self = 0;
    // The callback reads `self` by reference when it is called, after AddListener has stored the
    // id.
    self = event.AddListener([&](int v) {
        heard.push_back(v);
        event.RemoveListener(self);
    });
    event.AddListener([&](int v) { heard.push_back(v * 10); });
    event.Invoke(1);
    event.Invoke(2);
    // Removing the first listener during the call doesn't make the second miss that round, which
    // gives 1 and 10. The next Invoke reaches the second one alone, giving 20.
    EXPECT_EQ(heard, (std::vector<int>{1, 10, 20}));
    event.RemoveAllListeners();
    EXPECT_EQ(event.count(), 0);
}

TEST_F(UiTest, SliderClampsAndNotifiesOnlyOnAChange) {
    auto* slider = GameObject::Create("slider")->AddComponent<Slider>();
    std::vector<float> heard;
    slider->onValueChanged.AddListener([&](float v) { heard.push_back(v); });
    struct Case {
        float set;
        float value;
        bool notified;
    };
    // The order matters, because each case starts from the value the one before it left. Setting 3
    // after 2 is silent: both are cut to 1, so nothing changes.
    const Case cases[] = {{0.5f, 0.5f, true},
                          {0.5f, 0.5f, false},
                          {2.0f, 1.0f, true},
                          {3.0f, 1.0f, false},
                          {-1.0f, 0.0f, true}};
    for (const auto& c : cases) {
        size_t before = heard.size();
        slider->SetValue(c.set);
        EXPECT_FLOAT_EQ(slider->value(), c.value) << c.set;
        EXPECT_EQ(heard.size() - before, c.notified ? 1u : 0u) << c.set;
    }
    slider->SetMaxValue(10.0f);
    slider->SetWholeNumbers(true);
    slider->SetValue(6.6f);
    // Whole numbers round to the nearest, 6.6 to 7, and 7 of 10 is 0.7.
    EXPECT_FLOAT_EQ(slider->value(), 7.0f);
    EXPECT_FLOAT_EQ(slider->normalizedValue(), 0.7f);
    heard.clear();
    slider->SetValueWithoutNotify(3.0f);
    EXPECT_FLOAT_EQ(slider->value(), 3.0f);
    slider->SetMaxValue(2.0f);  // shrinking the range moves the value and tells the listeners
    // The single entry comes from the shrink, from 3 to 2; the silent set before it left nothing
    // in the list.
    EXPECT_EQ(heard, (std::vector<float>{2.0f}));
}

TEST_F(UiTest, WidgetValuesAreKeptAsSet) {
    auto* go = GameObject::Create("bar");
    auto* image = go->AddComponent<Image>();
    image->SetFillAmount(1.5f);
    EXPECT_FLOAT_EQ(image->fillAmount(), 1.0f);
    image->SetFillAmount(-0.5f);
    EXPECT_FLOAT_EQ(image->fillAmount(), 0.0f);
    auto* text = go->AddComponent<RichText>();
    text->SetText("<color=red>小心</color>");
    EXPECT_EQ(text->text(), "<color=red>小心</color>");
    EXPECT_EQ(go->GetComponent<Text>(), text);  // the advanced text is a text too
    auto* group = go->AddComponent<CanvasGroup>();
    group->SetAlpha(2.0f);
    EXPECT_FLOAT_EQ(group->alpha(), 1.0f);
}

}  // namespace
