// Scene "Main" with the girl in the wild: the camera follows her, the trees and flowers stand round her,
// a struck fruit tree's drop lands on the meadow, a flower put down at home comes back with the next
// load, and the spirit waits for her in the wild.
#include <nlohmann/json.hpp>

#include "Camera/CameraSystem.h"
#include "Events/GameEvents.h"
#include "Items/Plant.h"
#include "Items/TreeItem.h"
#include "MainScene.h"
#include "Manager/PlantSettingManager_Optimized.h"
#include "Player/PetSpirit.h"
#include "Pool/FoodPool.h"
#include "ScriptableObject/GameAssets.h"
#include "Tools/AutoSaveUtils.h"
#include "WorldFixture.h"
#include "engine/camera.h"
#include "engine/prefs.h"
#include "engine/scene.h"

using namespace engine;

namespace {

// A name of its own, so that registering this variant does not take the place of "Main".
constexpr const char* kScene = "MainWithStandIn";

// Every test here starts from a loaded scene, and the flower test loads a second time; whatever
// must hold after each load belongs in the scene builder or in Load, not in SetUp.
class MainWorldScene : public WorldTest {
  protected:
    void SetUp() override {
        WorldTest::SetUp();
        // The assets have to be in place before Load, since building the scene comes after it.
        GameAssets::LoadFrom(GameAssets::DefaultDirectory());
        // Scene "Main" as built, the girl standing in the wild south of the home.
        SceneManager::RegisterScene(kScene, [] {
            BuildMainScene();
            // She exists only once the scene is built, and she is moved before Load runs its first
            // frames, so what is shown around her is chosen for the wild and not for her usual
            // place.
            GameObject::FindWithTag("Player")->transform()->SetPosition({2, 1, -20});
        });
        Load();
    }
    // Loading makes new objects, so player is looked up again each time; a pointer kept from
    // before the load must not be used.
    void Load() {
        ASSERT_TRUE(SceneManager::LoadScene(kScene));
        Loop::Frames(3);
        player = GameObject::FindWithTag("Player")->transform();
    }
    Transform* player = nullptr;
};

}  // namespace

TEST_F(MainWorldScene, TheMainCameraFollowsThePlayerAndPullsBackForTheBattle) {
    Camera* cam = Camera::main();
    ASSERT_NE(cam, nullptr);
    auto* follow = cam->GetComponent<CameraSystem>();
    ASSERT_NE(follow, nullptr);
    EXPECT_EQ(follow->target.Get(), player);
    // The follow distances below are worked out from this offset, read before anything moves.
    Vector3 offset = follow->defaultOffset;
    EXPECT_NEAR(offset.y, 6.0f, 1e-3f);

    player->SetPosition({10, 1, -20});
    Loop::RunFor(2.0f);
    // The girl may shift a little while the 2 s run, hence the wide tolerance. The camera is then
    // measured against where she really is, to 0.01.
    EXPECT_NEAR(player->position().x, 10.0f, 0.5f);
    EXPECT_NEAR(cam->transform()->position().x, player->position().x + offset.x, 0.01f);
    // Raising the event alone is enough: no wave has to be running for the camera to pull back.
    GameEvents::OnStartTheBattleEvent.Invoke(StartStopBattle::开始战斗);
    Loop::RunFor(2.0f);
    // With the offset's height of 6, the camera ends about 6 * 1.3 = 7.8 above her.
    EXPECT_NEAR(cam->transform()->position().y - player->position().y, offset.y * 1.3f, 0.01f);
    EXPECT_EQ(StateDump::Collect()["camera"]["mode"], "Lerp");
}

TEST_F(MainWorldScene, TreesAndFlowersStandRoundThePlayerAndFruitTreeDropsLandOnTheMeadow) {
    auto dump = StateDump::Collect();
    EXPECT_EQ(dump["world"]["treesPlaced"], 50);
    EXPECT_EQ(dump["world"]["plots"], 100);
    // Far more is placed than shown, as only what is near her gets an object. These are bounds,
    // not exact counts, because the number depends on where things were scattered.
    EXPECT_LT(dump["world"]["plotsShown"].get<int>(), 20);
    EXPECT_LT(dump["world"]["treesShown"].get<int>(), 50);
    EXPECT_EQ(dump["trees"].size(), 17u);
    EXPECT_EQ(dump["flowers"]["records"], 1000);
    EXPECT_GT(dump["flowers"]["shown"].get<int>(), 10);
    // A record without an instance is merely data and is skipped. The check above for more than 10
    // shown flowers keeps this loop from passing with nothing to look at.
    for (auto& d : PlantSettingManager_Optimized::instance->allPlantsData)
        if (d->instance) {
            EXPECT_LE(Vector3::Distance(d->position, player->position()), 40.0f);
        }

    // Struck empty, a fruit tree's drop falls onto the meadow and stays there.
    TreeItem* tree = GameObject::FindObjectOfType<TreeItem>();
    ASSERT_NE(tree, nullptr);
    ASSERT_NE(FoodPool::Instance, nullptr);
    // Set before the blow, so that the drop cannot be drawn with the random default.
    FoodPool::Instance->drawPercent = [] { return 50.0f; };  // a food, not a bird
    tree->OnITakeDamage(100, "Player");
    Loop::RunFor(4.0f);
    // The drop hangs under the pool's transform; exactly one child means that GetChild(0) is this
    // drop.
    ASSERT_EQ(FoodPool::Instance->transform()->childCount(), 1);
    float y = FoodPool::Instance->transform()->GetChild(0)->position().y;
    // The band allows for the size of different foods, yet catches one that sank through the
    // ground or hangs in the tree.
    EXPECT_GT(y, -0.5f);
    EXPECT_LT(y, 1.0f);
}

TEST_F(MainWorldScene, AFlowerPutDownAtHomeComesBackWithTheNextLoad) {
    auto* field = PlantSettingManager_Optimized::instance.Get();
    ASSERT_NE(field, nullptr);
    GameObject* shown = nullptr;
    // Any shown flower will do; the loop ends up with the last one that has an object.
    for (auto& d : field->allPlantsData)
        if (d->instance) shown = d->instance.Get();
    ASSERT_NE(shown, nullptr);
    auto* plant = shown->GetComponent<Plant>();
    plant->PickUp(player);
    // Picked up in the wild, carried and dropped at home: the x of 4 is what the saved position is
    // checked against after the reload.
    player->SetPosition({4, 0, 4});
    plant->SetDropFlowerColor(plant->flowerColor);
    plant->SetDropFlowerScale(shown->transform()->localScale().x);
    plant->Drop(player);
    // Copied out because the plant is destroyed below, while the comparison comes after the
    // reload.
    const std::string color = plant->DropFlowerColor;
    // The field gives up the flower before its object is destroyed, and two frames let the removal
    // finish before saving. What comes back can then only come from the save.
    field->RemovePlant(shown);
    Destroy(shown);
    Loop::Frames(2);
    ASSERT_TRUE(AutoSaveUtils::SaveIfPresent());

    // From here on field, shown and plant belong to the previous scene and must not be touched.
    Load();
    auto saved = StateDump::Collect()["flowers"]["saved"];
    ASSERT_EQ(saved.size(), 1u);
    EXPECT_EQ(saved[0]["color"], color);
    EXPECT_NEAR(saved[0]["position"][0].get<float>(), 4.0f, 1e-3f);
    EXPECT_EQ(StateDump::Collect()["flowers"]["records"], 1000);  // the field is scattered anew
}

TEST_F(MainWorldScene, TheSpiritCriesInTheWildUntilThePlayerComesToIt) {
    auto* spirit = GameObject::FindObjectOfType<PetSpirit>();
    ASSERT_NE(spirit, nullptr);
    EXPECT_EQ(spirit->player.Get(), player);
    EXPECT_EQ(StateDump::Collect()["spirit"]["mode"], "undiscovered");
    EXPECT_EQ(StateDump::Collect()["spirit"]["text"], "呜呜……");
    // Half a unit away is close enough to count as finding the spirit.
    player->SetPosition(spirit->transform()->position() + Vector3{0.5f, 0, 0});
    Loop::RunFor(12.0f);
    EXPECT_TRUE(StateDump::Collect()["spirit"]["discovered"].get<bool>());
    // Said once, although she stays close for the whole 12 s.
    EXPECT_EQ(report.Count("say 谢谢你找到我！"), 1);
    // A spirit that stayed where it was would now be about 8 away, so a distance below 3 shows
    // that it follows her.
    player->SetPosition(player->position() + Vector3{8, 0, 0});
    Loop::RunFor(4.0f);
    EXPECT_LT(StateDump::Collect()["spirit"]["distance"].get<float>(), 3.0f);  // it walks on the meadow
}
