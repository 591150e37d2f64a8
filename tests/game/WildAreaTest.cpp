// The home-area volume, the catcher spawner and a catcher's grabbing volume in the scene's own
// player and wild parts: crossings and their messages, the spawn timer and where catchers come,
// the time left kept over leaving the scene, and the saves before a catch.
#include <cmath>
#include <string>
#include <vector>

#include "Enemys/WilEnemydBase.h"
#include "PlayerFixture.h"
#include "ScriptableObject/PlayerScriptableObject.h"
#include "Trigger/TriggerBase.h"
#include "engine/autosave.h"
#include "engine/loop.h"
#include "engine/prefs.h"
#include "engine/save.h"

using namespace engine;

namespace {

// A catcher that remembers where it was sent and what its grabbing volume told it.
struct FakeCatcher : WilEnemydBase {
    std::vector<Vector3> points;
    std::vector<bool> told;
    void SetMyPointPosition(Vector3 p) override { points.push_back(p); }
    void OnEnterExitTTrigger(bool caught) override { told.push_back(caught); }
    void Init() override {}
    void OnTriggerInteraction(bool /*caught*/) override {}
    void OnTimeOut() override {}
};

class WildTest : public PlayerWorld {
  protected:
    FakeCatcher* AddCatcher() {
        GameObject* go = GameObject::Create("catcher", spawner->transform());
        auto* catcher = go->AddComponent<FakeCatcher>();
        go->SetActive(false);
        spawner->wildEnemyList.emplace_back(go);
        return catcher;
    }
    float SavedTime() const { return SaveFiles::Load(EnemyWildManager::SPAWN_TIMER_KEY, -1.0f); }
};

TEST_F(WildTest, EveryCrossingIsAnnouncedAndTheFirstWayOutShowsItsTipOnce) {
    Load();
    EXPECT_EQ(events.Count("message 我进入了 家里区域"), 1);  // she starts inside the volume
    std::vector<bool> wild;
    WildTrigger::OnPlayerInWild.AddStatic(this, [&](bool w) { wild.push_back(w); });
    for (int i = 0; i < 2; ++i) {
        Place(kBareWild);
        EXPECT_EQ(WildTrigger::PlayerInSceneName, "野外区域");
        Place(kHome);
        EXPECT_EQ(WildTrigger::PlayerInSceneName, "家里区域");
    }
    EXPECT_EQ(wild, (std::vector<bool>{true, false, true, false}));
    EXPECT_EQ(events.Count("message 我进入了 野外区域"), 2);
    EXPECT_EQ(events.Count("message 我进入了 家里区域"), 3);
    EXPECT_EQ(PlayerPrefs::GetInt("FirstWild", 0), 1);
    int tips = 0;
    for (auto& e : log.entries()) tips += e.text.find("TeachingManager.Instance 未找到") != std::string::npos;
    EXPECT_EQ(tips, 1);

    // Only the player's collider counts.
    GameObject* ball = GameObject::Create("ball");
    ball->transform()->SetPosition({0, 1, 0});
    ball->AddComponent<SphereCollider>();
    ball->AddComponent<Rigidbody>()->isKinematic = true;
    Step(2, kFrame);
    ball->transform()->SetPosition(kBareWild);
    Step(2, kFrame);
    EXPECT_EQ(wild.size(), 4u);
}

TEST_F(WildTest, InTheWildACatcherComesAfterAMarkerEveryFiveToFifteenSeconds) {
    Load();
    FakeCatcher* catcher = AddCatcher();
    Place(kBareWild);
    ASSERT_TRUE(spawner->IsSpawning());
    float first = spawner->remainingSpawnTime;
    EXPECT_GE(first, 5.0f);
    EXPECT_LE(first, 15.0f);
    GameObject* marker = spawner->dangerWarning.Get();
    double shownAt = -1;
    while (shownAt < 0 && Time::time < 20) {
        Step(1, kFrame);
        if (marker->activeSelf()) shownAt = Time::time;
    }
    ASSERT_GT(shownAt, 0);
    Vector3 m = marker->transform()->position();
    EXPECT_FLOAT_EQ(m.y, 3.46f);
    Vector3 flat{m.x - kBareWild.x, 0, m.z - kBareWild.z};
    EXPECT_GE(flat.magnitude(), 3.0f - 1e-3f);
    EXPECT_LE(flat.magnitude(), 8.0f + 1e-3f);
    Run(1.9f);
    EXPECT_TRUE(catcher->points.empty());
    Run(0.2f);
    EXPECT_FALSE(marker->activeSelf());
    ASSERT_EQ(catcher->points.size(), 1u);
    EXPECT_TRUE(catcher->gameObject()->activeSelf());
    EXPECT_NEAR(catcher->points[0].y, 0.0f, 1e-3f);  // on the ground found below the point

    Place(kHome);  // back home: no more catchers
    EXPECT_FALSE(spawner->IsSpawning());
    Run(20.0f);
    EXPECT_EQ(catcher->points.size(), 1u);
}

TEST_F(WildTest, WhereCatchersMayComeFrom) {
    Load();
    Place(kBareWild);
    spawner->allowedDirections = EnemyWildManager::Front;
    for (int i = 0; i < 50; ++i) {
        Vector3 p = spawner->GetRandomSpawnPosition() - actor->transform()->position();
        p.y = 0;
        EXPECT_LE(Vector3::Angle(p, actor->transform()->forward()), 30.0f + 1e-3f);
    }
    spawner->allowedDirections = EnemyWildManager::None;
    bool behind = false;
    for (int i = 0; i < 50; ++i) {
        Vector3 p = spawner->GetRandomSpawnPosition() - actor->transform()->position();
        behind |= Vector3::Dot(p, actor->transform()->forward()) < -1.0f;
    }
    EXPECT_TRUE(behind);  // anywhere around her
    // High above the ground, nothing within 10 units below: the point keeps her height.
    actor->transform()->SetPosition({0, 60, 80});
    EXPECT_NEAR(spawner->GetRandomSpawnPosition().y, 60.0f, 1e-3f);
}

TEST_F(WildTest, WithoutCatchersOrWithoutHerTheSpawnIsLoggedAndTheTimerGoesOn) {
    Load();
    Place(kBareWild);
    Run(16.0f);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "敌人列表为空！"));
    EXPECT_FALSE(spawner->dangerWarning->activeSelf());
    AddCatcher();
    spawner->player.Reset();
    Run(16.0f);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "玩家Transform未设置！"));
    EXPECT_TRUE(spawner->IsSpawning());
}

// Leaving the scene or quitting in the wild keeps the time left, and the next timer uses it once;
// a timer stopped at home leaves nothing behind.
TEST_F(WildTest, TheTimeLeftSurvivesLeavingTheSceneOrAQuitInTheWildAndIsUsedOnce) {
    for (bool quit : {false, true}) {
        SCOPED_TRACE(quit ? "a quit" : "leaving the scene");
        Load();
        Place(kBareWild);
        Run(1.0f);
        float left = spawner->remainingSpawnTime;
        ASSERT_GT(left, 0.0f);
        if (quit) {
            Application::SendQuit();  // the app's end runs no disable step
            EXPECT_FLOAT_EQ(SavedTime(), left);
        }
        ASSERT_TRUE(SceneManager::LoadScene("PlayerWorld"));
        EXPECT_FLOAT_EQ(SavedTime(), left);
        Step(3, kFrame);
        spawner = FindObjectOfType<EnemyWildManager>();
        actor = SimpleActor::Instance.Get();
        Place(kHome);
        Place(kBareWild);
        EXPECT_FLOAT_EQ(spawner->remainingSpawnTime, left);  // read instead of drawn
        EXPECT_FALSE(SaveFiles::KeyExists(EnemyWildManager::SPAWN_TIMER_KEY));

        Place(kHome);
        ASSERT_TRUE(SceneManager::LoadScene("PlayerWorld"));
        EXPECT_FALSE(SaveFiles::KeyExists(EnemyWildManager::SPAWN_TIMER_KEY));
    }
}

TEST_F(WildTest, AGrabbingVolumeSavesThenCatchesOneFrameApartAndOnlyOnce) {
    Load();
    GameObject::Create("AutoSaveManager")->AddComponent<AutoSaveManager>();
    Place(kBareWild);
    FakeCatcher* catcher = AddCatcher();
    GameObject* grab = GameObject::Create("grab");
    grab->transform()->SetPosition(kBareWild + Vector3{5, 0, 0});
    auto* volume = grab->AddComponent<BoxCollider>();
    volume->isTrigger = true;
    volume->size = Vector3{2, 4, 2};
    auto* trigger = grab->AddComponent<TriggerBase>();
    trigger->rootGo = catcher->gameObject();
    trigger->colliders.emplace_back(volume);
    Step(2, kFrame);

    actor->PlayerData()->currentCoin = 77;
    actor->transform()->SetPosition(grab->transform()->position());
    // Step by step: the step that sees her enter saves the player data at once.
    for (int i = 0; i < 10 && !SaveFiles::KeyExists(PlayerScriptableObject::kSaveKey); ++i) Step(1, kFrame);
    ASSERT_TRUE(SaveFiles::KeyExists(PlayerScriptableObject::kSaveKey));
    auto setSaved = [] { return SaveFiles::KeyExists("PlayerWorld", SaveFiles::AutoSaveFile()); };
    EXPECT_FALSE(setSaved());
    EXPECT_TRUE(catcher->told.empty());
    Step(1, kFrame);
    EXPECT_TRUE(setSaved());  // the auto-save set a frame later
    EXPECT_TRUE(catcher->told.empty());
    Step(1, kFrame);
    EXPECT_EQ(catcher->told, std::vector<bool>{true});
    EXPECT_FALSE(volume->enabled());
    Step(10, kFrame);
    EXPECT_EQ(catcher->told.size(), 1u);  // switched off: she is not caught twice
    PlayerScriptableObject back;
    SaveFiles::LoadInto(PlayerScriptableObject::kSaveKey, back);
    EXPECT_EQ(back.currentCoin, 77);

    // A volume whose root answers nothing ignores her.
    GameObject* plain = GameObject::Create("plain");
    auto* other = GameObject::Create("grab2")->AddComponent<TriggerBase>();
    other->rootGo = plain;
    Step(1, kFrame);
    EXPECT_EQ(other->TriggerInteraction(), nullptr);
}

}  // namespace
