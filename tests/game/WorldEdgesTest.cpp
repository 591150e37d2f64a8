// The meadow's edges and the floor under the world in scene "Main": the girl walking out stops at
// every side and corner, and no ray meets the edges; whatever falls below the world comes back, she
// to the spot before the stump with what she carries, a pooled earth block to its pool, and an item
// that came from no pool goes.
#include <gtest/gtest.h>

#include <optional>

#include "ItemSceneFixture.h"
#include "Player/InventroyControl.h"
#include "Trigger/WildTrigger.h"
#include "engine/physics.h"
#include "engine/touch.h"

using namespace engine;

namespace {

class WorldEdges : public ItemSceneTest {
  protected:
    void Place(Vector3 at, Vector3 velocity = {}) {
        actor->transform()->SetPosition(at);
        actor->rb->velocity = velocity;
        Loop::Frames(2);
    }
    // The stick held in that direction (length 1) for that long, then let go.
    static void Walk(Vector2 direction, float seconds) {
        auto* stick = FindObjectOfType<TouchStick>();
        ASSERT_NE(stick, nullptr);
        stick->Drag(direction.normalized() * stick->radius());
        Loop::RunFor(seconds);
        stick->Release();
        Loop::Frames(2);
    }
};

}  // namespace

TEST_F(WorldEdges, SheStopsAtEverySideAndCornerOfTheMeadow) {
    // The meadow is 200 m square round the home; her capsule is 0.5 m round. Along a side the flowers
    // she brushes past may nudge her: only the side's own coordinate is checked.
    constexpr float kStop = 99.5f;
    struct Case {
        const char* name;
        Vector3 from;
        Vector2 direction;
        std::optional<float> x, z;  // where she stops
    };
    const Case cases[] = {
        {"north", {0, 1, 90}, {0, 1}, {}, kStop},
        {"south", {10, 1, -90}, {0, -1}, {}, -kStop},
        {"east", {90, 1, 20}, {1, 0}, kStop, {}},
        {"west", {-90, 1, 20}, {-1, 0}, -kStop, {}},
        {"slanting into the north-east corner", {90, 1, 90}, {0.3f, 1}, kStop, kStop},
        {"slanting into the south-west corner", {-90, 1, -90}, {-1, -0.3f}, -kStop, -kStop},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Place(c.from);
        Walk(c.direction, 5.0f);
        Vector3 at = actor->transform()->position();
        if (c.x) {
            EXPECT_NEAR(at.x, *c.x, 0.05f);
        }
        if (c.z) {
            EXPECT_NEAR(at.z, *c.z, 0.05f);
        }
        EXPECT_GT(at.y, 0.9f);  // on the meadow, or on a flower at most
        EXPECT_LT(at.y, 1.5f);
    }
    // The edges hold bodies only: a ray along the ground at their height passes on.
    EXPECT_FALSE(Physics::Raycast({0, 20, 95}, Vector3::forward(), 50.0f));
    EXPECT_FALSE(Physics::Raycast({95, 20, 0}, Vector3::right(), 50.0f));
}

TEST_F(WorldEdges, WhatFallsBelowTheWorldComesBack) {
    // She, with an earth block on her stack, far below the ground beyond its end and falling.
    InventroyControl* stack = actor->inventoryControl.Get();
    Wall* carried = Block();
    stack->OnTakeItem(carried->gameObject());
    Place({150, -30, 150}, {0, -40, 0});
    // An earth block from its pool, and an apple made from its template, below the world too.
    Ref<Wall> pooled(Block(0, {0, -30, 20}));
    Ref<Food> apple(Apple({300, -25, 0}));
    ASSERT_TRUE(pooled && apple);
    Loop::RunFor(1.0f);

    Vector3 at = actor->transform()->position();
    EXPECT_NEAR(at.x, actor->HomeSpot().x, 1e-3f);
    EXPECT_NEAR(at.z, actor->HomeSpot().z, 1e-3f);
    EXPECT_GT(at.y, 0.9f);
    EXPECT_GT(actor->rb->velocity.y, -10.0f);  // her fall is not kept
    EXPECT_EQ(WildTrigger::PlayerInSceneName, WildTrigger::kHomeArea);
    EXPECT_GE(Count("message 我进入了 家里区域"), 1);
    EXPECT_EQ(carried->transform()->parent(), stack->inventoryParent.Get());
    EXPECT_TRUE(carried->gameObject()->activeSelf());

    ASSERT_TRUE(pooled);
    EXPECT_FALSE(pooled->gameObject()->activeSelf());
    EXPECT_EQ(pooled->transform()->parent(), UndergroundItemPool::Instance->transform());
    EXPECT_EQ(Block(0), pooled.Get());  // taken again from its pool, it is the same block
    EXPECT_FALSE(apple);
}
