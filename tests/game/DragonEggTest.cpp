// Dragon eggs in scene "Main": the generator's count of broken cells and its cap, and the egg itself:
// its look, planting at home, growth and hatching, and sinking away in the wild.
#include <nlohmann/json.hpp>
#include <set>

#include "DragonSceneFixture.h"
#include "Manager/DragonItemManager.h"
#include "SavedFieldsCheck.h"
#include "ScriptableObject/DragonListSO.h"
#include "ScriptableObject/SeedDataScriptableObject.h"
#include "Trigger/WildTrigger.h"
#include "engine/loop.h"
#include "engine/random.h"
#include "engine/render.h"
#include "engine/report.h"
#include "engine/save.h"
#include "engine/ui.h"

using namespace engine;

using DragonEggTest = DragonSceneTest;

namespace {
// These tests drive the egg generator and the eggs directly and then check memory, the save files,
// the state dump and the reported messages and sounds. The generator keeps two saved counters:
// breaks since the last egg, and eggs that hold a slot. RecordDigNumber raises the first and, when
// enough breaks are reached, throws an egg, takes a slot and starts again from 0. An egg then
// either grows by one step a second and passes its slot to a dragon, or sinks in the wild and
// returns it. Game time moves only through the Loop calls, so each wait is chosen to end just
// before or just after an expected step.
int SavedTotal() {
    return SaveFiles::Load<int>("totalEggsGenerated", -1);
}
// The default of -1 can't be a real count, so a key that was never written fails a comparison
// instead of passing as 0.
int SavedDig() {
    return SaveFiles::Load<int>("digNumber", -1);
}
}  // namespace

// With no dragon two breaks are needed, so eggs come at breaks 2, 4 and 6. Breaks 7 and 8 meet the
// cap of three and return null.
TEST_F(DragonEggTest, WithoutDragonsEverySecondBreakThrowsAnEggUntilThreeAreCounted) {
    int eggs = 0;
    for (int i = 1; i <= 8; ++i) {
        GameObject* egg = Generator().RecordDigNumber({2.0f * i, 0, -10});
        if (i % 2 == 0 && i <= 6) {
            ASSERT_NE(egg, nullptr) << "break " << i;
            ++eggs;
            EXPECT_TRUE(egg->GetComponent<Seed>());
            // The egg leaves with an upward impulse of 50, which gives a speed of 50 / mass. No
            // frame runs before the check, so gravity has not yet slowed it.
            EXPECT_NEAR(egg->GetComponent<Rigidbody>()->velocity.y,
                        50.0f / egg->GetComponent<Rigidbody>()->mass, 1e-3f);
        } else {
            EXPECT_EQ(egg, nullptr) << "break " << i;
        }
        // Both counters must be on disk after each break, including those that throw no egg,
        // because a reload takes its values from there.
        EXPECT_EQ(SavedTotal(), Generator()._totalEggsGenerated);
        EXPECT_EQ(SavedDig(), Generator()._digNumber);
    }
    EXPECT_EQ(eggs, 3);
    EXPECT_TRUE(Generator().IsMaxEggsGenerated());
    EXPECT_EQ(Generator()._digNumber, 0);  // breaks at the cap do not count
    // Thrown out silently: the dig that broke the cell announces it.
    EXPECT_EQ(Count("message 哇哦！我获得了一个龙蛋！！！"), 0);
    EXPECT_EQ(Count("sound 龙蛋种下"), 0);
    auto dump = StateDump::Collect();
    EXPECT_EQ(dump["totalEggsGenerated"], 3);
    EXPECT_EQ(dump["digNumber"], 0);
    EXPECT_EQ(dump["eggs"].size(), 3u);

    // Five returns against three held slots: the first three bring the count to 0, the last two
    // must leave it there and not open extra slots.
    for (int i = 0; i < 5; ++i) Generator().UpdateTotalEggsGenerated();
    EXPECT_EQ(Generator()._totalEggsGenerated, 0);  // never below 0
    EXPECT_FALSE(Generator().IsMaxEggsGenerated());
}

TEST_F(DragonEggTest, BreaksNeededGrowWithTheDragonsOwned) {
    // The counts for one and two dragons are random within a range. Sets gather 200 draws each, so
    // both ends of a range show up and a value outside it would be seen.
    std::set<int> one, two;
    for (int i = 0; i < 200; ++i) {
        one.insert(Generator().GetRequiredDigCount(1));
        two.insert(Generator().GetRequiredDigCount(2));
    }
    EXPECT_EQ(Generator().GetRequiredDigCount(0), 2);
    EXPECT_EQ(one, (std::set<int>{6, 7, 8}));
    EXPECT_EQ(*two.begin(), 20);
    EXPECT_EQ(*two.rbegin(), 25);
    // From three dragons on the count is a flat 999, which puts the next egg practically out of
    // reach.
    EXPECT_EQ(Generator().GetRequiredDigCount(3), 999);
    EXPECT_EQ(Generator().GetRequiredDigCount(7), 999);

    // The smallest count for one dragon is 6, so the result does not depend on the draw.
    Hatch();  // one dragon in the scene: five breaks are never enough
    for (int i = 0; i < 5; ++i) EXPECT_EQ(Generator().RecordDigNumber({0, 0, -10}), nullptr);
    EXPECT_EQ(Generator()._digNumber, 5);
}

// The second break throws an egg and clears the break counter, and the third leaves it at 1. Both
// counters are therefore nonzero and can't be mistaken for fresh ones after the reload.
TEST_F(DragonEggTest, CountersSurviveASceneReload) {
    Generator().RecordDigNumber({0, 0, -10});
    Generator().RecordDigNumber({0, 0, -10});
    Generator().RecordDigNumber({0, 0, -10});
    ASSERT_EQ(Generator()._totalEggsGenerated, 1);
    ASSERT_TRUE(SceneManager::LoadScene("Main"));
    Loop::Frames(3);
    EXPECT_EQ(Generator()._totalEggsGenerated, 1);
    EXPECT_EQ(Generator()._digNumber, 1);
}

TEST_F(DragonEggTest, APlantedEggGrowsOneStepASecondAndHatchesIntoADragonThatKeepsItsSlot) {
    // MakeEgg instantiates the egg without the generator, so the slot it would hold is set by
    // hand.
    Generator()._totalEggsGenerated = 1;
    Seed* egg = MakeEgg({4, 0.3f, 6});
    Loop::RunFor(1.2f);  // the area check: the player is at home
    // Planting depends on the area in the egg's record, so the test must wait for the check to
    // fill it in before planting.
    ASSERT_EQ(egg->SeedData().inScene, InScene::家园);
    egg->OnStartSeedPlanting();
    EXPECT_EQ(Count("message 开始孵化我的龙蛋了！"), 1);
    EXPECT_EQ(Count("sound 龙蛋种下"), 1);
    EXPECT_TRUE(egg->SeedData().isPlanted);
    EXPECT_TRUE(egg->SeedData().isNewCreate);
    EXPECT_FLOAT_EQ(egg->transform()->position().y, egg->dragonEggHeight);
    EXPECT_TRUE(egg->sliderGo->activeSelf());

    // The extra 0.05 s lands just after the fourth step. The timer moves in whole steps, so it
    // reads exactly 4, and the slider shows 4 / 10 = 0.4.
    Loop::RunFor(4.05f);
    EXPECT_FLOAT_EQ(egg->SeedData().currentGrowthTimer, 4.0f);
    EXPECT_NEAR(egg->seedSlider->value(), 0.4f, 1e-4f);
    auto eggs = StateDump::Collect()["eggs"];
    ASSERT_EQ(eggs.size(), 1u);
    EXPECT_EQ(eggs[0]["planted"], true);
    EXPECT_EQ(eggs[0]["growth"], 4.0f);
    EXPECT_EQ(eggs[0]["need"], 10.0f);
    EXPECT_EQ(eggs[0]["mature"], false);

    // The hatch destroys the egg, so the raw pointer must not be used after it. The Ref turns
    // false once the object is gone.
    Ref<GameObject> go = egg->gameObject();
    // 4.05 s + 6 s = 10.05 s, just past the tenth and last step.
    Loop::RunFor(6.0f);
    EXPECT_FALSE(go);
    EXPECT_EQ(Count("sound 龙出生"), 1);
    EXPECT_EQ(Count("message 哇哦！龙蛋成熟了！"), 1);
    auto dragons = GameObject::FindObjectsOfType<Dragon>();
    ASSERT_EQ(dragons.size(), 1u);
    Vector3 at = dragons[0]->transform()->position();
    EXPECT_FLOAT_EQ(at.x, 4.0f);
    EXPECT_FLOAT_EQ(at.y, Dragon::kPlacedHeight);
    EXPECT_FLOAT_EQ(at.z, 6.0f);
    EXPECT_EQ(Generator()._totalEggsGenerated, 1);  // the dragon holds the egg's slot
    EXPECT_TRUE(StateDump::Collect()["eggs"].empty());
}

TEST_F(DragonEggTest, PickedUpMidwayItResumesItsCountWhenPlantedAgain) {
    Seed* egg = MakeEgg({4, 0.3f, 6});
    Loop::RunFor(1.2f);
    egg->OnStartSeedPlanting();
    Loop::RunFor(6.05f);
    // Six of the ten steps are done, which leaves four for the second planting.
    ASSERT_FLOAT_EQ(egg->SeedData().currentGrowthTimer, 6.0f);

    GameObject* hand = GameObject::Create("手");
    hand->transform()->SetPosition({4, 1, 6});
    egg->PickUp(hand->transform());
    EXPECT_FALSE(egg->Growing());
    EXPECT_FALSE(egg->sliderGo->activeSelf());
    // Neither the 3 s in the hand nor the 2 s on the ground may add to the timer, though both are
    // long enough for several steps.
    Loop::RunFor(3.0f);
    egg->Drop(hand->transform());
    EXPECT_FALSE(egg->SeedData().isPlanted);
    // The dropped egg is unplanted but still recorded as at home, which the second planting needs.
    EXPECT_EQ(egg->SeedData().inScene, InScene::家园);
    Loop::RunFor(2.0f);
    EXPECT_FLOAT_EQ(egg->SeedData().currentGrowthTimer, 6.0f);

    Ref<GameObject> go = egg->gameObject();
    egg->OnStartSeedPlanting();
    EXPECT_EQ(Count("message 开始孵化我的龙蛋了！"), 2);
    EXPECT_EQ(Count("sound 龙蛋种下"), 2);
    // 6 + 3 steps make 9, so the egg is still there. One more second brings the tenth. A timer
    // restarted at 0 would not hatch here.
    Loop::RunFor(3.05f);
    EXPECT_TRUE(go);
    Loop::RunFor(1.0f);
    EXPECT_FALSE(go);
    EXPECT_EQ(GameObject::FindObjectsOfType<Dragon>().size(), 1u);
}

TEST_F(DragonEggTest, InTheWildPlantingIsRefusedAndTheEggSinksAwayGivingItsSlotBackOnce) {
    // Starting from 2 shows a double return: one gives 1, two would give 0.
    Generator()._totalEggsGenerated = 2;
    WildTrigger::PlayerInSceneName = "野外区域";
    Seed* egg = MakeEgg({30, 0.4f, 30});
    Loop::RunFor(1.1f);
    ASSERT_EQ(egg->SeedData().inScene, InScene::野外);
    egg->OnStartSeedPlanting();
    EXPECT_EQ(Count("message 龙蛋只能在家里孵化，外面太危险了！"), 1);
    EXPECT_FALSE(egg->SeedData().isPlanted);

    Ref<GameObject> go = egg->gameObject();
    // The egg is now 1.1 + 29.8 = 30.9 s old and still holds its slot. The next 0.4 s, up to 31.3
    // s, cover the moment it starts to sink.
    Loop::RunFor(29.8f);
    EXPECT_TRUE(go);
    EXPECT_EQ(Generator()._totalEggsGenerated, 2);
    Loop::RunFor(0.4f);  // sinking: gone for good, out of the saved set
    EXPECT_EQ(Generator()._totalEggsGenerated, 1);
    // The object still exists while it sinks, so the save has to leave it out by its state.
    // Otherwise a reload would bring back an egg whose slot is already free.
    AutoSaveManager::Instance->Save();
    EXPECT_EQ(AutoSaveManager::Capture().dump().find("龙蛋"), std::string::npos);
    Loop::RunFor(2.8f);
    EXPECT_TRUE(go);
    Loop::RunFor(0.5f);  // 3 s down, then 0.2 s
    EXPECT_FALSE(go);
    // The slot went back when the sinking began, so the removal of the object must not return it
    // again.
    EXPECT_EQ(Generator()._totalEggsGenerated, 1);
    EXPECT_EQ(SavedTotal(), 1);
}

TEST_F(DragonEggTest, EachNewEggGetsItsOwnLookKeptUnderANewKey) {
    auto* asset = dynamic_cast<SeedDataScriptableObject*>(GameAssets::Item("龙蛋"));
    ASSERT_NE(asset, nullptr);
    Seed* a = MakeEgg({1, 0, 6});
    Seed* b = MakeEgg({2, 0, 6});
    Loop::Frames(2);
    // The key is a 36-character id, made in the first frames. Two eggs may draw the same texture
    // by chance, so only their keys are compared, not their looks.
    ASSERT_EQ(a->seedUniqueId.size(), 36u);
    EXPECT_NE(a->seedUniqueId, b->seedUniqueId);
    // The texture index is stored under the egg's own key. The checks keep it within the texture
    // list before it is used as a subscript.
    int index = SaveFiles::Load<int>(a->seedUniqueId, -1);
    ASSERT_GE(index, 0);
    ASSERT_LT(index, static_cast<int>(asset->dragonEggTextures.size()));
    auto look = [](Seed* s) { return s->eggRenderer[0]->material()->mainTexture(); };
    ASSERT_TRUE(look(a));
    EXPECT_EQ(look(a)->name, asset->dragonEggTextures[static_cast<size_t>(index)]);

    // The same key in a reloaded egg gives the same look and no new key.
    Seed* c = MakeEgg({3, 0, 6});
    // The state is loaded before c has run a frame, so its first frame already finds a key and has
    // no reason to draw a new look.
    c->LoadState(a->SaveState());
    Loop::Frames(2);
    EXPECT_EQ(c->seedUniqueId, a->seedUniqueId);
    EXPECT_EQ(look(c)->name, look(a)->name);
}

// A hatch that made no dragon used to destroy the egg and keep its slot for ever.
TEST_F(DragonEggTest, AHatchWithoutATemplateGivesTheSlotBack) {
    LogCapture errors;
    // The manager gets only the address of this empty list, so the list must stay alive until the
    // hatch has run.
    DragonListSO empty;
    DragonItemManager::Instance->dragonListSo = &empty;
    Generator()._totalEggsGenerated = 1;
    Seed* egg = MakeEgg({4, 0.3f, 6});
    Loop::RunFor(1.2f);
    egg->OnStartSeedPlanting();
    Ref<GameObject> go = egg->gameObject();
    // The hatch comes at the tenth step and finds no template. The egg goes all the same, and with
    // no dragon to take over the slot, the count falls from 1 to 0.
    Loop::RunFor(10.2f);
    EXPECT_FALSE(go);
    EXPECT_TRUE(GameObject::FindObjectsOfType<Dragon>().empty());
    EXPECT_EQ(Generator()._totalEggsGenerated, 0);
    EXPECT_TRUE(errors.Contains("无法获取"));
}

// Every field of an egg's saved state, its record's included, is read back.
TEST_F(DragonEggTest, EveryFieldOfTheSavedStateIsLoaded) {
    // Without a form the callback returns the state of a new egg, and with one it loads the form
    // first. Each call makes its own egg and runs no frame between load and save, so the result
    // shows what LoadState took in.
    saved_fields::ExpectEverySavedFieldLoads([&](const nlohmann::json* form) {
        Seed* egg = MakeEgg({1, 0, 6});
        if (form) egg->LoadState(*form);
        return egg->SaveState();
    });
}
