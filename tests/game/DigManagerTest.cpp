// The dig grid: its cells and their ring levels, the area and grid tests on its edges, strikes that
// break a cell, strikes forgotten after a pause, and broken cells coming back.
#include <cmath>

#include "Dig/DigManager.h"
#include "GameTestSupport.h"
#include "engine/time.h"

using namespace engine;

namespace {

class DigGridTest : public GameTest {
  protected:
    static constexpr float kFrame = 1.0f / 60.0f;
    DigManager* Grid(Vector3 center = {}, float width = 30.0f, float height = 30.0f) {
        auto* grid = GameObject::Create("DigManager")->AddComponent<DigManager>();
        grid->areaCenter = center;
        grid->areaWidth = width;
        grid->areaHeight = height;
        Step(1, kFrame);  // built before its first frame
        return grid;
    }
    // Strikes until the cell under the point breaks; returns the strikes it took.
    static int BreakAt(DigManager* grid, Vector3 p) {
        for (int n = 1; n <= 10; ++n)
            if (grid->TakeDamage(p, 1)) return n;
        return -1;
    }
};

TEST_F(DigGridTest, CellsColumnByColumnWithLevelsInSquareRingsRoundTheOrigin) {
    DigManager* grid = Grid();
    EXPECT_EQ(grid->gridWidth, 10);
    EXPECT_EQ(grid->gridHeight, 10);
    ASSERT_EQ(grid->GetTotalBlocks(), 100);
    EXPECT_EQ(grid->GetCurrentAvailableBlocks(), 100);
    EXPECT_EQ(grid->activeBlocks[0]->worldPosition, (Vector3{-13.5f, 0, -13.5f}));
    EXPECT_EQ(grid->activeBlocks[1]->gridPosition, (Vector2Int{0, 1}));  // rows inside a column
    EXPECT_EQ(grid->activeBlocks[10]->gridPosition, (Vector2Int{1, 0}));
    for (DigBlockData* cell : grid->activeBlocks) {
        EXPECT_EQ(cell->blockLevel, 0);  // the default area lies inside the first ring
        EXPECT_GE(cell->requiredHits, 2);
        EXPECT_LE(cell->requiredHits, 4);
    }
    struct Case {
        Vector3 at;
        int level;
    };
    for (const Case& c : {Case{{15, 0, 0}, 0}, Case{{-3, 0, 15.01f}, 1}, Case{{30, 0, -30}, 1},
                          Case{{0, 0, -30.01f}, 2}, Case{{100, 0, 2}, 2}})
        EXPECT_EQ(grid->CalculateBlockLevel(c.at), c.level) << c.at.x << "," << c.at.z;
}

TEST_F(DigGridTest, EdgesOfTheAreaAndOfTheGrid) {
    DigManager* grid = Grid();
    EXPECT_TRUE(grid->IsPointInDigArea({15, 99, -15}));  // bounds included, height ignored
    EXPECT_FALSE(grid->IsPointInDigArea({15.01f, 0, 0}));
    // The far edge passes the area test but maps to a column beyond the grid.
    EXPECT_EQ(grid->WorldToGridPosition({15, 0, 0}), (Vector2Int{10, 5}));
    EXPECT_FALSE(grid->TakeDamage({15, 0, 0}, 1));
    EXPECT_EQ(grid->GetBlockAt({10, 5}), nullptr);

    Loop::ResetWorld();
    DigManager* odd = Grid({}, 31.0f, 30.0f);  // not a whole number of cells: the last column overhangs
    EXPECT_EQ(odd->gridWidth, 11);
    EXPECT_NE(odd->GetBlockAt({10, 0}), nullptr);
    EXPECT_FALSE(odd->TakeDamage({16.0f, 0, 0}, 1));  // in the overhang, outside the area
}

TEST_F(DigGridTest, StrikesBreakACellWhichStaysBrokenUntilItComesBack) {
    DigManager* grid = Grid();
    const Vector3 p{1, 0, 1};
    DigBlockData* cell = grid->GetBlockAt(grid->WorldToGridPosition(p));
    ASSERT_NE(cell, nullptr);
    const int need = cell->requiredHits;
    EXPECT_EQ(BreakAt(grid, p), need);
    const double brokeAt = Time::time;
    EXPECT_FALSE(cell->isAvailable);
    EXPECT_EQ(grid->GetTotalDiggedBlocks(), 1);
    EXPECT_EQ(grid->GetCurrentAvailableBlocks(), 99);
    const float stamped = cell->lastHitTime;
    Step(30, kFrame);
    EXPECT_FALSE(grid->TakeDamage(p, 1));  // a broken cell: false, and not stamped
    EXPECT_EQ(cell->lastHitTime, stamped);

    // A strike larger than what is left breaks at once.
    DigBlockData* other = grid->GetBlockAt({0, 0});
    EXPECT_TRUE(grid->TakeDamage(other->worldPosition, 10));
    EXPECT_GT(other->currentHits, other->requiredHits);

    // Whole again between 50 and 50.1 s after its break, with a fresh need.
    while (!cell->isAvailable && Time::time - brokeAt < 60.0) Step(1, kFrame);
    EXPECT_GE(Time::time - brokeAt, 50.0);
    EXPECT_LE(Time::time - brokeAt, 50.1 + kFrame);
    EXPECT_EQ(cell->currentHits, 0);
    EXPECT_GE(cell->requiredHits, 2);
    EXPECT_EQ(grid->GetCurrentAvailableBlocks(), 99);  // the other one broke later
    EXPECT_EQ(grid->GetTotalDiggedBlocks(), 2);        // not lowered when cells come back
}

TEST_F(DigGridTest, AStartedCellForgetsItsStrikesAfterFiveQuietSeconds) {
    DigManager* grid = Grid();
    DigBlockData* cell = grid->GetBlockAt({3, 3});
    cell->requiredHits = 4;
    EXPECT_FALSE(grid->TakeDamage(cell->worldPosition, 1));
    EXPECT_FALSE(grid->TakeDamage(cell->worldPosition, 1));
    EXPECT_TRUE(cell->isBeingDug);
    Loop::RunFor(4.8f, kFrame);
    EXPECT_EQ(cell->currentHits, 2);
    Loop::RunFor(0.4f, kFrame);
    EXPECT_EQ(cell->currentHits, 0);
    EXPECT_FALSE(cell->isBeingDug);
    EXPECT_EQ(cell->requiredHits, 4);  // the same need counts again
    EXPECT_EQ(BreakAt(grid, cell->worldPosition), 4);
}

TEST_F(DigGridTest, WhileGameTimeStandsStillNothingIsForgottenOrComesBack) {
    DigManager* grid = Grid();
    DigBlockData* started = grid->GetBlockAt({1, 1});
    started->requiredHits = 4;
    grid->TakeDamage(started->worldPosition, 1);
    DigBlockData* broken = grid->GetBlockAt({2, 2});
    BreakAt(grid, broken->worldPosition);
    Time::timeScale = 0.0f;
    Loop::Frames(60 * 60, kFrame);
    Time::timeScale = 1.0f;
    EXPECT_EQ(started->currentHits, 1);
    EXPECT_FALSE(broken->isAvailable);
}

TEST_F(DigGridTest, APointerRayStrikesOnlyInsideACellsInnerSquare) {
    DigManager* grid = Grid();
    DigBlockData* cell = grid->GetBlockAt({5, 5});
    Vector3 c = cell->worldPosition;
    EXPECT_EQ(grid->GetBlockFromRay({{c.x, 10, c.z}, Vector3::down()}), cell);
    // 1.4 out from the centre lies in the 0.25 border of a 3-wide cell with a 0.5 gap.
    EXPECT_EQ(grid->GetBlockFromRay({{c.x + 1.4f, 10, c.z}, Vector3::down()}), nullptr);
    EXPECT_EQ(grid->GetBlockFromRay({{c.x, 10, c.z}, Vector3::up()}), nullptr);
}

}  // namespace
