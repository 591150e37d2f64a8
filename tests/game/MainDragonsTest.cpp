// Scene "Main" carries the egg generator with the egg template, the hatcher with a template of every
// rarity whose dragon asset is of that rarity, and the heal zone on the home ground.
#include <nlohmann/json.hpp>

#include "DragonSceneFixture.h"
#include "Manager/DragonItemManager.h"
#include "Pet/AddDragonHealth.h"
#include "ScriptableObject/DragonListSO.h"
#include "ScriptableObject/DragonSO.h"
#include "engine/report.h"

using namespace engine;

using MainDragonsScene = DragonSceneTest;

// Checks the dragon side of the scene as it stands after loading, before anything is dug or
// hatched. The state dump must show empty lists and zero counts, then the test follows the
// generator to its egg template and the hatcher's list to one dragon template per rarity. The heal
// zone comes last and is checked for its component and volume.
TEST_F(MainDragonsScene, GeneratorHatcherAndHealZoneAreInTheScene) {
    auto dump = StateDump::Collect();
    EXPECT_EQ(dump["digNumber"], 0);
    EXPECT_EQ(dump["totalEggsGenerated"], 0);
    EXPECT_EQ(dump["dragons"], nlohmann::json::array());
    EXPECT_EQ(dump["eggs"], nlohmann::json::array());
    ASSERT_TRUE(DragonEggControlerManager::Instance);
    EXPECT_EQ(Generator().MaxEggsGenerated(), 3);
    EXPECT_NE(Templates::Find(Generator().DragonEgg), nullptr);

    ASSERT_TRUE(DragonItemManager::Instance);
    const DragonListSO* list = DragonItemManager::Instance->DragonListSO();
    ASSERT_NE(list, nullptr);
    for (DragonType type : {DragonType::普通, DragonType::稀有, DragonType::史诗}) {
        const Template* tpl = list->GetDragonModel(type);
        ASSERT_NE(tpl, nullptr) << DragonTypeName(type);
        GameObject* go = Instantiate(*tpl);
        EXPECT_EQ(go->tag(), "Dragon");
        auto* dragon = go->GetComponent<Dragon>();
        ASSERT_NE(dragon, nullptr);
        // ItemData is not typed as dragon data, so the cast yields null for an asset of another
        // kind and the assertion stops before it is read.
        auto* so = dynamic_cast<DragonSO*>(dragon->ItemData());
        ASSERT_NE(so, nullptr);
        // Compares the asset's own rarity with the one asked for, which catches a template listed
        // under the wrong rarity.
        EXPECT_EQ(so->dragonType, type);
        EXPECT_TRUE(dragon->vfxTransform);
        EXPECT_TRUE(go->GetComponent<AutoSave>());
        Destroy(go);
    }

    GameObject* zone = GameObject::Find("龙的治疗区域");
    ASSERT_NE(zone, nullptr);
    EXPECT_TRUE(zone->GetComponent<AddDragonHealth>());
    auto* volume = zone->GetComponent<BoxCollider>();
    ASSERT_NE(volume, nullptr);
    EXPECT_TRUE(volume->isTrigger);
}
