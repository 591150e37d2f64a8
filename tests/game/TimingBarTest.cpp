// The critical timing bar: its marker running back and forth at the night track's speed, stops inside
// and outside the critical band, the 0.3-s hold before it restarts, and showing and hiding with the
// battle.
#include <nlohmann/json.hpp>
#include <vector>

#include "EngineFixture.h"
#include "UI/SliderAttackPanel.h"
#include "engine/animation.h"
#include "engine/report.h"
#include "engine/ui.h"

using namespace engine;

namespace {

class TimingBarTest : public EngineTest {
  protected:
    void SetUp() override {
        EngineTest::SetUp();
        GameObject* root = GameObject::Create("暴力攻击检测");
        bar = root->AddComponent<SliderAttackPanel>();
        GameObject* sliderGo = GameObject::Create("Slider", root->transform());
        bar->slider = sliderGo->AddComponent<Slider>();
        icon = GameObject::Create("暴击图标", sliderGo->transform())->AddComponent<Animation>();
        icon->AddClip(SliderAttackPanel::kCriticalClip, 0.4f);
        bar->targetImageAnim = icon;
        bar->OnCriticalHit.AddStatic(this, [this] { ++criticals; });
        bar->OnNormalHit.AddStatic(this, [this] { ++normals; });
    }
    // The bar as a battle starts it: shown, at 0, running forward.
    void Start() {
        bar->SetEnabled(true);
        bar->SetOnMusicNightDayChanged(StartStopBattle::开始战斗);
    }
    bool Shown() const { return bar->slider->gameObject()->activeSelf(); }
    // Seconds the marker spends inside the band on its first pass from 0.
    float FirstPassInBand() {
        float inside = 0.0f;
        for (int frame = 0; frame < 60 && !bar->isReversing; ++frame) {
            Step();
            const float v = bar->Value();
            if (v >= bar->criticalRangeMin && v <= bar->criticalRangeMax) inside += 1.0f / 60.0f;
        }
        return inside;
    }

    SliderAttackPanel* bar = nullptr;
    Animation* icon = nullptr;
    int criticals = 0, normals = 0;
};

}  // namespace

TEST_F(TimingBarTest, StopsInsideTheBandIncludingItsEndsAreCritical) {
    struct Case {
        float value;
        bool critical;
    };
    const std::vector<Case> cases = {
        {0.698f, false}, {0.699f, true}, {0.8f, true}, {0.874f, true}, {0.875f, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        criticals = normals = 0;
        icon->Stop();
        Start();
        Step();
        bar->slider->SetValueWithoutNotify(c.value);
        bar->OnPlayerClick();
        EXPECT_FALSE(bar->isMoving);
        EXPECT_EQ(bar->lastIsCritical, c.critical);
        EXPECT_EQ(bar->GetLastCriticalResult(), c.critical);
        EXPECT_EQ(criticals, c.critical ? 1 : 0);
        EXPECT_EQ(normals, c.critical ? 0 : 1);
        EXPECT_EQ(icon->IsPlaying(SliderAttackPanel::kCriticalClip), c.critical);
        Step(6);
        EXPECT_FLOAT_EQ(bar->Value(), c.value);  // held where it stopped
    }
}

TEST_F(TimingBarTest, TheMarkerRunsBackAndForthAtTheNightTracksSpeed) {
    Start();
    Step(30);
    EXPECT_NEAR(bar->Value(), 0.5f, 0.02f);
    Step(31);
    EXPECT_FLOAT_EQ(bar->Value(), 1.0f);  // held at the end, running back from the next frame
    EXPECT_TRUE(bar->isReversing);
    Step(30);
    EXPECT_NEAR(bar->Value(), 0.5f, 0.02f);
    Step(40);
    EXPECT_NEAR(bar->Value(), 0.17f, 0.03f);  // turned at 0, running forward again
    EXPECT_FALSE(bar->isReversing);

    struct Track {
        int index;
        float speed;
        float inBand;  // seconds per pass: the band's width over the speed
    };
    const std::vector<Track> tracks = {
        {1, 0.92f, 0.19f}, {2, 0.9f, 0.194f}, {3, 1.0f, 0.175f}, {4, 1.0f, 0.175f}};
    for (const Track& t : tracks) {
        SCOPED_TRACE(t.index);
        bar->OnMusicNightDayChanged(t.index);
        EXPECT_FLOAT_EQ(bar->sliderSpeed, t.speed);
        Start();
        EXPECT_NEAR(FirstPassInBand(), t.inBand, 1.0f / 60.0f);
    }
    bar->OnMusicNightDayChanged(0);
    bar->OnMusicNightDayChanged(5);
    EXPECT_FLOAT_EQ(bar->sliderSpeed, 1.0f);  // other numbers leave the last speed
}

TEST_F(TimingBarTest, APressWhileTheMarkerIsHeldChangesNothingAndItRestartsFromZero) {
    Start();
    Step();
    bar->slider->SetValueWithoutNotify(0.75f);
    bar->OnPlayerClick();
    Step(6);  // 0.1 s: still held
    bar->slider->SetValueWithoutNotify(0.2f);
    bar->OnPlayerClick();
    EXPECT_TRUE(bar->lastIsCritical);
    EXPECT_EQ(criticals + normals, 1);

    Step(12);  // 0.3 s after the stop it runs again from 0, the result cleared
    EXPECT_TRUE(bar->isMoving);
    EXPECT_FALSE(bar->isReversing);
    EXPECT_FALSE(bar->lastIsCritical);
    EXPECT_LT(bar->Value(), 0.05f);

    // Two presses 2 s apart each stop the marker where it runs.
    Step(120);
    bar->OnPlayerClick();
    EXPECT_FALSE(bar->isMoving);
    EXPECT_EQ(criticals + normals, 2);
}

TEST_F(TimingBarTest, TheBattleShowsTheRunningBarAndItsEndHidesAndStopsIt) {
    bar->SetEnabled(false);
    EXPECT_FALSE(Shown());
    Start();
    EXPECT_TRUE(Shown());
    EXPECT_TRUE(bar->isMoving);
    EXPECT_FLOAT_EQ(bar->Value(), 0.0f);
    Step(20);
    auto dump = StateDump::Collect()["timingBar"];
    EXPECT_EQ(dump["enabled"], true);
    EXPECT_EQ(dump["moving"], true);
    EXPECT_NEAR(dump["value"].get<float>(), 0.33f, 0.02f);

    bar->slider->SetValueWithoutNotify(0.8f);
    bar->OnPlayerClick();
    bar->SetOnMusicNightDayChanged(StartStopBattle::结束战斗);
    EXPECT_FALSE(Shown());
    EXPECT_FALSE(bar->enabled());
    EXPECT_FALSE(bar->isMoving);
    EXPECT_FLOAT_EQ(bar->Value(), 0.0f);
    Step(60);  // the restart that was due 0.3 s after the stop went with the component
    EXPECT_FALSE(bar->isMoving);
    dump = StateDump::Collect()["timingBar"];
    EXPECT_EQ(dump["enabled"], false);
    EXPECT_EQ(dump["lastCritical"], true);
}
