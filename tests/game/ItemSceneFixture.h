#pragma once
// Scene "Main" for the items and the interface: the girl, earth blocks from the dig-block pool,
// foods from their template and the state dump's fields, with the dragon fixture's dragons and eggs.
#include <string>

#include "DragonSceneFixture.h"
#include "Items/Food.h"
#include "Items/Wall.h"
#include "Player/SimpleActor.h"
#include "Pool/UndergroundItemPool.h"
#include "engine/report.h"

class ItemSceneTest : public DragonSceneTest {
  protected:
    void SetUp() override {
        DragonSceneTest::SetUp();
        // Past the moment the dig-block pool clears the carryables a save left under it, which would
        // take blocks made before it too.
        engine::Loop::RunFor(0.5f);
        actor = SimpleActor::Instance.Get();
        ASSERT_NE(actor, nullptr);
    }
    static Wall* Block(int level = 0, engine::Vector3 at = {6, 0.5f, -6}) {
        engine::GameObject* go = UndergroundItemPool::Instance->SpawnItem(at, level);
        return go ? go->GetComponent<Wall>() : nullptr;
    }
    static Food* Apple(engine::Vector3 at = {6, 0.2f, -6}) {
        engine::GameObject* go = engine::Instantiate("苹果", at, engine::Quaternion::identity());
        return go ? go->GetComponent<Food>() : nullptr;
    }
    static nlohmann::json Dump(const std::string& field) { return engine::StateDump::Collect()[field]; }

    SimpleActor* actor = nullptr;
    engine::LogCapture log;
};
