// The display root: the banner stays its full time whatever came before it; the critical-combo text
// moves and tilts on every critical shot and hides 5 s after the last.
#include <gtest/gtest.h>

#include <set>

#include "GameTestSupport.h"
#include "UI/MyUIManager.h"
#include "engine/animation.h"
#include "engine/ui.h"

using namespace engine;

// Builds a small canvas with a banner and a combo text, then drives MyUIManager's timed texts and
// looks at them just before and just after they should hide. A new call restarts the time to hide,
// so the waits count from the latest call. Moves of the combo text are measured from the place
// SetUp gives it, and report lines show which requests took effect.
class MyUIManagerTest : public GameTest {
  protected:
    MyUIManager* ui = nullptr;
    GameObject* banner = nullptr;
    GameObject* combo = nullptr;
    void SetUp() override {
        GameTest::SetUp();
        Construct([this] {
            GameObject* root = GameObject::Create("Canvas");
            ui = root->AddComponent<MyUIManager>();
            banner = GameObject::Create("夜晚文字", root->transform());
            banner->AddComponent<Text>();
            // Hidden at the start, so a visible banner can only come from a message.
            banner->SetActive(false);
            ui->nightText = banner;
            combo = GameObject::Create("暴击文字", root->transform());
            // A resting place away from the origin tells a return to it from a plain reset to
            // zero.
            combo->AddComponent<RectTransform>()->SetAnchoredPosition({10, 200});
            ui->criticalStrikeText = combo->AddComponent<Text>();
            auto* clip = combo->AddComponent<Animation>();
            clip->AddClip(MyUIManager::kComboClip, 0.5f);
            ui->animationText = clip;
            combo->SetActive(false);
            return root;
        });
    }
    std::string BannerText() const { return banner->GetComponent<engine::Text>()->text(); }
    Vector2 ComboAt() const { return combo->GetComponent<RectTransform>()->anchoredPosition(); }
    float ComboTilt() const {
        float z = combo->transform()->localEulerAngles().z;
        // Maps the angle to a signed tilt: 350 becomes -10, so the limit can be checked on its
        // absolute value.
        return z > 180.0f ? z - 360.0f : z;
    }
};

TEST_F(MyUIManagerTest, ANewBannerStaysItsFullTimeWhateverCameBefore) {
    ReportLines report;
    ui->ShowTextMessage("夜晚马上降临，战斗准备开始！", 5);
    EXPECT_TRUE(banner->activeSelf());
    Loop::RunFor(3);
    ui->ShowTextMessage("守护失败！", 8);
    EXPECT_EQ(BannerText(), "守护失败！");
    // The first banner would end at 5 s and the second, shown at 3 s, ends at 11 s. This stops at
    // 10.9 s, the next wait at 11.1 s.
    Loop::RunFor(7.9f);  // past the first banner's end: its hide was cancelled
    EXPECT_TRUE(banner->activeSelf());
    Loop::RunFor(0.2f);
    EXPECT_FALSE(banner->activeSelf());
    EXPECT_EQ(report.Count("banner 守护失败！"), 1);
}

TEST_F(MyUIManagerTest, FindChildByPathAndMissingBannerAreGuarded) {
    GameObject* a = GameObject::Create("季节", ui->transform());
    GameObject::Create("天数", a->transform());
    EXPECT_NE(ui->FindChild("季节/天数"), nullptr);
    LogCapture log;
    EXPECT_EQ(ui->FindChild("季节/没有"), nullptr);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "季节/没有"));
    ui->nightText = nullptr;
    ui->ShowTextMessage("有事发生？？？", 10);  // logged, nothing shown
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "有事发生？？？"));
}

TEST_F(MyUIManagerTest, EachCriticalShotMovesTheComboTextAndItHidesFiveSecondsAfterTheLast) {
    ReportLines report;
    std::set<float> offsets;
    for (int n = 1; n <= 3; ++n) {
        ui->PlayCriticalStrikeTextAnimation(n);
        EXPECT_TRUE(combo->activeSelf());
        EXPECT_EQ(ui->criticalStrikeText->text(), "暴击连击 x" + std::to_string(n));
        EXPECT_TRUE(ui->animationText->IsPlaying(MyUIManager::kComboClip));
        // Measured from the resting place and not from the last shot, so shifts that added up
        // could leave the limits.
        Vector2 offset = ComboAt() - Vector2{10, 200};
        EXPECT_LE(std::abs(offset.x), 100.0f);
        EXPECT_LE(std::abs(offset.y), 50.0f);
        EXPECT_LE(std::abs(ComboTilt()), 15.0f + 1e-3f);
        // A set drops equal values, so three entries mean three different x offsets.
        offsets.insert(offset.x);
        Loop::RunFor(2.0f);
    }
    EXPECT_EQ(offsets.size(), 3u);  // a new place every time
    EXPECT_EQ(report.Count("combo 1") + report.Count("combo 2") + report.Count("combo 3"), 3);
    Loop::RunFor(2.9f);  // 4.9 s after the third
    EXPECT_TRUE(combo->activeSelf());
    Loop::RunFor(0.2f);
    EXPECT_FALSE(combo->activeSelf());
    // Hiding also restores the place and empties the text, so the next streak starts from the same
    // state.
    EXPECT_EQ(ComboAt(), (Vector2{10, 200}));
    EXPECT_EQ(ui->criticalStrikeText->text(), "");

    // A count of 0 hides it at once and puts it back in place.
    ui->PlayCriticalStrikeTextAnimation(4);
    // Sent straight after a shot, with no time run between, so the hiding cannot come from the
    // timer.
    ui->PlayCriticalStrikeTextAnimation(0);
    EXPECT_FALSE(combo->activeSelf());
    EXPECT_EQ(ComboAt(), (Vector2{10, 200}));
    EXPECT_NEAR(ComboTilt(), 0.0f, 1e-4f);
    EXPECT_EQ(report.Count("combo 0"), 0);
    // Without the text the combo does nothing.
    ui->criticalStrikeText = nullptr;
    // The banner and the animation are still wired; the missing text alone must stop the request
    // before it is reported.
    ui->PlayCriticalStrikeTextAnimation(5);
    EXPECT_EQ(report.Count("combo 5"), 0);
}
