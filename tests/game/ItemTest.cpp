// The carryable item base: home-or-wild (here, with no home-area volume in the scene, by the
// player's area), the wild despawn and its end, pick-up and drop, and the damage road.
#include <memory>
#include <nlohmann/json.hpp>

#include "Data/WallData.h"
#include "EngineFixture.h"
#include "Items/Item.h"
#include "Pool/UndergroundItemPool.h"
#include "Trigger/WildTrigger.h"
#include "engine/autosave.h"
#include "engine/physics.h"
#include "engine/prefs.h"

using namespace engine;

namespace {

// Runs a minimal item subclass through the engine's loop frame by frame and checks what its
// record, collider, rigid body, parent and pool look like afterwards. The fixture builds each item
// complete, and the tests step a frame or more before acting, so that the item's creation calls
// are behind it. Home or wild is steered by a static area name that has to be set before the drop
// that reads it. The table tests reset the world for each case, so whatever a case needs from the
// fixture's set-up must be made again inside the loop.
class TestItem : public Item {
  public:
    // Owned here and lent to the base as a raw pointer. Left empty, it makes ItemDataBase return
    // null, which is how the tests get an item without a record.
    std::unique_ptr<WallData> record;
    int deaths = 0;
    DataBase* ItemDataBase() override { return record.get(); }
    void OnItemDeath() override { ++deaths; }
};

class ItemTest : public EngineTest {
  protected:
    void SetUp() override {
        EngineTest::SetUp();
        hand = GameObject::Create("hand")->transform();
    }
    // An item with a record of `health` (none when 0), a rigid body, a collider and an auto-save
    // marker, all present before its creation calls.
    TestItem* Make(int health, InScene scene = InScene::野外) {
        TestItem* item = nullptr;
        Construct([&] {
            GameObject* go = GameObject::Create("block");
            go->AddComponent<Rigidbody>();
            go->AddComponent<BoxCollider>();
            go->AddComponent<AutoSave>();
            item = go->AddComponent<TestItem>();
            if (health > 0) {
                item->record = std::make_unique<WallData>();
                // Current and maximum health start equal, so a hit of 3 on Make(5) leaves 2.
                item->record->currentHealth = item->record->maxHealth = health;
                item->record->inScene = scene;
            }
            return go;
        });
        return item;
    }
    static void InWild(bool wild) { WildTrigger::PlayerInSceneName = wild ? "野外区域" : "家里区域"; }
    Transform* hand = nullptr;
};

}  // namespace

TEST_F(ItemTest, WithoutAHomeVolumeADropFollowsThePlayersArea) {
    struct Case {
        bool playerInWild;
        InScene expected;
    };
    for (Case c : {Case{false, InScene::家园}, Case{true, InScene::野外}}) {
        SCOPED_TRACE(c.playerInWild);
        Loop::ResetWorld();
        // The reset ends the world that the hand from SetUp belonged to, so each case needs a new
        // one before the pick-up.
        hand = GameObject::Create("hand")->transform();
        // The record starts as the opposite of what the drop should write; a drop that left it
        // untouched would fail both cases.
        TestItem* item = Make(10, c.playerInWild ? InScene::家园 : InScene::野外);
        Step(2);
        item->PickUp(hand);
        EXPECT_EQ(item->transform()->parent(), hand);
        EXPECT_FALSE(item->GetComponent<Collider>()->enabled());
        EXPECT_TRUE(item->ItemRigidbody()->isKinematic);
        InWild(c.playerInWild);
        item->Drop(hand);
        EXPECT_EQ(item->transform()->parent(), nullptr);
        EXPECT_TRUE(item->GetComponent<Collider>()->enabled());
        EXPECT_FALSE(item->ItemRigidbody()->isKinematic);
        EXPECT_EQ(item->record->inScene, c.expected);
        EXPECT_EQ(item->isWildItem, c.playerInWild);
        EXPECT_EQ(item->DeleteTimerRunning(), c.playerInWild);
    }
}

TEST_F(ItemTest, EnabledAtHomeWithAWildRecordTurnsHomeASecondAndAFrameLater) {
    TestItem* item = Make(10, InScene::野外);
    // Stops just short of the second, when the record must still be wild. The next 0.05 s pass the
    // mark at 1.04 s, and the single step gives the change the further frame it takes.
    Loop::RunFor(0.99f);
    EXPECT_EQ(item->record->inScene, InScene::野外);
    Loop::RunFor(0.05f);
    Step(1);
    EXPECT_EQ(item->record->inScene, InScene::家园);
    EXPECT_FALSE(item->DeleteTimerRunning());
}

TEST_F(ItemTest, WildDropSinksAfterTwentySecondsUnlessPickedUpFirst) {
    TestItem* item = Make(10);
    Step(2);
    InWild(true);
    item->Drop(hand);
    Loop::RunFor(19.0f);
    item->PickUp(hand);  // cancels the despawn
    EXPECT_FALSE(item->DeleteTimerRunning());
    item->Drop(hand);  // a full 20 s again
    // By now 38.5 s have passed since the first drop, yet the item must still be reachable: the
    // second drop starts the count anew instead of resuming it at 19 s. The following 0.6 s bring
    // this count to 20.1 s, just past the limit.
    Loop::RunFor(19.5f);
    EXPECT_TRUE(item->GetComponent<Collider>()->enabled());
    Loop::RunFor(0.6f);
    EXPECT_FALSE(item->GetComponent<Collider>()->enabled());  // sinking: no longer reachable
    // Taken while the object still lives. The reference turns false once the object is destroyed,
    // where a raw pointer could not be tested.
    Ref<GameObject> go = item->gameObject();
    Loop::RunFor(3.1f);
    EXPECT_FALSE(go);  // a wild object from no pool is destroyed
}

TEST_F(ItemTest, SinkAwayEndsInThePoolOrDestroyed) {
    struct Case {
        const char* name;
        bool fromPool, withPool, wildItem;
        InScene scene;
        bool backInPool;
        bool warned;
    };
    // Having a pool decides first: with one, the item goes back whether or not it is wild or
    // marked as pooled. Without one the object is destroyed, silently when it is wild and with a
    // warning when it is not. The last row shows that the isFromPool mark alone does not spare it.
    const Case cases[] = {
        {"pooled", true, true, true, InScene::野外, true, false},
        {"wild, no pool", false, false, true, InScene::野外, false, false},
        {"not wild, no pool", false, false, false, InScene::家园, false, true},
        {"given a pool, not wild", false, true, false, InScene::家园, true, false},
        {"from a pool that is gone", true, false, false, InScene::家园, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Loop::ResetWorld();
        GameObject* poolGo = GameObject::Create("UndergroundItemPool");
        poolGo->AddComponent<UndergroundItemPool>();
        TestItem* item = Make(5, c.scene);
        int released = 0;
        // The factory returns null because this test only gives objects back and never takes one
        // out. The last callback stands for the return: it counts it and switches the object off.
        auto pool = std::make_shared<Item::GameObjectPool>([] { return nullptr; }, nullptr,
                                                           [&](GameObject* g) {
                                                               ++released;
                                                               g->SetActive(false);
                                                           });
        if (c.withPool) item->Pool = pool;
        item->isFromPool = c.fromPool;
        item->isWildItem = c.wildItem;
        Step(2);
        Ref<GameObject> go = item->gameObject();
        LogCapture log;
        item->Release();
        // Just over the 3 s sink, since neither the return nor the destruction is expected before
        // its end.
        Loop::RunFor(3.1f);
        EXPECT_EQ(released, c.backInPool ? 1 : 0);
        EXPECT_EQ(static_cast<bool>(go), c.backInPool);
        if (c.backInPool) {
            // Besides the release callback, a returned item is expected to be hung under the
            // scene's UndergroundItemPool object, which is why each case creates one.
            EXPECT_EQ(go->transform()->parent(), poolGo->transform());
        }
        EXPECT_EQ(log.Contains(LogLevel::Warning, "无法处理，Pool为空且不是野外物品"), c.warned);
    }
}

TEST_F(ItemTest, DamageRoad) {
    struct Case {
        const char* name;
        int health;  // 0: no record
        int damage;
        const char* type;
        bool pooled;
        int healthAfter;
        bool removed;
    };
    // The first row hits for 9 against 5 health and still leaves 5, so it is the type "Player"
    // that is ignored, not the amount. The fourth hits for 7 against 5 and must end at 0, not at
    // -2. In the last, healthAfter is not compared, as there is no record to read.
    const Case cases[] = {
        {"player swing ignored", 5, 9, "Player", false, 5, false},
        {"enemy blow survives", 5, 3, "", false, 2, false},
        {"bird blow kills", 5, 5, "鸟", false, 0, true},
        {"kill returns a pooled object", 5, 7, "", true, 0, true},
        {"no record: removed", 0, 1, "", false, 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Loop::ResetWorld();
        TestItem* item = Make(c.health);
        int released = 0;
        auto pool = std::make_shared<Item::GameObjectPool>([] { return nullptr; }, nullptr,
                                                           [&](GameObject* g) {
                                                               ++released;
                                                               g->SetActive(false);
                                                           });
        if (c.pooled) {
            item->Pool = pool;
            item->isFromPool = true;
        }
        Step(1);
        LogCapture log;
        item->OnITakeDamage(c.damage, c.type);
        if (item->record) {
            EXPECT_EQ(item->record->currentHealth, c.healthAfter);
        }
        EXPECT_EQ(item->OnDeath(), c.removed);
        EXPECT_EQ(log.Contains(LogLevel::Error, "的 ItemDataBase 为 null"), c.health == 0);
        Ref<GameObject> go = item->gameObject();
        auto* marker = go->GetComponent<AutoSave>();
        // Read before the next step for two reasons: an object without a pool is gone after it,
        // and a pooled one must have left the set within the hit itself.
        bool inAutoSaveSet = marker && marker->enabled();
        Step(1);
        if (!c.removed) {
            EXPECT_TRUE(go);
            EXPECT_EQ(item->deaths, 0);
        } else if (c.pooled) {
            EXPECT_EQ(released, 1);
            EXPECT_FALSE(inAutoSaveSet);  // idle in its pool, the object leaves the auto-save set
            EXPECT_EQ(item->deaths, 1);
        } else {
            // The item went with its object, so its death count can no longer be read here.
            EXPECT_FALSE(go);
        }
    }
}

// An item killed while it sinks goes back to its pool without its sink: taken out again at once, the
// reused object stays where it is put and stays out.
TEST_F(ItemTest, AnItemKilledWhileSinkingIsReusedWithoutItsSink) {
    TestItem* item = Make(5);
    int released = 0;
    // This pool is also taken from, so it needs the first callback to switch the object on again
    // after the return switched it off.
    auto pool = std::make_shared<Item::GameObjectPool>([] { return nullptr; },
                                                       [](GameObject* g) { g->SetActive(true); },
                                                       [&](GameObject* g) {
                                                           ++released;
                                                           g->SetActive(false);
                                                       });
    item->Pool = pool;
    item->isFromPool = true;
    Step(2);
    item->Release();  // starts the 3-s sink
    Loop::RunFor(1.0f);
    item->OnITakeDamage(9, "");
    // No frame has run since the hit, so the return to the pool has to happen inside
    // OnITakeDamage.
    ASSERT_EQ(released, 1);
    GameObject* again = pool->Get();
    // The pool must hand out the idle object; had none been returned, the factory would have given
    // null.
    ASSERT_EQ(again, item->gameObject());
    again->transform()->SetPosition({0, 2, 0});
    // Without this, gravity would pull the body down from y = 2 and the height check could not
    // tell a fall from a leftover sink.
    item->SetRigidbodyKinematic(true);  // held where it is put, as in a hand
    // Longer than the 2 s the interrupted sink had left, and than a whole sink of 3 s. A sink
    // still running would lower the object or release it a second time.
    Loop::RunFor(3.5f);
    EXPECT_TRUE(again->activeSelf());
    EXPECT_FLOAT_EQ(again->transform()->position().y, 2.0f);
    EXPECT_EQ(released, 1);
}

TEST_F(ItemTest, FirstPickUpOfTheInstallSetsItsTipFlagOnce) {
    TestItem* item = Make(0);
    EXPECT_TRUE(item->OnDeath());  // no record: counts as dead
    Step(1);
    EXPECT_EQ(PlayerPrefs::GetInt("PickUpCount", 0), 0);
    item->PickUp(hand);
    EXPECT_EQ(PlayerPrefs::GetInt("PickUpCount", 0), 1);
    item->Drop(hand);
    item->PickUp(hand);
    // Still 1 after the second pick-up: the value works as a flag, not as a running count.
    EXPECT_EQ(PlayerPrefs::GetInt("PickUpCount", 0), 1);
}

TEST_F(ItemTest, AKillSavesTheAutoSaveSetWithoutTheRemovedObject) {
    GameObject::Create("AutoSaveManager")->AddComponent<AutoSaveManager>();
    TestItem* wall = Make(5);
    // The template names serve as markers to search for in the saved text.
    wall->gameObject()->SetTemplateName("wall-to-kill");
    TestItem* other = Make(5);
    other->gameObject()->SetTemplateName("wall-that-stays");
    Step(1);
    wall->OnITakeDamage(5, "");  // removed and the set saved in this same frame
    std::string saved = SaveFiles::Load<nlohmann::json>(SceneManager::ActiveSceneName(), nlohmann::json(),
                                                        SaveFiles::AutoSaveFile())
                            .dump();
    EXPECT_EQ(saved.find("wall-to-kill"), std::string::npos) << saved;
    // Guards the check above, which an empty or missing save would pass as well.
    EXPECT_NE(saved.find("wall-that-stays"), std::string::npos) << saved;
}
