// The heal zone at home: every dragon inside is healed by itself, started and stopped by its own
// entry and exit; a dragon carried out of it (no exit call) stops too.
#include "DragonSceneFixture.h"
#include "Pet/AddDragonHealth.h"
#include "engine/loop.h"
#include "engine/particles.h"

using namespace engine;

namespace {

class HealZoneTest : public DragonSceneTest {
  protected:
    AddDragonHealth* zone = nullptr;
    Vector3 centre;

    void SetUp() override {
        DragonSceneTest::SetUp();
        GameObject* go = GameObject::Find("龙的治疗区域");
        ASSERT_NE(go, nullptr);
        zone = go->GetComponent<AddDragonHealth>();
        centre = go->transform()->position();
    }
    // A dragon inside the zone, hurt by 30 so that healing shows.
    Dragon* HurtDragonAt(float dx) {
        Dragon* d = Hatch(centre + Vector3{dx, Dragon::kPlacedHeight, 0});
        d->OnITakeDamage(30, "");
        return d;
    }
    static int Health(Dragon* d) { return d->DragonDate().currentHealth; }
    static bool FxShown(Dragon* d) { return d->addHeathFx && d->addHeathFx->gameObject()->activeSelf(); }
    static void MoveAway(Dragon* d) { d->transform()->SetPosition({20, Dragon::kPlacedHeight, 20}); }
};

}  // namespace

TEST_F(HealZoneTest, EachDragonInsideIsHealedAtOnceAndEverySecondUntilItLeaves) {
    Dragon* a = HurtDragonAt(-1.0f);
    Loop::Frames(3);  // the physics step that finds it inside
    ASSERT_TRUE(zone->IsHealing(a));
    const int first = Health(a);
    Loop::RunFor(2.0f);
    EXPECT_EQ(Health(a), first + 10);
    EXPECT_TRUE(FxShown(a));

    // A second dragon entering heals beside the first.
    Dragon* b = HurtDragonAt(1.0f);
    Loop::Frames(3);
    EXPECT_EQ(zone->HealingCount(), 2);
    const int aBefore = Health(a), bBefore = Health(b);
    Loop::RunFor(1.0f);
    EXPECT_EQ(Health(a), aBefore + 5);
    EXPECT_EQ(Health(b), bBefore + 5);

    // The first leaving stops only its own healing, with its effect.
    MoveAway(a);
    Loop::Frames(3);
    EXPECT_FALSE(zone->IsHealing(a));
    EXPECT_FALSE(FxShown(a));
    const int aLeft = Health(a), bStill = Health(b);
    Loop::RunFor(2.0f);
    EXPECT_EQ(Health(a), aLeft);
    EXPECT_EQ(Health(b), bStill + 10);
    EXPECT_TRUE(FxShown(b));
}

TEST_F(HealZoneTest, ADragonCarriedOutOfTheZoneStopsBeingHealed) {
    Dragon* a = HurtDragonAt(0.0f);
    Loop::Frames(3);
    ASSERT_TRUE(zone->IsHealing(a));
    GameObject* hand = GameObject::Create("手");
    hand->transform()->SetPosition({20, 1, 20});
    a->PickUp(hand->transform());  // its collider goes off: no exit call comes
    Loop::RunFor(1.1f);
    EXPECT_FALSE(zone->IsHealing(a));
    EXPECT_FALSE(FxShown(a));
    const int carried = Health(a);
    Loop::RunFor(2.0f);
    EXPECT_EQ(Health(a), carried);
}

TEST_F(HealZoneTest, TheMorningHealReachesEveryDragon) {
    Dragon* a = Hatch({-6, 0, -6});
    a->OnITakeDamage(25, "");
    const int hurt = Health(a);
    GameManager::Instance->StartCoroutine(GameManager::Instance->StartAddDragonHeath());
    Loop::RunFor(1.5f);
    EXPECT_EQ(Health(a), std::min(hurt + 20, a->DragonDate().maxHealth));
    EXPECT_TRUE(FxShown(a));
}
