// Scene "Home": start-up (intro, first-start window, frame rate, furniture), sleeping, leaving,
// deleting the save files, the girl's walk and the decorative figure, with the guards on missing
// scene data.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <nlohmann/json.hpp>

#include "Data/GlobalData.h"
#include "Events/GameEvents.h"
#include "GameTestSupport.h"
#include "Home/HomeGirl.h"
#include "Home/HomeItem.h"
#include "Home/HomeJoy.h"
#include "Manager/GameManager.h"
#include "Manager/HomeManager.h"
#include "Manager/SceneTransitionManager.h"
#include "ScriptableObject/GameAssets.h"
#include "ScriptableObject/PlayerScriptableObject.h"
#include "UI/HomeUIManager.h"
#include "engine/audio.h"
#include "engine/log.h"
#include "engine/prefs.h"
#include "engine/report.h"
#include "engine/touch.h"
#include "engine/ui.h"

using namespace engine;

namespace {

// Loads scene "Home" and judges it from outside: which scene paths are active, which button taps
// are accepted, what the report, the log and the state dump say, and what is left in the save
// files. Load() sets the unlocked furniture, loads the scene, runs a frame for its start-up and
// then finds the manager, the interface and the girl that the tests work on. The entry flag, the
// furniture list, the player asset and the preferences live outside the scene and shape its start,
// so tests set them before Load(). Tests that tap the room's buttons at once set OnEnterGame,
// because the intro keeps those buttons hidden.
class HomeSceneTest : public GameTest {
  protected:
    HomeManager* manager = nullptr;
    HomeUIManager* ui = nullptr;
    HomeJoy* girl = nullptr;

    // Loads the assets before each test, since several tests write coins into the shared player
    // asset.
    void SetUp() override {
        GameTest::SetUp();
        GameAssets::LoadFrom(GameAssets::DefaultDirectory());
    }
    // The list has to be in place before the scene loads, because the manager shows the furniture
    // from it while starting. Called without an argument, this empties the list, so a test that
    // has added furniture must pass it in.
    void Load(std::vector<std::string> furniture = {}) {
        GlobalData::SetFurnituresList(std::move(furniture));
        ASSERT_TRUE(SceneManager::LoadScene("Home"));
        Step();
        manager = FindObjectOfType<HomeManager>(true);
        ui = FindObjectOfType<HomeUIManager>(true);
        girl = FindObjectOfType<HomeJoy>(true);
        ASSERT_TRUE(manager && ui && girl);
    }
    // False for a path that does not exist as well as for an object hidden by itself or by a
    // parent. Pair a check for false with one for true on the same path, or a misspelt path will
    // go unnoticed.
    static bool Shown(const std::string& path) {
        GameObject* go = GameObject::Find(path);
        return go && go->activeInHierarchy();
    }
    std::string Label() const { return ui->sleepText->text(); }
};

TEST_F(HomeSceneTest, FirstVisitRunsTheIntroOnceAndTheFirstStartWindowOncePerInstall) {
    ReportLines report;
    // 30 differs from the default of 60, so the rate checked below must have come from the
    // preference.
    PlayerPrefs::SetInt("frameRate", 30);
    Load();
    EXPECT_EQ(Time::targetFrameRate, 30);
    EXPECT_TRUE(Shown("开场相机"));
    EXPECT_FALSE(Shown("房间相机"));
    EXPECT_FALSE(Shown("Canvas/出门"));
    EXPECT_TRUE(Shown("信息窗口"));
    EXPECT_EQ(report.Count("music 开头"), 1);
    // Matched by its beginning only: rfind with position 0 looks for the greeting at the start of
    // the line and accepts whatever text follows it.
    EXPECT_EQ(std::count_if(report.lines.begin(), report.lines.end(),
                            [](auto& l) { return l.text.rfind("dialog 欢迎回到家树墩", 0) == 0; }),
              1);
    EXPECT_TRUE(Button::Tap("信息窗口/关闭"));
    // Brackets the end of the intro: the buttons are still hidden after 5.4 s and shown by 5.6 s.
    Loop::RunFor(5.4f);
    EXPECT_FALSE(Shown("Canvas/出门"));
    Loop::RunFor(0.2f);
    EXPECT_TRUE(Shown("Canvas/出门"));
    EXPECT_TRUE(Shown("Canvas/删除存档"));
    EXPECT_TRUE(Shown("设置/设置按钮"));
    EXPECT_TRUE(Shown("房间相机"));
    EXPECT_FALSE(Shown("开场相机"));

    // The second visit of the process: no intro, no window.
    Load();
    EXPECT_TRUE(Shown("Canvas/出门"));
    EXPECT_TRUE(Shown("房间相机"));
    EXPECT_FALSE(Shown("信息窗口"));
    // The window's mark is a stored preference and so outlasts the process.
    EXPECT_EQ(PlayerPrefs::GetInt("IsmyFirstStart"), 1);
}

// Only the settings' own choices are taken from the stored preferences: a rate of 2147483647 would
// make each frame of the window advance 1/2147483647 s, and a run of seconds would never end.
TEST_F(HomeSceneTest, AStoredFrameRateOutsideTheSettingsChoicesGivesTheDefault) {
    struct Case {
        int stored, applied;
    };
    // The first entry names its type because the list's element type is deduced from it; bare
    // pairs alone would not compile. The 45 shows that a rate between two valid choices is refused
    // as well: the test is for the choices themselves, not for a range.
    for (Case c :
         {Case{30, 30}, {60, 60}, {2147483647, 60}, {0, 60}, {-1, 60}, {-2147483648, 60}, {45, 60}}) {
        PlayerPrefs::SetInt("frameRate", c.stored);
        // A new capture for each value, so one value's warning does not count for the next. A
        // warning is expected exactly when the stored rate was replaced.
        LogCapture log;
        Load();
        EXPECT_EQ(Time::targetFrameRate, c.applied) << c.stored;
        EXPECT_EQ(log.Contains(LogLevel::Warning, "存储的帧率"), c.stored != c.applied) << c.stored;
    }
}

TEST_F(HomeSceneTest, UnlockedFurnitureIsShownAndTheBedBringsTheSleepButton) {
    struct Case {
        std::vector<std::string> list;
        std::vector<std::string> shown;
        bool awaiting, sleepButton;
        const char* warning;
    };
    // The third row mixes a known and an unknown name: the unknown one is warned about and left
    // out while the known one still appears. Without the bed that row keeps the waiting sign and
    // gets no sleep button.
    const Case cases[] = {
        {{}, {}, true, false, nullptr},
        {{"chuang", "huolu"}, {"chuang", "huolu"}, false, true, nullptr},
        {{"biao", "沙发"}, {"biao"}, true, false, "未找到名为 沙发 的家具预制体"},
    };
    for (const auto& c : cases) {
        LogCapture log;
        Load(c.list);
        EXPECT_EQ(manager->ShownFurniture(), c.shown);
        EXPECT_EQ(Shown("房间/等待装修"), c.awaiting);
        EXPECT_EQ(Shown("Canvas/睡觉"), c.sleepButton);
        if (c.warning) {
            EXPECT_TRUE(log.Contains(LogLevel::Warning, c.warning));
        }
        EXPECT_EQ(StateDump::Collect()["interior"]["furniture"], nlohmann::json(c.shown));
    }
    // A bed in the list but no bed in the room: warned, and the button follows the object.
    LogCapture log;
    Load({"chuang"});
    auto* bare = GameObject::Create("bare")->AddComponent<HomeManager>();
    bare->shuijiaoBtn = GameObject::Find("Canvas/睡觉");
    // The room's own manager has just shown this button for its bed, so it is hidden again before
    // the bare manager starts. If it came back, the list alone would have decided it.
    bare->shuijiaoBtn->SetActive(false);
    Step();
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "未找到名为 chuang 的家具预制体"));
    EXPECT_FALSE(Shown("Canvas/睡觉"));
}

TEST_F(HomeSceneTest, SleepFillsTheBarInBedAndGettingUpGivesTheGirlBack) {
    GlobalData::OnEnterGame = true;
    Load({"chuang"});
    ReportLines report;
    ASSERT_TRUE(Button::Tap("Canvas/睡觉"));
    EXPECT_TRUE(ui->isSleep);
    EXPECT_EQ(Label(), "起床");
    EXPECT_FALSE(girl->enabled());
    // The flag, the label and the girl's disabled control change within the tap itself; her place
    // and the bar are looked at one frame later.
    Step();
    EXPECT_EQ(girl->transform()->localPosition(), HomeUIManager::kBedPosition);
    EXPECT_TRUE(Shown("Canvas/睡眠进度"));
    EXPECT_FALSE(Shown("Canvas/睡觉"));
    Loop::RunFor(2.5f);
    // The bar fills in 5 s, so 2.5 s give 0.5. The tolerance of 0.02 is worth 0.1 s, enough for a
    // few frames of offset.
    EXPECT_NEAR(ui->slider->value(), 0.5f, 0.02f);

    // Leaving while asleep only clicks.
    ASSERT_TRUE(Button::Tap("Canvas/出门"));
    EXPECT_EQ(report.Count("sound 按钮1"), 1);
    EXPECT_FALSE(SceneTransitionManager::Instance->IsTransitioning());

    // Brings the time asleep to 5.1 s, just past the full bar. Half a second later the bar has
    // given way to the button, which now serves for getting up.
    Loop::RunFor(2.6f);
    EXPECT_FLOAT_EQ(ui->slider->value(), 1.0f);
    Loop::RunFor(0.5f);
    EXPECT_FALSE(Shown("Canvas/睡眠进度"));
    EXPECT_TRUE(Shown("Canvas/睡觉"));
    EXPECT_TRUE(ui->isSleep);  // still in bed
    auto dump = StateDump::Collect()["interior"];
    EXPECT_EQ(dump["asleep"], true);
    EXPECT_EQ(dump["label"], "起床");

    ASSERT_TRUE(Button::Tap("Canvas/睡觉"));
    EXPECT_EQ(Label(), "睡觉");
    EXPECT_EQ(girl->transform()->localPosition(), HomeUIManager::kUpPosition);
    // She gets her control back between 0.05 s and 0.15 s after getting up, not in the same
    // instant.
    Loop::RunFor(0.05f);
    EXPECT_FALSE(girl->enabled());
    Loop::RunFor(0.1f);
    EXPECT_TRUE(girl->enabled());

    // Getting up while the bar fills stops it where it is.
    ui->OnClickSleep();
    Loop::RunFor(1.0f);
    ui->OnClickSleep();
    const float stopped = ui->slider->value();
    Loop::RunFor(0.2f);
    EXPECT_FALSE(Shown("Canvas/睡眠进度"));
    EXPECT_FLOAT_EQ(ui->slider->value(), stopped);

    // Two toggles in one frame: the later one holds, the girl is not put back in bed.
    ui->OnClickSleep();
    ui->OnClickSleep();
    Loop::RunFor(0.5f);
    EXPECT_FALSE(ui->isSleep);
    EXPECT_EQ(girl->transform()->localPosition(), HomeUIManager::kUpPosition);
    EXPECT_TRUE(girl->enabled());
}

TEST_F(HomeSceneTest, LeaveButtonGoesBackToTheWorldThroughTheTransition) {
    GlobalData::OnEnterGame = true;
    Load();
    ReportLines report;
    ASSERT_TRUE(Button::Tap("Canvas/出门"));
    EXPECT_EQ(report.Count("sound 按钮1"), 1);
    // The tap only books the scene. The mask is up a frame later, and the world is there once the
    // three seconds are over.
    EXPECT_EQ(SceneTransitionManager::Instance->PendingScene(), "Main");
    Step();
    EXPECT_TRUE(SceneTransitionManager::Instance->MaskShown());
    Loop::RunFor(3.0f);
    EXPECT_EQ(SceneManager::ActiveSceneName(), "Main");
    EXPECT_TRUE(GameManager::Instance);
}

TEST_F(HomeSceneTest, GoHomeButtonByDayLeadsIntoTheHome) {
    ASSERT_TRUE(SceneManager::LoadScene("Main"));
    Step(3);
    ASSERT_TRUE(HomeItem::Instance);
    HomeItem::Instance->OnGoHomeBtn();
    // The scene changes behind the mask: after 1 s the mask is up but "Main" is still active, and
    // by 3 s "Home" has taken over.
    Loop::RunFor(1.0f);
    EXPECT_TRUE(SceneTransitionManager::Instance->MaskShown());
    EXPECT_EQ(SceneManager::ActiveSceneName(), "Main");
    Loop::RunFor(2.0f);
    EXPECT_EQ(SceneManager::ActiveSceneName(), "Home");
}

TEST_F(HomeSceneTest, DeletingTheSaveResetsWhatIsInMemorySoTheNextSaveDoesNotBringItBack) {
    GlobalData::OnEnterGame = true;
    // Puts state in each place the delete must reach: coins in memory and in the file, furniture,
    // a key in the main save file and one in the auto-save file.
    GameAssets::Player().currentCoin = 40;
    GameAssets::Player().SavePlayerData();
    GlobalData::AddFurniture("chuang");
    SaveFiles::Save("digNumber", 7);
    SaveFiles::Save("x", 1, SaveFiles::AutoSaveFile());
    // Passes the current list back in, as the default argument would empty it and leave the delete
    // nothing to clear.
    Load(GlobalData::FurnituresList());
    std::vector<std::string> messages;
    GameEvents::OnShowMessageEvent.AddStatic(this, [&](std::string m) { messages.push_back(m); });
    ASSERT_TRUE(Button::Tap("Canvas/删除存档"));
    EXPECT_EQ(messages, std::vector<std::string>{"存档已删除"});
    // The room's own feed shows it to the player.
    nlohmann::json feed = StateDump::Collect()["feed"];
    ASSERT_EQ(feed.size(), 1u);
    EXPECT_EQ(feed[0]["text"], "存档已删除");
    EXPECT_FALSE(SaveFiles::KeyExists("digNumber"));
    EXPECT_FALSE(SaveFiles::KeyExists("x", SaveFiles::AutoSaveFile()));
    EXPECT_TRUE(GlobalData::FurnituresList().empty());
    EXPECT_EQ(GameAssets::Player().currentCoin, 0);

    // The next saves write the defaults, not the deleted state.
    GameManager::SavePlayerData();
    GlobalData::AddFurniture("huolu");
    PlayerScriptableObject saved;
    saved.LoadPlayerData();
    EXPECT_EQ(saved.currentCoin, 0);
    // A list still holding the old entry would have been saved as two names here.
    EXPECT_EQ(SaveFiles::Load("FurnituresList", std::vector<std::string>{}),
              std::vector<std::string>{"huolu"});
    GameEvents::OnShowMessageEvent.Remove(this);
}

TEST_F(HomeSceneTest, FailedDeleteSaysSoAndKeepsWhatIsInMemory) {
    // The process id in the name keeps test processes running side by side out of each other's
    // directory.
    auto dir = std::filesystem::temp_directory_path() / ("home-delete-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    // A directory with something in it stands under a save file's name, and a plain removal fails
    // on one that is not empty.
    std::filesystem::create_directories(dir / "SaveFileAudo.json" / "blocked");  // cannot be removed
    SaveFiles::SetDataDirectory(dir);
    GlobalData::OnEnterGame = true;
    GameAssets::Player().currentCoin = 40;
    GlobalData::AddFurniture("chuang");
    Load(GlobalData::FurnituresList());
    std::vector<std::string> messages;
    GameEvents::OnShowMessageEvent.AddStatic(this, [&](std::string m) { messages.push_back(m); });
    LogCapture log;
    manager->OnClearFile();
    EXPECT_EQ(messages, std::vector<std::string>{"存档删除失败，请稍后再试"});
    EXPECT_TRUE(log.Contains(LogLevel::Error, "存档删除失败"));
    // The coins and the furniture are kept when the files could not be deleted, so memory and disk
    // still tell the same story.
    EXPECT_EQ(GameAssets::Player().currentCoin, 40);
    EXPECT_EQ(GlobalData::FurnituresList(), std::vector<std::string>{"chuang"});
    GameEvents::OnShowMessageEvent.Remove(this);
    // Switches the saves away from the directory before it is removed, so nothing is written there
    // afterwards.
    SaveFiles::UseMemoryBackend();
    std::filesystem::remove_all(dir);
}

// A process that does not save (another game holds the data directory) deletes nothing and says so.
TEST_F(HomeSceneTest, APlayWithoutSavingDeletesNothingAndSaysSo) {
    auto dir = std::filesystem::temp_directory_path() / ("home-copy-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    SaveFiles::SetDataDirectory(dir);
    // Written while the directory is still the real data directory. The switch to a copy comes
    // after it, so the copy has a value to show.
    SaveFiles::Save("digNumber", 7);
    SaveFiles::UseCopyOf(dir);
    GlobalData::OnEnterGame = true;
    GameAssets::Player().currentCoin = 40;
    Load();
    std::vector<std::string> messages;
    GameEvents::OnShowMessageEvent.AddStatic(this, [&](std::string m) { messages.push_back(m); });
    manager->OnClearFile();
    EXPECT_EQ(messages, std::vector<std::string>{"存档未删除：本次游戏不能保存"});
    EXPECT_EQ(SaveFiles::Load("digNumber", 0), 7);
    EXPECT_EQ(GameAssets::Player().currentCoin, 40);
    // The value above is read through the copy; this checks that the file in the directory itself
    // is still there.
    EXPECT_TRUE(std::filesystem::exists(dir / "SaveFile.json"));
    GameEvents::OnShowMessageEvent.Remove(this);
    SaveFiles::UseMemoryBackend();
    std::filesystem::remove_all(dir);
}

TEST_F(HomeSceneTest, GirlWalksAlongXWithTheStickAndFacesWhereSheGoes) {
    GlobalData::OnEnterGame = true;
    Load();
    Animator* animator = girl->bugAnimator.Get();
    const float startX = girl->transform()->position().x;
    ASSERT_TRUE(TouchInput::SetStick(1.0f, 0.0f));
    Loop::RunFor(1.0f);
    EXPECT_GT(girl->transform()->position().x, startX + 3.0f);
    EXPECT_NEAR(girl->transform()->position().z, 0.0f, 1e-4f);
    EXPECT_EQ(animator->currentState(), "walk");
    // Yaw 90 looks along positive x, the way she walks. The two degrees allow for a turn that
    // eases in.
    EXPECT_NEAR(girl->transform()->eulerAngles().y, 90.0f, 2.0f);
    Loop::RunFor(3.0f);
    EXPECT_LT(girl->transform()->position().x, 7.5f);  // the room's wall stops her
    EXPECT_NEAR(StateDump::Collect()["interior"]["girl"][0].get<float>(), girl->transform()->position().x,
                1e-4);

    // Straight up: no motion, and she turns to face yaw 0 once the smoothed input passes 0.5.
    const float x = girl->transform()->position().x;
    ASSERT_TRUE(TouchInput::SetStick(0.0f, 1.0f));
    Loop::RunFor(1.5f);
    EXPECT_NEAR(girl->transform()->position().x, x, 0.05f);
    // Compares whole rotations, because the angle between them has no jump between 0 and 360
    // degrees as a yaw near zero would.
    EXPECT_NEAR(Quaternion::Angle(girl->transform()->rotation(), Quaternion::identity()), 0.0f, 2.0f);
    EXPECT_EQ(animator->currentState(), "idle");

    ASSERT_TRUE(TouchInput::ReleaseStick());
    girl->lerpStopping = true;
    girl->targetMoveX = 1.0f;
    Step();
    // One frame of 1/60 s takes 5/60 off the 1.0, which leaves about 0.917.
    EXPECT_NEAR(girl->targetMoveX, 1.0f - 5.0f / 60.0f, 1e-4);  // glides towards 0 instead of dropping
    // Digging stops her at once, although the gliding target is still well above 0.
    girl->isDigging = true;
    Step();
    EXPECT_EQ(girl->currentMoveX, 0.0f);
    EXPECT_FALSE(girl->isMoving);
}

TEST_F(HomeSceneTest, MissingSceneDataIsWarnedAndSkipped) {
    LogCapture log;
    auto* bare = GameObject::Create("bare")->AddComponent<HomeManager>();  // no cameras, no window
    auto* figure = GameObject::Create("figure")->AddComponent<HomeGirl>();
    Step();
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "未找到信息窗口"));
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "相机"));
    // Both kinds of behaviour are tried with nothing to choose from, so an index taken from an
    // empty list would show here.
    for (int round = 0; round < 4; ++round) figure->GirlTypeBehavior(round % 2);  // empty lists
    // Two positions against one rotation and one prop: the second position has no partner in
    // either list. The calls are repeated so that it gets its turn.
    figure->ranPos = {{1, 2, 3}, {4, 5, 6}};
    figure->ranRot = {{0, 10, 0}};
    figure->floorAndBook = {GameObject::Create("floor")};
    for (int round = 0; round < 8; ++round) figure->GirlTypeBehavior(1);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "旋转列表比位置列表短"));
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "缺少第 1 个道具"));
    bare->OnClearFile();
    // 70 frames are a little more than a second at 60 a second.
    Step(70);  // the particle routine runs without a particle system
}

}  // namespace
