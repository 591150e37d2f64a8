/*
 * Checks the order in which an object pool hands out and takes back scene objects, and what it
 * refuses. The fixture's pool notes each callback with the object's name in `calls`, so a test can
 * compare the whole sequence as well as the counts. The names carry the number of the object's
 * creation, which shows whether a taken object is new or reused.
 */
#include "EngineFixture.h"
#include "engine/pool.h"

using namespace engine;

namespace {
// A pool of scene objects, recording its callbacks in order.
class PoolTest : public EngineTest {
  protected:
    std::vector<std::string> calls;
    int made = 0;
    // The callbacks capture the fixture, so the pool must not outlive the test that makes it.
    ObjectPool<GameObject> MakePool(int maxSize) {
        return ObjectPool<GameObject>([this] { return GameObject::Create("item" + std::to_string(made++)); },
                                      [this](GameObject* g) {
                                          calls.push_back("get " + g->name());
                                          g->SetActive(true);
                                      },
                                      [this](GameObject* g) {
                                          calls.push_back("release " + g->name());
                                          g->SetActive(false);
                                      },
                                      [this](GameObject* g) {
                                          // Noted first, while the object still exists to give its
                                          // name.
                                          calls.push_back("destroy " + g->name());
                                          DestroyImmediate(g);
                                      },
                                      true, 2, maxSize);
    }
};

TEST_F(PoolTest, TakingReusesTheMostRecentlyReturnedIdleObject) {
    auto pool = MakePool(10);
    GameObject* a = pool.Get();
    GameObject* b = pool.Get();
    GameObject* c = pool.Get();
    EXPECT_EQ(pool.CountActive(), 3);
    pool.Release(a);
    pool.Release(c);
    EXPECT_FALSE(c->activeSelf());
    EXPECT_EQ(pool.CountInactive(), 2);
    // `c` went back last, so it comes out before `a`.
    EXPECT_EQ(pool.Get(), c);
    EXPECT_EQ(pool.Get(), a);
    EXPECT_EQ(pool.CountInactive(), 0);
    EXPECT_EQ(pool.Get()->name(), "item3");  // none idle: a new one
    EXPECT_EQ(pool.CountActive(), 4);
    EXPECT_EQ(calls, (std::vector<std::string>{"get item0", "get item1", "get item2", "release item0",
                                               "release item2", "get item2", "get item0", "get item3"}));
    (void)b;
}

TEST_F(PoolTest, ReturnsBeyondTheLargestKeptSizeAreDestroyed) {
    auto pool = MakePool(2);
    std::vector<GameObject*> items;
    for (int i = 0; i < 4; ++i) items.push_back(pool.Get());
    // Returned in the order made: item0 and item1 fill the two places, so item2 and item3 are
    // destroyed on return.
    for (GameObject* g : items) pool.Release(g);
    EXPECT_EQ(pool.CountInactive(), 2);
    EXPECT_EQ(pool.CountActive(), 0);
    EXPECT_TRUE(items[2]->IsDestroyed());
    EXPECT_TRUE(items[3]->IsDestroyed());
    EXPECT_EQ(calls.back(), "destroy item3");
    pool.Clear();
    EXPECT_TRUE(items[1]->IsDestroyed());
    EXPECT_EQ(pool.CountInactive(), 0);
}

TEST_F(PoolTest, RefusesADoubleReturnAndNeverHandsOutADestroyedObject) {
    auto pool = MakePool(10);
    GameObject* a = pool.Get();
    GameObject* b = pool.Get();
    pool.Release(a);
    LogCapture log;
    // Were this accepted, `a` would be idle twice and two callers could get it.
    pool.Release(a);
    pool.Release(nullptr);
    EXPECT_EQ(log.Count(LogLevel::Error), 2);
    EXPECT_EQ(pool.CountInactive(), 1);
    // Returned after `a`, `b` would be the next one out; destroying it makes the pool pass over
    // it.
    pool.Release(b);
    DestroyImmediate(b);  // destroyed while idle, e.g. with its scene
    Step();
    GameObject* next = pool.Get();
    EXPECT_EQ(next, a);
    EXPECT_EQ(pool.CountInactive(), 0);
    EXPECT_EQ(pool.CountActive(), 1);
}

}  // namespace
