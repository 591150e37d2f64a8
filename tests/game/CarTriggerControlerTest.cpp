// The ending's bulldozer smashes what its trigger volume meets: items, the player, the home.
#include <gtest/gtest.h>

#include "Data/DataBase.h"
#include "GameTestSupport.h"
#include "Items/Item.h"
#include "engine/physics.h"
#include "engine/scene.h"

using engine::GameObject;

namespace {
class SmashableItem : public Item {
  public:
    DataBase data;
    DataBase* ItemDataBase() override { return &data; }
};

GameObject* Solid(const std::string& name, engine::Vector3 at) {
    GameObject* go = GameObject::Create(name);
    go->transform()->SetPosition(at);
    go->AddComponent<engine::BoxCollider>();
    return go;
}
}  // namespace

class CarTriggerControlerTest : public GameTest {};

TEST_F(CarTriggerControlerTest, SmashesItemsThePlayerAndTheHome) {
    GameObject* stump = GameObject::Create("家树墩");
    Solid("家被攻击目标", {0, 1, 0})->transform()->SetParent(stump->transform());
    GameObject* item = Solid("apple", {20, 1, 0});
    auto* smashable = item->AddComponent<SmashableItem>();
    GameObject* model = GameObject::Create("model", item->transform());
    smashable->itemGameObject = model;
    GameObject* player = Solid("Player", {40, 1, 0});
    player->SetTag("Player");

    const engine::Template* t = engine::Resources::Load("Prefabs/铲车/chache");
    ASSERT_NE(t, nullptr);
    // At the ending's height: its pivot 11.4 m up, what it smashes on the ground below.
    GameObject* car = engine::Instantiate(*t, {100, 11.4f, 0}, engine::Quaternion::identity());
    ReportLines report;
    for (float x : {40.0f, 20.0f, 0.0f}) {
        car->transform()->SetPosition({x, 11.4f, 0});
        Step(3, 0.02f);
    }
    EXPECT_FALSE(model->activeSelf());
    EXPECT_TRUE(item->activeSelf());  // the item stays; only its visual child goes
    EXPECT_EQ(report.Count("sound 敌人灭"), 1);
    EXPECT_EQ(report.Count("sound 砸开"), 2);
    EXPECT_FALSE(stump->activeSelf());
}
