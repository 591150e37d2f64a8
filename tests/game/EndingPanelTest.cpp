// The ending panel's two ways on, in scene "Main" after night 12: a new cycle in a fresh scene from
// the day-1 calendar the reset saved, with everything the ending froze, hid or switched off back;
// and a quit that saves as the settings panel's does.
#include <gtest/gtest.h>

#include "Home/HomeItem.h"
#include "MainSceneFixture.h"
#include "Manager/SeasonTimeSystem.h"
#include "Player/SimpleActor.h"
#include "ScriptableObject/PlayerScriptableObject.h"
#include "engine/object.h"
#include "engine/ui.h"

using namespace engine;

namespace {

class EndingPanelTest : public MainSceneTest {
  protected:
    // Night 12 won: the ending up to its last panel, 15 s in.
    static void PlayTheEnding() {
        SeasonTimeSystem::Instance->currentDay = 12;
        SeasonTimeSystem::Instance->SkipToNextDayMorning();
        Loop::RunFor(15.0f);
    }
    static bool Shown(const std::string& path) {
        GameObject* go = GameObject::Find(path);
        return go && go->activeInHierarchy();
    }
    // The girl as the player sees her: free to walk, her model shown.
    static bool GirlFree() {
        SimpleActor* girl = SimpleActor::Instance.Get();
        Transform* model = girl ? girl->transform()->Find("Player") : nullptr;
        return girl && !girl->isPlayerDead && model && model->gameObject()->activeSelf();
    }
    static bool HomeWhole() { return Shown("家树墩") && HomeItem::Instance && HomeItem::Instance->enabled(); }
};

TEST_F(EndingPanelTest, NewCycleBringsBackAFreeGirlTheStumpAndTheStartButton) {
    ASSERT_TRUE(GirlFree() && HomeWhole() && Shown("Canvas/玩家状态/bg/战斗开始"));
    PlayTheEnding();
    // What the ending left: the girl frozen under the bulldozer, the stump run over, the button gone.
    ASSERT_TRUE(Shown("Canvas/最后结束"));
    EXPECT_FALSE(GirlFree());
    EXPECT_FALSE(HomeWhole());
    EXPECT_FALSE(Shown("Canvas/玩家状态/bg/战斗开始"));
    EXPECT_EQ(SeasonTimeSystem::Instance->CurrentDay(), 1);

    GameAssets::Player().currentCoin = 77;  // souls that reached her after the night's save
    ASSERT_TRUE(Button::Tap("最后结束/重新开始"));
    Button::Tap("最后结束/退出游戏");  // one way on: the second press is ignored
    Loop::RunFor(4.0f);
    EXPECT_FALSE(Application::quitRequested());
    ASSERT_TRUE(SeasonTimeSystem::Instance && SeasonTimeSystem::Instance->IsRunning());
    EXPECT_EQ(SeasonTimeSystem::Instance->CurrentDay(), 1);
    EXPECT_TRUE(SeasonTimeSystem::Instance->IsDay());
    EXPECT_TRUE(GirlFree());
    EXPECT_TRUE(HomeWhole());
    EXPECT_TRUE(Shown("Canvas/玩家状态/bg/战斗开始"));
    EXPECT_FALSE(Shown("Canvas/最后结束"));
    EXPECT_EQ(GameAssets::Player().currentCoin, 77);
}

TEST_F(EndingPanelTest, QuitSavesThePlayerAndTheSetThenQuits) {
    PlayTheEnding();
    SaveFiles::DeleteFile(SaveFiles::AutoSaveFile());
    GameAssets::Player().currentCoin = 31;
    ASSERT_TRUE(Button::Tap("最后结束/退出游戏"));
    Loop::RunFor(0.5f);
    EXPECT_FALSE(Application::quitRequested());  // the settings panel's wait of 1 s
    Loop::RunFor(1.0f);
    EXPECT_TRUE(Application::quitRequested());
    EXPECT_TRUE(SaveFiles::KeyExists("Main", SaveFiles::AutoSaveFile()));
    PlayerScriptableObject saved;
    saved.LoadPlayerData();
    EXPECT_EQ(saved.currentCoin, 31);
    EXPECT_EQ(SaveFiles::Load(SeasonTimeSystem::SAVE_KEY_CURRENT_DAY, 0), 1);
}

}  // namespace
