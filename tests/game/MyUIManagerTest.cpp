// The banner: shown for its seconds; a newer banner does not cancel an older one's hide.
#include <gtest/gtest.h>

#include "GameTestSupport.h"
#include "UI/MyUIManager.h"
#include "engine/ui.h"

using engine::GameObject;

class MyUIManagerTest : public GameTest {
  protected:
    MyUIManager* ui = nullptr;
    GameObject* banner = nullptr;
    void SetUp() override {
        GameTest::SetUp();
        GameObject* root = GameObject::Create("Canvas");
        ui = root->AddComponent<MyUIManager>();
        banner = GameObject::Create("夜晚文字", root->transform());
        banner->AddComponent<engine::Text>();
        banner->SetActive(false);
        ui->nightText = banner;
    }
    std::string Text() const { return banner->GetComponent<engine::Text>()->text(); }
};

TEST_F(MyUIManagerTest, OlderHideEndsANewerBanner) {
    ReportLines report;
    ui->ShowTextMessage("夜晚马上降临，战斗准备开始！", 5);
    EXPECT_TRUE(banner->activeSelf());
    engine::Loop::RunFor(3);
    ui->ShowTextMessage("守护失败！", 8);
    EXPECT_EQ(Text(), "守护失败！");
    engine::Loop::RunFor(1.9f);
    EXPECT_TRUE(banner->activeSelf());
    engine::Loop::RunFor(0.2f);
    EXPECT_FALSE(banner->activeSelf());  // the first banner's hide, 2 s after the second appeared
    EXPECT_EQ(report.Count("banner 守护失败！"), 1);
}

TEST_F(MyUIManagerTest, FindChildByPathAndMissingBannerAreGuarded) {
    GameObject* a = GameObject::Create("季节", ui->transform());
    GameObject::Create("天数", a->transform());
    EXPECT_NE(ui->FindChild("季节/天数"), nullptr);
    engine::LogCapture log;
    EXPECT_EQ(ui->FindChild("季节/没有"), nullptr);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "季节/没有"));
    ui->nightText = nullptr;
    ui->ShowTextMessage("有事发生？？？", 10);  // logged, nothing shown
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "有事发生？？？"));
}
