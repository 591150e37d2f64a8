// Dragons in scene "Main": hatching and the display, firing at the battle's enemies (one attack
// routine at most), carrying and placing, feeding coins, damage and death with the egg slot.
#include <nlohmann/json.hpp>
#include <tuple>

#include "DragonSceneFixture.h"
#include "Manager/DragonItemManager.h"
#include "SavedFieldsCheck.h"
#include "ScriptableObject/DragonSO.h"
#include "ScriptableObject/VFXItemSO.h"
#include "engine/animation.h"
#include "engine/autosave.h"
#include "engine/loop.h"
#include "engine/report.h"
#include "engine/time.h"
#include "engine/ui.h"

using namespace engine;

using DragonTest = DragonSceneTest;

namespace {
float HeartFill(Dragon* d) {
    return d->transform()->Find("Canvas/心/mask")->GetComponent<Image>()->fillAmount();
}
float ExpFill(Dragon* d) {
    return d->transform()->Find("Canvas/经验条/value")->GetComponent<Image>()->fillAmount();
}
float Interval(Dragon* d) {
    return d->vfxItemSO ? d->vfxItemSO->attackFrequency : 1.0f;
}
}  // namespace

TEST_F(DragonTest, HatchedDragonStandsAtHomeAsATargetWithItsLabelAndShowsInTheDump) {
    Dragon* dragon = Hatch({3, 0.4f, -4});
    ASSERT_NE(dragon, nullptr);
    auto* so = dynamic_cast<DragonSO*>(dragon->ItemData());
    ASSERT_NE(so, nullptr);
    const DragonData& d = dragon->DragonDate();
    EXPECT_EQ(d.currentLevel, 1);
    EXPECT_TRUE(d.isPlaced);
    EXPECT_EQ(d.inScene, InScene::家园);
    EXPECT_GE(d.maxHealth, so->minHealth);
    EXPECT_LT(d.maxHealth, so->maxHealth);
    EXPECT_EQ(d.currentHealth, d.maxHealth);

    Loop::RunFor(1.0f);
    EXPECT_TRUE(Listed(dragon->gameObject()));
    EXPECT_FLOAT_EQ(dragon->transform()->position().y, Dragon::kPlacedHeight);
    EXPECT_FLOAT_EQ(dragon->transform()->position().x, 3.0f);
    EXPECT_TRUE(dragon->AttackRunning());
    EXPECT_EQ(dragon->transform()->Find("Canvas/等级显示")->GetComponent<TextMesh>()->text(),
              "普通小火龙1级");
    EXPECT_FLOAT_EQ(HeartFill(dragon), 0.0f);  // a full heart shows no lost health

    auto dragons = StateDump::Collect()["dragons"];
    ASSERT_EQ(dragons.size(), 1u);
    EXPECT_EQ(dragons[0]["kind"], "普通");
    EXPECT_EQ(dragons[0]["level"], 1);
    EXPECT_EQ(dragons[0]["health"], d.currentHealth);
    EXPECT_EQ(dragons[0]["maxHealth"], d.maxHealth);
    EXPECT_EQ(dragons[0]["placed"], true);
    EXPECT_EQ(dragons[0]["dead"], false);
    EXPECT_FLOAT_EQ(dragons[0]["position"][1].get<float>(), Dragon::kPlacedHeight);
}

TEST_F(DragonTest, HatcherRollsTheRarityByItsChancesAndRefusesChancesThatDoNotSumTo100) {
    for (auto [roll, type] : {std::tuple{1, DragonType::普通},
                              {60, DragonType::普通},
                              {61, DragonType::稀有},
                              {90, DragonType::稀有},
                              {91, DragonType::史诗},
                              {100, DragonType::史诗}})
        EXPECT_EQ(DragonItemManager::DragonTypeForRoll(roll, 60, 30), type) << roll;

    DragonItemManager& hatcher = *DragonItemManager::Instance;
    hatcher.SetDragonChances(50, 30, 30);
    EXPECT_EQ(hatcher.GetCurrentChances(), "普通: 60%, 稀有: 30%, 史诗: 10%");
    hatcher.SetDragonChances(0, 0, 100);
    EXPECT_EQ(hatcher.GetCurrentChances(), "普通: 0%, 稀有: 0%, 史诗: 100%");
    GameObject* go = hatcher.CreateNewRandomDragon({2, 0, 2});
    ASSERT_NE(go, nullptr);
    EXPECT_EQ(go->name(), "史诗龙");
    EXPECT_FLOAT_EQ(go->transform()->position().y, 0.0f);  // the hatcher places; the dragon lifts itself
}

TEST_F(DragonTest, FiresOncePerIntervalAtTheNearestLivingEnemyAndIdlesWithoutOne) {
    Dragon* dragon = Hatch();
    Loop::RunFor(1.0f);
    Loop::RunFor(3.0f);
    EXPECT_EQ(Count("sound 龙发射"), 0);  // no enemy in battle: idle

    // Far enough that both still walk in at the end: at the dragon they would stand equally near.
    Enemy* far = SpawnEnemy({-3, 0, -30}, true);
    Enemy* near = SpawnEnemy({3, 0, -26}, true);
    const float interval = Interval(dragon);
    Loop::RunFor(interval * 4.0f + 0.05f);
    EXPECT_GE(Count("sound 龙发射"), 4);
    EXPECT_LE(Count("sound 龙发射"), 5);
    // Turned to the nearer enemy, level with the ground.
    Vector3 facing = dragon->transform()->forward();
    Vector3 toNear = near->transform()->position() - dragon->transform()->position();
    toNear.y = 0;
    EXPECT_GT(Vector3::Dot(facing, toNear.normalized()), 0.99f);
    (void)far;
}

// Placing a dragon that was enabled unplaced used to start a second attack routine beside the first.
TEST_F(DragonTest, PlacingKeepsOneAttackRoutineSoTheDragonFiresOncePerInterval) {
    Dragon* dragon = Hatch();
    dragon->dragonDate.isPlaced = false;  // enabled unplaced: its enable still starts firing
    Loop::RunFor(1.0f);
    ASSERT_TRUE(dragon->AttackRunning());
    dragon->OnStartDragonPlacing();
    SpawnEnemy({3, 0, -12}, true);
    const float interval = Interval(dragon);
    Loop::RunFor(interval * 6.0f + 0.05f);
    EXPECT_GE(Count("sound 龙发射"), 6);
    EXPECT_LE(Count("sound 龙发射"), 7);
}

TEST_F(DragonTest, CarriedItStopsFiringDroppedItStaysSilentPlacedAtHomeItFiresAgain) {
    Dragon* dragon = Hatch();
    Loop::RunFor(1.0f);
    SpawnEnemy({3, 0, -12}, true);
    GameObject* hand = GameObject::Create("手");
    hand->transform()->SetPosition({3, 1, -4});

    dragon->PickUp(hand->transform());
    EXPECT_TRUE(dragon->isPickedUp);
    EXPECT_FALSE(dragon->DragonDate().isPlaced);
    EXPECT_FALSE(dragon->AttackRunning());
    Loop::RunFor(3.0f);
    EXPECT_EQ(Count("sound 龙发射"), 0);

    dragon->Drop(hand->transform());
    Loop::RunFor(3.0f);
    EXPECT_EQ(Count("sound 龙发射"), 0);
    EXPECT_EQ(dragon->DragonDate().inScene, InScene::家园);  // dropped while the player is at home

    dragon->OnStartDragonPlacing();
    EXPECT_FALSE(dragon->isPickedUp);
    EXPECT_FLOAT_EQ(dragon->transform()->position().y, Dragon::kPlacedHeight);
    Loop::RunFor(Interval(dragon) + 0.1f);
    EXPECT_GE(Count("sound 龙发射"), 1);

    dragon->OnStartDragonPlacing();
    EXPECT_EQ(Count("message 龙已经被放置了"), 1);
    dragon->dragonDate.isPlaced = false;
    dragon->SetInScene(InScene::野外);
    dragon->OnStartDragonPlacing();
    EXPECT_EQ(Count("message 龙需要放置在家园里！"), 1);
    EXPECT_FALSE(dragon->DragonDate().isPlaced);
}

TEST_F(DragonTest, FeedingRaisesLevelsWithOneLevelUpPerFeedingAndFillsTheBar) {
    Dragon* dragon = Hatch();
    Loop::RunFor(1.0f);
    const int startMax = dragon->DragonDate().maxHealth;

    EXPECT_TRUE(dragon->ReceiveCoinsAndUpgrade(25));
    Loop::RunFor(1.2f);
    EXPECT_EQ(dragon->DragonDate().currentLevel, 1);
    EXPECT_NEAR(ExpFill(dragon), 0.5f, 1e-3f);
    EXPECT_TRUE(dragon->transform()->Find("Canvas/经验条")->gameObject()->activeSelf());
    Loop::RunFor(1.1f);
    EXPECT_FALSE(dragon->transform()->Find("Canvas/经验条")->gameObject()->activeSelf());  // closed 1 s after
    EXPECT_EQ(Count("sound 吸收"), 1);
    EXPECT_EQ(Count("sound 龙升级"), 0);

    // 25 + 105 = 50 + 80 exactly: two levels at once, one message and one sound, the bar back at 0.
    EXPECT_TRUE(dragon->ReceiveCoinsAndUpgrade(105));
    EXPECT_EQ(dragon->DragonDate().currentLevel, 3);
    Loop::RunFor(2.0f);
    EXPECT_EQ(Count("message 哇！龙升级了！增加了血量和攻击力"), 1);
    EXPECT_EQ(Count("sound 龙升级"), 1);
    EXPECT_NEAR(ExpFill(dragon), 0.0f, 1e-3f);
    EXPECT_EQ(dragon->DragonDate().maxHealth, startMax + 70);
    Loop::RunFor(1.0f);
    EXPECT_EQ(dragon->transform()->Find("Canvas/等级显示")->GetComponent<TextMesh>()->text(),
              "普通小火龙3级");

    // Level 3 to 5 (100 + 200), the bar full; then refused at the top, costing nothing.
    EXPECT_TRUE(dragon->ReceiveCoinsAndUpgrade(300));
    Loop::RunFor(2.0f);
    EXPECT_EQ(dragon->DragonDate().currentLevel, 5);
    EXPECT_FLOAT_EQ(ExpFill(dragon), 1.0f);
    EXPECT_EQ(Count("sound 龙升级"), 2);
    EXPECT_FALSE(dragon->ReceiveCoinsAndUpgrade(10));
    EXPECT_EQ(Count("message 龙已达到最高等级！"), 1);
    EXPECT_EQ(Count("sound 吸收"), 3);
}

TEST_F(DragonTest, DeathGivesTheSlotBackOnceLeavesTheTargetsAndRemovesTheDragon8sLater) {
    Generator()._totalEggsGenerated = 2;
    Dragon* dragon = Hatch();
    Loop::RunFor(1.0f);
    ASSERT_TRUE(Listed(dragon->gameObject()));
    const int health = dragon->DragonDate().currentHealth;

    dragon->OnITakeDamage(health - 1, "Player");  // the player's swing hurts dragons too
    EXPECT_EQ(dragon->DragonDate().currentHealth, 1);
    EXPECT_NEAR(HeartFill(dragon), 1.0f - 1.0f / static_cast<float>(health), 1e-4f);

    dragon->OnITakeDamage(5, "");
    dragon->OnITakeDamage(5, "");  // a second hit on a dead dragon changes nothing
    EXPECT_TRUE(dragon->OnDeath());
    EXPECT_FLOAT_EQ(HeartFill(dragon), 1.0f);
    EXPECT_EQ(Generator()._totalEggsGenerated, 1);
    EXPECT_EQ(SaveFiles::Load<int>("totalEggsGenerated", -1), 1);
    EXPECT_FALSE(Listed(dragon->gameObject()));
    EXPECT_EQ(Count("sound 龙没"), 1);
    EXPECT_EQ(dragon->GetComponentInChildren<Animator>()->currentState(), "Die");
    EXPECT_FALSE(dragon->ReceiveCoinsAndUpgrade(50));
    EXPECT_EQ(Count("message 龙已死亡！"), 1);

    Ref<GameObject> go = dragon->gameObject();
    Loop::RunFor(7.8f);
    EXPECT_TRUE(go);
    Loop::RunFor(0.4f);
    EXPECT_FALSE(go);
    EXPECT_EQ(Generator()._totalEggsGenerated, 1);
}

// Every field of a dragon's saved state, its record's included, is read back.
TEST_F(DragonTest, EveryFieldOfTheSavedStateIsLoaded) {
    saved_fields::ExpectEverySavedFieldLoads([&](const nlohmann::json* form) {
        Dragon* d = Hatch();
        d->DragonDate().currentLevel = 3;  // levels hold within 1 to 5
        if (form) d->LoadState(*form);
        return d->SaveState();
    });
}
