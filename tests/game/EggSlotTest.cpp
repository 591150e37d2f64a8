// The egg slots across saves and reloads: every egg and dragon gives its slot back exactly once, when
// it is gone for good; one only unloaded with the scene keeps it and comes back with the saved set.
#include "DragonSceneFixture.h"
#include "Trigger/WildTrigger.h"
#include "engine/autosave.h"
#include "engine/loop.h"
#include "engine/save.h"

using namespace engine;

namespace {

class EggSlotTest : public DragonSceneTest {
  protected:
    static void Reload() {
        ASSERT_TRUE(SceneManager::LoadScene("Main"));
        Loop::Frames(3);
    }
    // The generator saves its counters when the scene unloads.
    static void SetCounters(int dig, int total) {
        Generator()._digNumber = dig;
        Generator()._totalEggsGenerated = total;
    }
    static size_t Dragons() { return GameObject::FindObjectsOfType<Dragon>().size(); }
    static size_t Eggs() { return GameObject::FindObjectsOfType<Seed>().size(); }
    static void InTheWild() { WildTrigger::PlayerInSceneName = "野外区域"; }
};

}  // namespace

TEST_F(EggSlotTest, DragonsAndEggsUnloadedWithTheSceneKeepTheirSlotsAndComeBack) {
    SetCounters(0, 2);
    Hatch();
    InTheWild();
    Seed* egg = MakeEgg({30, 0.4f, 30});
    Loop::RunFor(1.2f);
    ASSERT_EQ(egg->SeedData().inScene, InScene::野外);
    AutoSaveManager::Instance->Save();

    Reload();
    EXPECT_EQ(Generator()._totalEggsGenerated, 2);
    EXPECT_EQ(SaveFiles::Load<int>("totalEggsGenerated", -1), 2);
    EXPECT_EQ(Dragons(), 1u);
    EXPECT_EQ(Eggs(), 1u);
}

TEST_F(EggSlotTest, AnEggJustDugIsInTheSavedSetBeforeAnyOtherSave) {
    Generator().RecordDigNumber({0, 0, -10});
    ASSERT_NE(Generator().RecordDigNumber({0, 0, -10}), nullptr);
    Loop::Frames(2);  // its first frame gives it its look and saves the set

    Reload();
    EXPECT_EQ(Eggs(), 1u);
    EXPECT_EQ(Generator()._totalEggsGenerated, 1);
}

// A dragon loaded dead used to give its slot back before the generator had read its keys, saving 0 over
// both counters.
TEST_F(EggSlotTest, ADragonLoadedDeadGivesItsSlotBackFromTheSavedCounters) {
    Dragon* dragon = Hatch();
    Loop::RunFor(1.0f);
    dragon->dragonDate.currentHealth = 0;  // saved dead without its death having run
    dragon->dragonDate.isDead = true;
    AutoSaveManager::Instance->Save();
    SetCounters(1, 2);

    Reload();
    Loop::Frames(3);
    EXPECT_EQ(Dragons(), 0u);
    EXPECT_EQ(Generator()._digNumber, 1);
    EXPECT_EQ(Generator()._totalEggsGenerated, 1);
    EXPECT_EQ(SaveFiles::Load<int>("digNumber", -1), 1);
    EXPECT_EQ(SaveFiles::Load<int>("totalEggsGenerated", -1), 1);
}

// A dragon that died and was saved, with the scene left within its 8-s removal, used to give its slot
// back a second time on the reload.
TEST_F(EggSlotTest, ADragonThatDiedBeforeTheReloadDoesNotGiveItsSlotBackAgain) {
    SetCounters(0, 2);
    Dragon* dragon = Hatch();
    Loop::RunFor(1.0f);
    dragon->OnITakeDamage(10000, "");  // its death saves the set
    EXPECT_EQ(Generator()._totalEggsGenerated, 1);
    Loop::RunFor(2.0f);

    Reload();
    Loop::Frames(3);
    EXPECT_EQ(Dragons(), 0u);
    EXPECT_EQ(Generator()._totalEggsGenerated, 1);
}

// A dragon that sank in the wild used to keep its slot for ever.
TEST_F(EggSlotTest, ADragonSunkInTheWildGivesItsSlotBackOnceAndStaysGone) {
    SetCounters(0, 2);
    Dragon* dragon = Hatch();
    Loop::RunFor(1.0f);
    GameObject* hand = GameObject::Create("手");
    hand->transform()->SetPosition({3, 1, -4});
    dragon->PickUp(hand->transform());
    InTheWild();
    hand->transform()->SetPosition({30, 1, 30});  // carried out of the home area
    dragon->Drop(hand->transform());
    ASSERT_EQ(dragon->DragonDate().inScene, InScene::野外);
    Ref<GameObject> go = dragon->gameObject();

    Loop::RunFor(20.2f);  // sinking from here
    EXPECT_EQ(Generator()._totalEggsGenerated, 1);
    AutoSaveManager::Instance->Save();  // a save during the sink leaves it out
    Loop::RunFor(3.2f);
    EXPECT_FALSE(go);
    EXPECT_EQ(Generator()._totalEggsGenerated, 1);

    Reload();
    EXPECT_EQ(Dragons(), 0u);
    EXPECT_EQ(Generator()._totalEggsGenerated, 1);
}
