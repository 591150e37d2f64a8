// The pet bird: lying in the wild, living at home (patrol, the life timer over several stays), the
// night battle (its detection volume, approach and strikes, one fighting loop whatever the carrying)
// and the bird kept by the auto-save set.
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "Events/GameEvents.h"
#include "GameTestSupport.h"
#include "Items/Enemy.h"
#include "Pet/PetBird.h"
#include "Pet/PetBirdGetEnemyTrigger.h"
#include "SavedFieldsCheck.h"
#include "ScriptableObject/GameAssets.h"
#include "Trigger/WildTrigger.h"
#include "engine/autosave.h"
#include "engine/navigation.h"
#include "engine/physics.h"
#include "engine/prefs.h"
#include "engine/scene.h"

using namespace engine;

namespace {

void BuildBirdWorld() {
    GameObject* ground = GameObject::Create("Ground");
    auto* slab = ground->AddComponent<BoxCollider>();
    slab->size = Vector3{200, 2, 200};
    slab->center = Vector3{0, -1, 0};
    ground->AddComponent<NavMeshSurface>()->size = Vector2{48, 48};
    GameObject::Create("AutoSaveManager")->AddComponent<AutoSaveManager>();
    GameObject::Create("Holder");
}

class PetBirdTest : public GameTest {
  protected:
    static constexpr float kFrame = 1.0f / 60.0f;
    static constexpr const char* kHome = WildTrigger::kHomeArea;
    static constexpr const char* kWild = WildTrigger::kWildArea;

    void SetUp() override {
        GameTest::SetUp();
        GameAssets::LoadFrom(GameAssets::DefaultDirectory());
        SceneManager::RegisterScene("BirdWorld", BuildBirdWorld);
        ASSERT_TRUE(SceneManager::LoadScene("BirdWorld"));
        holder = GameObject::Find("Holder")->transform();
        holder->SetPosition({2, 1.5f, -4});
    }
    PetBird* Spawn(const char* area, Vector3 at) {
        WildTrigger::PlayerInSceneName = area;
        GameObject* go = Instantiate(*Templates::Find("宠物鸟"), at, Quaternion::identity());
        auto* bird = go->GetComponent<PetBird>();
        bird->CreatePetBirdData();
        return bird;
    }
    // Carried home and put down there, as the carried stack does.
    PetBird* HomeBird(Vector3 at = {3, 0, 3}) {
        PetBird* bird = Spawn(kWild, at);
        Step(2, kFrame);
        holder->SetPosition(at + Vector3{0, 1.5f, 0});  // she holds it over the spot
        WildTrigger::PlayerInSceneName = kHome;
        bird->PickUp(holder);
        bird->Drop(holder);
        Step(3, kFrame);
        return bird;
    }
    Enemy* AddEnemy(Vector3 at) {
        GameObject* go = GameObject::Create("敌人");
        go->SetTag("Enemy");
        go->transform()->SetPosition(at);
        go->AddComponent<CapsuleCollider>();
        auto* enemy = go->AddComponent<Enemy>();
        enemy->currentHealth = 1000;
        return enemy;
    }
    static void Run(float seconds, float dt = kFrame) { Loop::RunFor(seconds, dt); }

    ReportLines events;
    LogCapture log;
    Transform* holder = nullptr;
};

TEST_F(PetBirdTest, DroppedInTheWildItLiesThenRisesAndIsRemovedAfterTwentyOneSeconds) {
    PetBird* bird = Spawn(kWild, {10, 1, 10});
    Ref<GameObject> go(bird->gameObject());
    EXPECT_FALSE(bird->ItemRigidbody()->isKinematic);
    EXPECT_FALSE(bird->navMeshAgent->enabled());
    Run(1.1f);
    EXPECT_EQ(bird->ItemDataBase()->inScene, InScene::野外);
    EXPECT_TRUE(bird->DeleteTimerRunning());
    Run(19.85f);  // 20.95 s: still lying
    const float rest = bird->transform()->position().y;
    Run(0.3f);
    EXPECT_GT(bird->transform()->position().y, rest + 0.05f);  // rising
    Run(4.9f);                                                 // 26.15 s: up, not yet removed
    ASSERT_TRUE(go);
    EXPECT_NEAR(bird->transform()->position().y, rest + PetBird::kReleaseRise, 0.5f);
    Run(0.3f);
    EXPECT_FALSE(go);
    EXPECT_EQ(events.Count("message 我的小鸟飞走了"), 0);
}

TEST_F(PetBirdTest, PutDownAtHomeItPatrolsAndFliesAwayAfterFourHundredEightySecondsAtHomeInAll) {
    PetBird* bird = HomeBird();
    Ref<GameObject> go(bird->gameObject());
    EXPECT_TRUE(bird->AtHome());
    EXPECT_TRUE(bird->ItemRigidbody()->isKinematic);
    EXPECT_TRUE(bird->navMeshAgent->isOnNavMesh());
    EXPECT_NEAR(bird->transform()->position().y, 0.0f, 1e-3f);  // put on the ground below the hands
    EXPECT_EQ(bird->ItemRigidbody()->excludeLayers, LayerMask::GetMask({"Interaction", "Player", "Enemy"}));
    EXPECT_EQ(PlayerPrefs::GetInt("FirstPetBird", 0), 1);
    EXPECT_FALSE(bird->DeleteTimerRunning());
    // It walks and pauses, within the patrol circle round the home.
    Vector3 start = bird->transform()->position();
    std::vector<std::string> states;
    for (int i = 0; i < 40; ++i) {
        Run(0.5f);
        std::string s = PetBird::StateName(bird->currentState);
        if (states.empty() || states.back() != s) states.push_back(s);
        EXPECT_LE(bird->transform()->position().magnitude(), 25.0f + 1.0f);
    }
    EXPECT_GT((bird->transform()->position() - start).magnitude(), 0.5f);
    EXPECT_NE(std::find(states.begin(), states.end(), "Patrol"), states.end());
    EXPECT_NE(std::find(states.begin(), states.end(), "Wait"), states.end());

    // Picked up after 300 s at home, then put down at home again: 180 s more.
    Run(280.0f, 0.05f);
    bird->PickUp(holder);
    const float kept = bird->currentLifeTimer;
    EXPECT_NEAR(kept, 300.0f, 1.0f);
    Run(100.0f, 0.05f);
    EXPECT_EQ(bird->currentLifeTimer, kept);  // carried: the time at home stands still
    const double dropped = Time::time;
    bird->Drop(holder);
    while (events.Count("message 我的小鸟飞走了") == 0 && Time::time < dropped + 200) Step(1, 0.05f);
    EXPECT_NEAR(Time::time - dropped, 480.0f - kept, 1.1f);
    EXPECT_TRUE(log.Contains(LogLevel::Info, "[PetBird] 生命时间到(480秒),小鸟飞走"));
    const float y0 = bird->transform()->position().y;
    Run(9.1f, 0.05f);  // 4 s up, then 5 s further up
    ASSERT_TRUE(go);
    EXPECT_NEAR(bird->transform()->position().y, y0 + PetBird::kFarewellRise + PetBird::kReleaseRise, 0.5f);
    Run(0.5f, 0.05f);
    EXPECT_FALSE(go);
}

TEST_F(PetBirdTest, InTheBattleItChasesTheClosestListedEnemyAndPecksWithOneLoopOnly) {
    PetBird* bird = HomeBird({0, 0, 0});
    Enemy* far = AddEnemy({7, 0, 0});
    Enemy* near = AddEnemy({0, 0, 6});
    GameEvents::OnStartTheBattleEvent.Invoke(StartStopBattle::开始战斗);
    EXPECT_TRUE(bird->isInBattle);
    EXPECT_TRUE(bird->trgGo->activeSelf());
    Step(3, kFrame);  // the detection volume's step
    EXPECT_EQ(bird->getEnemysList.size(), 2u);
    const int nearHealth = near->currentHealth, farHealth = far->currentHealth;
    Run(2.0f);
    EXPECT_EQ(bird->currentTarget.Get(), near);
    EXPECT_EQ(std::string(PetBird::StateName(bird->currentState)), "Attack");
    EXPECT_LE(Vector3::Distance(bird->transform()->position(), near->transform()->position()),
              bird->attackRange);

    // Strikes of 5, one per wind-up and pause; a pick-up and put-down during a pause does not add
    // a second loop beside the new one.
    auto strikesIn = [&](float seconds) {
        const int before = near->currentHealth;
        Run(seconds);
        return (before - near->currentHealth) / bird->attackDamage;
    };
    EXPECT_GE(nearHealth - near->currentHealth, 5);
    const float period = bird->attackDelayWait + bird->attackWait;
    for (int i = 0; i < 3; ++i) {
        Run(1.0f);
        bird->PickUp(holder);
        bird->Drop(holder);
    }
    const int strikes = strikesIn(period * 6.0f);
    EXPECT_GE(strikes, 5);
    EXPECT_LE(strikes, 7);
    EXPECT_EQ(far->currentHealth, farHealth);

    // The battle ends: the list and target are dropped, and it patrols again.
    GameEvents::OnStartTheBattleEvent.Invoke(StartStopBattle::结束战斗);
    EXPECT_TRUE(bird->getEnemysList.empty());
    EXPECT_FALSE(bird->currentTarget);
    EXPECT_FALSE(bird->trgGo->activeSelf());
    const int after = near->currentHealth;
    Run(6.0f);
    EXPECT_EQ(near->currentHealth, after);  // a wind-up under way lands on nothing
    EXPECT_EQ(std::string(PetBird::StateName(bird->currentState)) == "Patrol" ||
                  std::string(PetBird::StateName(bird->currentState)) == "Wait",
              true);
}

TEST_F(PetBirdTest, WithNoEnemyNearItStandsStillAndOnlyEnemiesAreListed) {
    PetBird* bird = HomeBird({0, 0, 0});
    GameEvents::OnStartTheBattleEvent.Invoke(StartStopBattle::开始战斗);
    Run(0.5f);
    const Vector3 at = bird->transform()->position();
    Run(3.0f);
    EXPECT_EQ((bird->transform()->position() - at).magnitude(), 0.0f);
    EXPECT_EQ(std::string(PetBird::StateName(bird->currentState)), "Battle");

    // Tagged "Enemy" without being one: logged, not listed; a dead enemy is not listed either.
    GameObject* fake = GameObject::Create("假敌人");
    fake->SetTag("Enemy");
    fake->AddComponent<SphereCollider>();
    fake->transform()->SetPosition({2, 0, 0});
    Enemy* dead = AddEnemy({0, 0, 2});
    dead->currentHealth = 0;
    Step(3, kFrame);
    EXPECT_TRUE(
        log.Contains(LogLevel::Warning, "[PetBirdGetEnemyTrigger] 对象 假敌人 有Enemy标签但没有Enemy组件！"));
    EXPECT_TRUE(bird->getEnemysList.empty());
    // Listed once, and dropped when it leaves the volume.
    Enemy* enemy = AddEnemy({30, 0, 0});
    bird->AddEnemyToList(enemy);
    bird->AddEnemyToList(enemy);
    bird->AddEnemyToList(nullptr);
    EXPECT_EQ(bird->getEnemysList.size(), 1u);
    bird->RemoveEnemyFromList(enemy);
    EXPECT_TRUE(bird->getEnemysList.empty());
}

TEST_F(PetBirdTest, ABirdLivingAtHomeIsKeptByTheAutoSaveSetAndLivesOnAfterTheSceneComesBack) {
    PetBird* bird = HomeBird();
    Run(100.0f, 0.05f);
    const float lived = bird->currentLifeTimer;
    ASSERT_TRUE(AutoSaveManager::Instance->Save());
    WildTrigger::PlayerInSceneName = kWild;  // wherever she is when the scene comes back
    ASSERT_TRUE(SceneManager::LoadScene("BirdWorld"));
    Step(2, kFrame);
    auto birds = GameObject::FindObjectsOfType<PetBird>();
    ASSERT_EQ(birds.size(), 1u);
    PetBird* back = birds[0];
    EXPECT_TRUE(back->AtHome());
    EXPECT_FLOAT_EQ(back->currentLifeTimer, lived);
    EXPECT_TRUE(back->navMeshAgent->isOnNavMesh());
    Run(1.5f);
    EXPECT_GE(back->currentLifeTimer, lived + 1.0f);  // its time at home goes on
    nlohmann::json dump = PetBird::DumpAll();
    ASSERT_EQ(dump.size(), 1u);
    EXPECT_EQ(dump[0]["atHome"], true);
    EXPECT_NEAR(dump[0]["lifeTimeLeft"].get<float>(), PetBird::kLifeSeconds - back->currentLifeTimer, 1e-3f);
    EXPECT_TRUE(dump[0]["target"].is_null());
}

}  // namespace

// Every field of the bird's saved state, its record's included, is read back.
TEST_F(PetBirdTest, EveryFieldOfTheSavedStateIsLoaded) {
    saved_fields::ExpectEverySavedFieldLoads([&](const nlohmann::json* form) {
        PetBird* bird = Spawn(kWild, {3, 0, 3});
        if (form) bird->LoadState(*form);
        return bird->SaveState();
    });
}
