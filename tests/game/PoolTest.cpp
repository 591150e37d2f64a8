// The pools: reuse and the kept-size limit, the bird-or-food draw, and the routing of dig blocks by level.
#include <deque>
#include <string>
#include <vector>

#include "EnemyTemplates.h"
#include "EngineFixture.h"
#include "Items/Enemy.h"
#include "Items/Food.h"
#include "Items/Item.h"
#include "Manager/GameManager.h"
#include "Pool/EnemyPool.h"
#include "Pool/FoodPool.h"
#include "Pool/PoolTransformDes.h"
#include "Pool/UndergroundItemPool.h"
#include "ScriptableObject/EnemyListSO.h"
#include "ScriptableObject/WallListSO.h"
#include "engine/autosave.h"
#include "engine/navigation.h"
#include "engine/physics.h"
#include "engine/prefs.h"

using namespace engine;

namespace {

// A carryable block without a record, enough to see which pool it belongs to.
class TestBlock : public Item {
  public:
    DataBase* ItemDataBase() override { return nullptr; }
};

// The object carries the name of its template, so a test can tell from name() alone which list
// entry a pool drew. It is created active, and the leftover test switches one off itself.
GameObject* MakeBlock(const char* name) {
    GameObject* go = GameObject::Create(name);
    go->AddComponent<TestBlock>();
    return go;
}

// The lambda runs during static initialisation, before a test body starts, and the bool exists
// only to make it run. Each template is a factory stored under a name. The food and wall lists
// below hold these names and not objects, so a list entry must match a registered name exactly.
const bool registered = [] {
    Templates::Register("TestOrdinaryBlock", [] { return MakeBlock("TestOrdinaryBlock"); });
    Templates::Register("TestMediumBlock", [] { return MakeBlock("TestMediumBlock"); });
    Templates::Register("TestAdvancedBlock", [] { return MakeBlock("TestAdvancedBlock"); });
    Templates::Register("TestBird", [] {
        GameObject* go = GameObject::Create("TestBird");
        // The pet limit counts objects by this tag, so a bird left tagged would use up one of the
        // five places.
        go->SetTag("Pet");
        return go;
    });
    Templates::Register("TestApple", [] { return GameObject::Create("TestApple"); });
    Templates::Register("TestPear", [] {
        GameObject* go = GameObject::Create("TestPear");
        go->AddComponent<Food>();
        // A mass other than 1 tells an impulse from a plain velocity: 20 × 2 = 40 of impulse,
        // divided by the mass, gives the speed of 20 that the drop test expects.
        go->AddComponent<Rigidbody>()->mass = 2.0f;
        return go;
    });
    return true;
}();

using PoolTest = EngineTest;

TEST_F(PoolTest, EnemiesAreReusedAndTheTwentyFirstIdleMinionIsDestroyed) {
    NavMesh::AddArea(NavMeshArea::Rectangle(Vector3{0, 0, 0}, Vector2{60, 60}));
    GameObject::Create("GameManager")->AddComponent<GameManager>();
    EnemyListSO list;
    list.Soldiers = {EnemyTemplates::kMinion};
    auto* pool = GameObject::Create("EnemyPool")->AddComponent<EnemyPool>();
    // The pool is given the address of a local list, so the list has to outlive every spawn made
    // through it.
    pool->enemyListSO = &list;

    // OnGameOver is what hands an enemy back to its pool. The next spawn then returns the same
    // object instead of building a new one.
    GameObject* first = pool->SpawnEnemy({1, 0, 1});
    first->GetComponent<Enemy>()->OnGameOver();
    EXPECT_EQ(pool->SpawnEnemy({2, 0, 2}), first);  // the most recently returned idle one

    // The first enemy is out again after the reuse check, so twenty more make 21 out at once. The
    // entries are Ref and not plain pointers because one of them is destroyed below and must then
    // read as empty.
    std::vector<Ref<GameObject>> taken{first};
    for (int i = 0; i < 20; ++i) taken.emplace_back(pool->SpawnEnemy({0, 0, 0}));
    for (auto& e : taken) e->GetComponent<Enemy>()->OnGameOver();
    // The pool keeps at most 20 idle enemies: the first 20 returns fill it and the 21st goes over
    // the limit.
    EXPECT_EQ(pool->enemyPool->CountInactive(), 20);
    // Destruction takes effect as the frame runs, so the empty references are counted only after a
    // step.
    Step();
    int destroyed = 0;
    for (auto& e : taken) destroyed += e ? 0 : 1;
    EXPECT_EQ(destroyed, 1);

    LogCapture log;
    // Only one of the 21 is gone, so if the first reference is empty the second still holds.
    // Whichever is picked already lies idle in the pool, which makes this its second return. The
    // log capture starts just before, so it counts this error alone.
    pool->enemyPool->Release(taken[0].Get() ? taken[0].Get() : taken[1].Get());
    EXPECT_EQ(log.Count(LogLevel::Error), 1);  // a double return is refused
}

struct DrawCase {
    float draw;
    bool bird;
    int consecutiveAfter;
};

// A draw gives a bird when it is strictly below the current chance, which is 20 while the counter
// is 0 and 15 once it is above. A bird raises the counter by one and a food sets it back to 0.
TEST_F(PoolTest, BirdChanceDropsAfterABirdAndRecoversAfterAFood) {
    auto* pool = GameObject::Create("FoodPool")->AddComponent<FoodPool>();
    pool->food = {"TestBird", "TestApple"};
    std::deque<float> draws;
    // Each call takes one prepared number from the queue. The loop pushes exactly one before each
    // GetFood, so GetFood must not draw twice: front() on an empty deque is undefined.
    pool->drawPercent = [&draws] {
        float v = draws.front();
        draws.pop_front();
        return v;
    };
    // The rows share one pool and its counter, so their order matters. The same 19.9 that gives a
    // bird at counter 0 would give a food straight after a bird, since it is not below 15.
    const std::vector<DrawCase> cases = {
        {19.9f, true, 1},   // 20 % at first
        {15.0f, false, 0},  // 15 % right after a bird
        {19.9f, true, 1},   // 20 % again after a food
        {14.9f, true, 2},   // below 15 % still gives a bird
        {20.0f, false, 0}, {100.0f, false, 0}, {0.0f, true, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.draw);
        draws.push_back(c.draw);
        GameObject* drop = pool->GetFood();  // each stays out, so each take is a creation
        ASSERT_NE(drop, nullptr);
        EXPECT_EQ(drop->name() == "TestBird", c.bird);
        EXPECT_EQ(pool->consecutiveBirdDrops, c.consecutiveAfter);
        drop->SetTag("Untagged");  // keep the pet count below the limit
    }
}

TEST_F(PoolTest, FivePetsAboutTurnABirdDrawIntoFood) {
    // The limit goes by the tag in the scene, not by what the pool has handed out: these five
    // never came from it.
    for (int i = 0; i < 5; ++i) GameObject::Create("Pet")->SetTag("Pet");
    auto* pool = GameObject::Create("FoodPool")->AddComponent<FoodPool>();
    pool->food = {"TestBird", "TestApple"};
    pool->consecutiveBirdDrops = 0;
    // A draw of 1 is below both chances, so only the pet limit can turn the result into food.
    pool->drawPercent = [] { return 1.0f; };
    LogCapture log;
    GameObject* drop = pool->GetFood();
    ASSERT_NE(drop, nullptr);
    EXPECT_EQ(drop->name(), "TestApple");
    EXPECT_EQ(pool->consecutiveBirdDrops, 0);
    EXPECT_TRUE(log.Contains(LogLevel::Info, "[FoodPool] 🍎 小鸟数量已达上限(5/5)，改为掉落食物"));

    pool->food = {"TestBird"};
    // With the bird as the sole entry there is no food to switch to, so index 0 comes back even
    // with five pets about.
    EXPECT_EQ(pool->GetRandomFoodIndex(), 0);
    pool->food.clear();
    // An empty list yields null, which callers have to expect.
    EXPECT_EQ(pool->GetFood(), nullptr);
}

TEST_F(PoolTest, AFoodDropIsPlacedThrownDownAndSetsItsFirstTimeFlagOnce) {
    PlayerPrefs::UseMemoryBackend();
    auto* pool = GameObject::Create("FoodPool")->AddComponent<FoodPool>();
    pool->food = {"TestBird", "TestPear"};
    pool->drawPercent = [] { return 50.0f; };  // never a bird
    GameObject* drop = pool->SpawnFood(Vector3{1, 4, 2});
    ASSERT_NE(drop, nullptr);
    EXPECT_EQ(drop->name(), "TestPear");
    EXPECT_EQ(drop->transform()->position(), Vector3(1, 4, 2));
    EXPECT_EQ(drop->transform()->rotation(), Quaternion::identity());
    EXPECT_FLOAT_EQ(drop->GetComponent<Rigidbody>()->velocity.y, -20.0f);  // impulse of 20 × mass
    EXPECT_TRUE(drop->GetComponent<Item>()->isWildItem);
    EXPECT_EQ(PlayerPrefs::GetInt("FirstDropFood"), 1);
    // Only the flag for the kind that dropped is set; a fruit leaves the bird's flag at 0.
    EXPECT_EQ(PlayerPrefs::GetInt("FirstDropPetBird"), 0);

    // Given back and taken again, it is the same food.
    drop->GetComponent<Item>()->Pool.lock()->Release(drop);
    EXPECT_EQ(pool->SpawnFood(Vector3{}), drop);
}

struct LevelCase {
    int level;
    const char* expectedName;
};

// Levels 0, 1 and 2 have a pool each, and a level outside them, such as 7 or -1, is served by the
// ordinary one.
TEST_F(PoolTest, DigBlocksComeFromThePoolOfTheirLevel) {
    WallListSO walls;
    walls.OrdinaryWallList = {"TestOrdinaryBlock"};
    walls.MediumlWallList = {"TestMediumBlock"};
    walls.AdvancedWallList = {"TestAdvancedBlock"};
    auto* pool = GameObject::Create("UndergroundItemPool")->AddComponent<UndergroundItemPool>();
    pool->UndergroundItem = &walls;
    const std::vector<LevelCase> cases = {
        {0, "TestOrdinaryBlock"}, {1, "TestMediumBlock"},    {2, "TestAdvancedBlock"},
        {7, "TestOrdinaryBlock"}, {-1, "TestOrdinaryBlock"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.level);
        GameObject* block = pool->SpawnItem(Vector3{1, 2, 3}, c.level);
        ASSERT_NE(block, nullptr);
        EXPECT_EQ(block->name(), c.expectedName);
        EXPECT_EQ(block->transform()->position(), Vector3(1, 2, 3));
        auto* item = block->GetComponent<Item>();
        // The block remembers the pool it came from, and that must be the one GetPoolByLevel
        // names, or a later return would mix the kinds.
        EXPECT_EQ(item->Pool.lock(), pool->GetPoolByLevel(c.level));
        EXPECT_TRUE(item->isFromPool);
        EXPECT_TRUE(item->isWildItem);
    }
}

TEST_F(PoolTest, AnEmptyLevelFallsBackToOrdinaryBlocksThatReturnToTheOrdinaryPool) {
    WallListSO walls;
    walls.OrdinaryWallList = {"TestOrdinaryBlock"};
    auto* pool = GameObject::Create("UndergroundItemPool")->AddComponent<UndergroundItemPool>();
    pool->UndergroundItem = &walls;
    LogCapture log;
    GameObject* block = pool->SpawnItem(Vector3{}, 1);
    ASSERT_NE(block, nullptr);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "等级 1 的墙列表为空，使用普通墙代替"));
    EXPECT_EQ(block->name(), "TestOrdinaryBlock");
    // The request was for level 1 but the block belongs to the ordinary pool. If it pointed at the
    // medium pool, returning it would leave an ordinary block there for later medium requests.
    EXPECT_EQ(block->GetComponent<Item>()->Pool.lock(), pool->ordinaryPool);

    // The pool reads the list through its pointer at spawn time, so clearing it now takes effect
    // at once. With all three lists empty there is nothing to fall back to and the result is null.
    walls.OrdinaryWallList.clear();
    EXPECT_EQ(pool->SpawnItem(Vector3{}, 2), nullptr);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "所有墙列表都为空！无法创建墙"));
}

TEST_F(PoolTest, UnloadingTheBlockPoolDestroysItsChildren) {
    WallListSO walls;
    walls.OrdinaryWallList = {"TestOrdinaryBlock"};
    auto* pool = GameObject::Create("UndergroundItemPool")->AddComponent<UndergroundItemPool>();
    pool->UndergroundItem = &walls;
    // References are taken before the destruction, since plain pointers could not be tested
    // afterwards.
    Ref<GameObject> block = pool->SpawnItem(Vector3{}, 0);
    Ref<GameObject> poolObject = pool->gameObject();
    Destroy(poolObject.Get());
    Step();
    EXPECT_FALSE(poolObject);
    EXPECT_FALSE(block);
    // The static instance must be empty as well, so that later code does not reach a pool that is
    // gone.
    EXPECT_FALSE(UndergroundItemPool::Instance);
}

// The pool's unload save runs while the scene is torn down: it must write the set as it stood when the
// teardown began, not only what is still standing, whichever objects were made first.
TEST_F(PoolTest, AnUnloadSaveKeepsMarkedObjectsTornDownBeforeIt) {
    SceneManager::RegisterScene("PoolUnload", [] {
        // One marked object is made before the pool and the save manager and one after them, so
        // whichever way the teardown runs, the order of creation cannot protect both.
        GameObject::Create("First")->AddComponent<AutoSave>();
        auto* pool = GameObject::Create("UndergroundItemPool")->AddComponent<UndergroundItemPool>();
        GameObject::Create("Leftover", pool->transform());
        GameObject::Create("AutoSaveManager")->AddComponent<AutoSaveManager>();
        GameObject::Create("Second")->AddComponent<AutoSave>();
    });
    ASSERT_TRUE(SceneManager::LoadScene("PoolUnload"));
    ASSERT_TRUE(AutoSaveManager::Instance->Save());
    // Each load first tears down the scene before it, which triggers the unload save, and then
    // restores from that save. The second pass repeats this with a scene that was itself restored.
    for (int load = 0; load < 2; ++load) {
        SCOPED_TRACE(load);
        ASSERT_TRUE(SceneManager::LoadScene("PoolUnload"));
        Step();
        EXPECT_NE(GameObject::Find("First"), nullptr);
        EXPECT_NE(GameObject::Find("Second"), nullptr);
    }
}

TEST_F(PoolTest, LeftoverCarryablesAreClearedShortlyAfterStartOthersStay) {
    GameObject* holder = GameObject::Create("Holder");
    Ref<GameObject> active = MakeBlock("Active");
    Ref<GameObject> idle = MakeBlock("Idle");
    Ref<GameObject> plain = GameObject::Create("Plain");
    for (auto* go : {active.Get(), idle.Get(), plain.Get()}) go->transform()->SetParent(holder->transform());
    // An inactive child has to be found too, so the clearing cannot look at active objects only.
    idle->SetActive(false);
    holder->AddComponent<PoolTransformDes>();
    Step(3);
    // The clearing is delayed: after three frames both blocks still stand, and 0.4 seconds later
    // they are gone. The plain object has no Item and stays.
    EXPECT_TRUE(active && idle);
    Loop::RunFor(0.4f);
    EXPECT_FALSE(active);
    EXPECT_FALSE(idle);
    EXPECT_TRUE(plain);
}

}  // namespace
