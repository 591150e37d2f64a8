// The flower field: the scatter and its weighted kinds, streaming round the player from per-template
// pools, carried flowers left alone, and carried flowers put down as saved flowers.
#include <map>
#include <nlohmann/json.hpp>

#include "Events/GameEvents.h"
#include "Items/Plant.h"
#include "Manager/PlantSettingManager_Optimized.h"
#include "Tools/DelayUtils.h"
#include "Trigger/WildTrigger.h"
#include "WorldFixture.h"
#include "WorldTemplates.h"
#include "engine/autosave.h"
#include "engine/scene.h"

using namespace engine;
using Field = PlantSettingManager_Optimized;

namespace {

// Checks the flower field through its records and the objects shown for them. Make sets up a field
// but runs no step, so a test can still change its settings before the first step scatters the
// records; MakeAt scatters none and adds chosen spots instead. From then on the player's position
// drives the tests: periodic checks give nearby records an instance and return distant ones to a
// pool per template. Flowers that are picked up leave this cycle, and putting one down replaces
// its record with a saved flower.
class FlowerFieldTest : public WorldTest {
  protected:
    // The returned pointer serves as identity: records hold it, and the pools are keyed by it.
    static const Template* T(const char* name) { return Templates::Find(name); }
    // The field at the origin with the scene's kinds and saved flowers; `flowers` records scattered.
    Field* Make(int flowers, Vector3 playerAt = {0, 0, 0}) {
        using namespace WorldTemplates;
        player = MakePlayer(playerAt);
        // The hand is a child of the player, so a carried flower follows when a test moves her.
        hand = GameObject::Create("hand", player->transform())->transform();
        auto* f = GameObject::Create("PlantSettingManager")->AddComponent<Field>();
        f->player = player->transform();
        f->plantTypes = {{"花朵", {T(kRedFlower), T(kYellowFlower)}, 0.6f},
                         {"野花", {T(kPurpleFlower)}, 0.4f}};
        f->PlantsSaveItemList = {T(kRed), T(kYellow), T(kPurple)};
        f->numberOfFlowers = flowers;
        return f;
    }
    // Records placed by hand, before the first streaming check.
    Field* MakeAt(std::vector<Vector3> spots, Vector3 playerAt = {5, 0, 5}) {
        // With a count of 0 the first step scatters nothing, and records appear in the order of
        // the given spots, so tests can address them by index.
        Field* f = Make(0, playerAt);
        Step();
        for (Vector3 p : spots) f->CreatePlantData(p);
        f->lastPlayerCell = {INT_MAX, INT_MAX};  // the next check updates
        return f;
    }
    static int Shown(Field* f) { return f->ShownCount(); }
    // The carried-item stack's put-down of a flower, step by step.
    void PutDown(Field* f, GameObject* carried) {
        auto* plant = carried->GetComponent<Plant>();
        // Colour and scale must be handed over before Drop, which uses them for the saved flower
        // that takes this one's place.
        plant->SetDropFlowerColor(plant->flowerColor);
        plant->SetDropFlowerScale(carried->transform()->localScale().x);
        plant->Drop(hand);
        // Takes the record out of the field; otherwise a new flower would appear at the picked
        // spot when the player comes back.
        if (Field::instance) f->RemovePlant(carried);
        DelayUtils::Delay(
            0.05f, [carried] { Destroy(carried); }, carried);
    }
    GameObject* player = nullptr;
    Transform* hand = nullptr;
};

}  // namespace

TEST_F(FlowerFieldTest, AThousandRecordsAreScatteredOutsideTheHomeSquareOnTheirGridCells) {
    Field* f = Make(1000);
    f->transform()->SetPosition({0, 2, 0});
    Step();
    EXPECT_EQ(Field::instance.Get(), f);
    ASSERT_EQ(f->allPlantsData.size(), 1000u);
    size_t inGrid = 0;
    // The records in all cells add up to the full count, so none is missing from the grid that
    // streaming searches.
    for (auto& [cell, list] : f->gridMap) inGrid += list.size();
    EXPECT_EQ(inGrid, 1000u);
    for (auto& d : f->allPlantsData) {
        Vector3 p = d->position;
        // Both coordinates must be under 15 for a point to lie in the home square: (3, 20) is
        // allowed, (3, 10) is not.
        EXPECT_FALSE(std::fabs(p.x) < 15.0f && std::fabs(p.z) < 15.0f);
        EXPECT_LE(std::fabs(p.x), 200.0f);
        // Records take the height of the field object, set to 2 above.
        EXPECT_EQ(p.y, 2.0f);
        EXPECT_EQ(d->gridCell, f->GetGridCell(p));
        EXPECT_GE(d->scale.x, 0.8f);
        EXPECT_LE(d->scale.x, 1.2f);
    }
    EXPECT_EQ(f->flowersParentTransform->gameObject()->name(), "GeneratedFlowers");
    EXPECT_EQ(f->flowersParentTransform->parent(), f->transform());
    EXPECT_EQ(StateDump::Collect()["flowers"]["records"], 1000);

    // Attempts that land on the home square are lost: a field no larger than it stays bare.
    Loop::ResetWorld();
    f = Make(100);
    f->spawnAreaSize = {30, 30};
    Step();
    // The strict comparison above counts a point exactly on the border as outside, so a single
    // record is tolerated.
    EXPECT_LE(f->allPlantsData.size(), 1u);
}

TEST_F(FlowerFieldTest, KindsAreDrawnByTheirRelativeWeightsAndAKindWithoutTemplatesGetsNone) {
    using namespace WorldTemplates;
    Field* f = Make(2000);
    // The empty kind's weight of 5 must stay out of the sum. The rest add up to 0.8, so the first
    // gets 0.2 / 0.8 of 2000 = 500 and the second 1500; counting the 5 would leave the first only
    // about 69.
    f->plantTypes = {{"甲", {T(kRedFlower)}, 0.2f}, {"乙", {T(kYellowFlower)}, 0.6f}, {"空", {}, 5.0f}};
    // In so large an area the home square covers 900 of 1,000,000 square units, so about 2 of 2000
    // attempts fall on it and the expected counts hold.
    f->spawnAreaSize = {1000, 1000};
    Step();
    std::map<std::string, int> kinds;
    for (auto& d : f->allPlantsData) ++kinds[f->GetPlantTypeName(d->plantTemplate)];
    EXPECT_NEAR(kinds["甲"], 500, 70);
    EXPECT_NEAR(kinds["乙"], 1500, 70);
    // Uses count because operator[] would add the missing kind to the map.
    EXPECT_EQ(kinds.count("空"), 0u);
    // Purple belongs to no kind in this test's list, so the name falls back to the one for
    // unknown.
    EXPECT_EQ(f->GetPlantTypeName(T(kPurpleFlower)), "未知");
}

TEST_F(FlowerFieldTest, ConfigurationFaultsAreLoggedAndLeaveTheFieldEmpty) {
    struct Case {
        std::vector<Field::PlantTypeConfig> kinds;
        const char* error;
    };
    const Case cases[] = {
        {{}, "未配置植物类型！请在Inspector中设置plantTypes"},
        {{{"空", {}, 1.0f}}, "所有植物类型都没有分配预制体！"},
        {{{"零", {T(WorldTemplates::kRedFlower)}, 0.0f}}, "所有植物类型的百分比总和为0！"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.error);
        Loop::ResetWorld();
        // Clears the previous case's message, which could otherwise be mistaken for this one's.
        log.Clear();
        Field* f = Make(50);
        // Must be set before the step, since the first frame checks the settings and scatters.
        f->plantTypes = c.kinds;
        Step();
        EXPECT_TRUE(f->allPlantsData.empty());
        EXPECT_TRUE(log.Contains(LogLevel::Error, c.error));
    }
}

TEST_F(FlowerFieldTest, AFlowerFortyAwayIsShownAndOneFortyAndAHalfAwayIsNot) {
    // From the player at (5, 0, 5) the first is exactly 40 away and the second 40.5, so the limit
    // is inclusive.
    Field* f = MakeAt({{45, 0, 5}, {5, 0, 45.5f}});
    Loop::RunFor(0.25f);  // the next streaming check
    EXPECT_TRUE(f->allPlantsData[0]->instance);
    EXPECT_FALSE(f->allPlantsData[1]->instance);
    GameObject* shown = f->allPlantsData[0]->instance.Get();
    EXPECT_EQ(shown->transform()->parent(), f->flowersParentTransform.Get());
    EXPECT_EQ(shown->transform()->position().x, 45.0f);
    EXPECT_EQ(shown->transform()->localScale(), f->allPlantsData[0]->scale);
}

TEST_F(FlowerFieldTest, APlayerFarBeyondTheFieldSeesNoFlowersThereAndHersAgainBack) {
    Field* f = MakeAt({{10, 0, 5}});
    Loop::RunFor(0.25f);
    ASSERT_EQ(Shown(f), 1);
    struct Case {
        Vector3 at;
        Vector2Int cell;  // held at int's edge
    };
    // Converting such floats to int directly would be undefined, so cells are held at int's
    // limits. NaN falls into cell 0, close to the flower's own, yet nothing may be shown: a
    // distance that is NaN is not within 40.
    for (Case c : {Case{{1e19f, 0, -1e19f}, {INT_MAX, INT_MIN}},
                   {{-3e10f, 0, 3e10f}, {-2147483648, INT_MAX}},
                   {{NAN, 0, 5}, {0, 0}}}) {
        player->transform()->SetPosition(c.at);
        Loop::RunFor(0.25f);
        EXPECT_EQ(f->GetGridCell(c.at), c.cell) << c.at.x;
        EXPECT_EQ(Shown(f), 0) << c.at.x;
    }
    // Coming back shows the flower again, so the extreme positions left the grid and the stored
    // cell usable.
    player->transform()->SetPosition({5, 0, 5});
    Loop::RunFor(0.25f);
    EXPECT_EQ(Shown(f), 1);
}

TEST_F(FlowerFieldTest, AStandingPlayerSeesOneUpdateOfAtMostTenPerColumnAndNoChangeAfter) {
    Field* f = Make(1000, {40, 0, 40});
    f->spawnAreaSize = {120, 120};
    Step();
    // Pointers are kept and not just a count, so the comparison below also catches flowers swapped
    // for others while the player stands still.
    std::vector<GameObject*> first;
    for (auto& d : f->allPlantsData)
        if (d->instance) {
            first.push_back(d->instance.Get());
            EXPECT_LE(Vector3::Distance(d->position, {40, 0, 40}), 40.0f);
        }
    EXPECT_GT(first.size(), 30u);
    // Ten per column makes this the limit for nine columns.
    EXPECT_LE(first.size(), 90u);
    Loop::RunFor(3.0f);
    std::vector<GameObject*> later;
    for (auto& d : f->allPlantsData)
        if (d->instance) later.push_back(d->instance.Get());
    EXPECT_EQ(later, first);
}

TEST_F(FlowerFieldTest, AShortMoveInsideACellChangesNothingACellBorderCrossingUpdates) {
    Field* f = MakeAt({{5, 0, 45.5f}});
    Loop::RunFor(0.25f);  // the next streaming check
    EXPECT_FALSE(f->allPlantsData[0]->instance);
    // The flower is already in range here, but without a change of cell no update runs and it
    // stays hidden.
    player->transform()->SetPosition({5, 0, 7.9f});  // 2.9 on, 37.6 from the flower, same cell
    Loop::RunFor(0.5f);
    EXPECT_FALSE(f->allPlantsData[0]->instance);
    // Now 35.4 from the flower and past a cell border, so the next check shows it.
    player->transform()->SetPosition({5, 0, 10.1f});  // into the next cell
    Loop::RunFor(0.21f);
    EXPECT_TRUE(f->allPlantsData[0]->instance);
}

TEST_F(FlowerFieldTest, ACarriedFlowerIsNeitherHiddenNorPooledWhenThePlayerWalksAway) {
    Field* f = MakeAt({{8, 0, 8}, {12, 0, 8}});
    Loop::RunFor(0.25f);  // the next streaming check
    GameObject* carried = f->allPlantsData[0]->instance.Get();
    ASSERT_NE(carried, nullptr);
    // Picking up moves the flower under the hand and turns its collider off; the record keeps
    // pointing at it.
    carried->GetComponent<Plant>()->PickUp(hand);
    EXPECT_EQ(report.Count("sound 拿"), 1);
    EXPECT_FALSE(carried->GetComponent<Collider>()->enabled());
    player->transform()->SetPosition({300, 0, 300});
    Loop::RunFor(0.5f);
    // The record's position is far out of range by now, so distance alone would have sent this
    // instance back to the pool.
    EXPECT_EQ(f->allPlantsData[0]->instance.Get(), carried);
    EXPECT_TRUE(carried->activeSelf());
    EXPECT_EQ(carried->transform()->parent(), hand);
    EXPECT_FALSE(f->allPlantsData[1]->instance);  // the one left behind went back to its pool
}

TEST_F(FlowerFieldTest, PuttingAFlowerDownLeavesASavedFlowerStoredOnlyOutsideTheWild) {
    struct Case {
        const char* area;
        bool stored;
    };
    for (Case c : {Case{WildTrigger::kHomeArea, true}, Case{WildTrigger::kWildArea, false}}) {
        SCOPED_TRACE(c.area);
        Loop::ResetWorld();
        GameObject::Create("AutoSaveManager")->AddComponent<AutoSaveManager>();
        Field* f = MakeAt({{8, 0, 8}});
        Loop::RunFor(0.25f);  // the next streaming check
        GameObject* carried = f->allPlantsData[0]->instance.Get();
        ASSERT_NE(carried, nullptr);
        // Copied, because the carried flower is destroyed before the saved one is compared with
        // it.
        const std::string color = carried->GetComponent<Plant>()->flowerColor;
        carried->GetComponent<Plant>()->PickUp(hand);
        // A scale of its own, to show that the saved flower takes the carried object's size and
        // not a default.
        carried->transform()->SetLocalScale({0.9f, 0.9f, 0.9f});
        player->transform()->SetPosition({20, 0, 30});
        hand->SetLocalPosition({0, 1.5f, 0});
        // The area is static and read at the put-down, so it must be set before PutDown.
        WildTrigger::PlayerInSceneName = c.area;
        report.lines.clear();
        Ref<GameObject> carriedRef(carried);
        PutDown(f, carried);
        EXPECT_EQ(report.Count("sound 丢下"), 1);
        // The record goes at once, while the carried object lives on for another 0.05 s.
        EXPECT_TRUE(f->allPlantsData.empty());
        Loop::RunFor(0.1f);
        EXPECT_FALSE(carriedRef);  // removed by the stack 0.05 s after the put-down

        auto saved = StateDump::Collect()["flowers"]["saved"];
        ASSERT_EQ(saved.size(), 1u);
        EXPECT_EQ(saved[0]["color"], color);
        // The saved flower stands at the player's x and z but at height 0, not at the hand's 1.5.
        EXPECT_EQ(saved[0]["position"], (nlohmann::json{20.0f, 0.0f, 30.0f}));
        EXPECT_EQ(saved[0]["stored"], c.stored);
        GameObject* flower = GameObject::Find(color);
        ASSERT_NE(flower, nullptr);
        EXPECT_FLOAT_EQ(flower->transform()->localScale().x, 0.9f);
        // The autosave must agree with the stored flag: one object from the home area, none from
        // the wild.
        EXPECT_EQ(AutoSaveManager::Capture()["objects"].size(), c.stored ? 1u : 0u);

        // Walking back past the spot it was picked from shows nothing there.
        player->transform()->SetPosition({5, 0, 5});
        Loop::RunFor(0.5f);
        EXPECT_EQ(Shown(f), 0);
    }
}

TEST_F(FlowerFieldTest, AFlowerPutDownWithoutAFieldIsLoggedAndMakesNothing) {
    // Made straight from its template, since there is no field to stream one in.
    GameObject* carried = Instantiate(WorldTemplates::kRedFlower, Vector3{}, Quaternion::identity());
    player = MakePlayer({});
    hand = player->transform();
    auto* plant = carried->GetComponent<Plant>();
    plant->PickUp(hand);
    plant->SetDropFlowerColor(plant->flowerColor);
    plant->SetDropFlowerScale(1.0f);
    plant->Drop(hand);
    // The missing field costs only the saved flower; the put-down sound still plays.
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "花田不存在"));
    EXPECT_EQ(report.Count("sound 丢下"), 1);
    EXPECT_EQ(GameObject::Find(WorldTemplates::kRed), nullptr);
}

TEST_F(FlowerFieldTest, BeyondTwoHundredIdleObjectsOfATemplateTheExtraOnesAreRemoved) {
    std::vector<Vector3> spots;
    // Rows of fifteen, one unit apart. The farthest spot, (24, 0, 23), is about 12 from the
    // player, so all 205 are in range together.
    for (int i = 0; i < 205; ++i) spots.push_back({10.0f + (i % 15), 0.0f, 10.0f + (i / 15)});
    Field* f = MakeAt(spots, {15, 0, 15});
    f->plantTypes = {{"花朵", {T(WorldTemplates::kRedFlower)}, 1.0f}};
    // MakeAt created the records while two kinds were still set, so their templates are
    // overwritten to make all flowers share one pool.
    for (auto& d : f->allPlantsData) d->plantTemplate = T(WorldTemplates::kRedFlower);
    // Raised so that a single update can show all 205.
    f->maxActiveFlowersPerFrame = 1000;
    Loop::RunFor(0.25f);  // the next streaming check
    EXPECT_EQ(Shown(f), 205);
    player->transform()->SetPosition({500, 0, 500});
    Loop::RunFor(0.3f);
    EXPECT_EQ(Shown(f), 0);
    // Of 205 returned objects the pool keeps 200. The child count below shows that the other 5
    // were destroyed and not left idle under the parent.
    EXPECT_EQ(f->plantPools[T(WorldTemplates::kRedFlower)].size(), 200u);
    EXPECT_EQ(f->flowersParentTransform->childCount(), 200);
}

TEST_F(FlowerFieldTest, RemovingIgnoresNoneAndSavedFlowersAndAFlowerIgnoresDamage) {
    Field* f = MakeAt({{8, 0, 8}});
    Loop::RunFor(0.25f);  // the next streaming check
    GameObject* saved = f->CreateSaveFlower(WorldTemplates::kYellow, {1, 0, 1}, 1.0f, true);
    ASSERT_NE(saved, nullptr);
    EXPECT_EQ(f->CreateSaveFlower("金色", {1, 0, 1}, 1.0f, true), nullptr);  // no such colour
    f->RemovePlant(nullptr);
    // A saved flower has no record, so removing it must leave the one scattered record in place.
    f->RemovePlant(saved);
    EXPECT_EQ(f->allPlantsData.size(), 1u);

    GameObject* shown = f->allPlantsData[0]->instance.Get();
    auto* plant = shown->GetComponent<Plant>();
    plant->OnITakeDamage(100, "");
    EXPECT_FALSE(shown->IsDestroyed());
    EXPECT_EQ(plant->ItemDataBase(), nullptr);

    int seen = 0;
    plant->Interaction(shown);  // nobody listens: nothing raised
    // Counts a call only if it names this flower and asks for it to be shown.
    GameEvents::OnItemInteractedEvent.AddStatic(
        this, [&](GameObject* go, bool show) { seen += go == shown && show; });
    plant->Interaction(shown);
    EXPECT_EQ(seen, 1);
    // The handler refers to local variables, so it must be gone before the test returns.
    GameEvents::OnItemInteractedEvent.Remove(this);
}

TEST_F(FlowerFieldTest, ADisabledFieldStreamsNoMore) {
    Field* f = MakeAt({{5, 0, 45.5f}});
    Loop::RunFor(0.25f);  // the next streaming check
    f->SetEnabled(false);
    EXPECT_TRUE(f->isQuitting);
    // Only 15.5 from the flower and in another cell, so a running field would show it at the next
    // check.
    player->transform()->SetPosition({5, 0, 30});
    Loop::RunFor(1.0f);
    EXPECT_FALSE(f->allPlantsData[0]->instance);
    // Enabling the component again does not clear the stop: the flower stays hidden although it is
    // in range.
    f->SetEnabled(true);
    Loop::RunFor(1.0f);
    EXPECT_FALSE(f->allPlantsData[0]->instance);
}
