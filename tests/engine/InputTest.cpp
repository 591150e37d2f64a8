#include "EngineFixture.h"
#include "engine/input.h"

using namespace engine;

namespace {
using InputTest = EngineTest;

// The primary pointer: a press is seen for one frame after input delivery, the hold until the
// release, and the position is the last one queued.
TEST_F(InputTest, PrimaryPointerIsReportedFrameByFrame) {
    Input::PointerDown({100, 200});
    EXPECT_FALSE(Input::GetMouseButtonDown(0));
    Step();
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    EXPECT_TRUE(Input::GetMouseButton(0));
    EXPECT_FALSE(Input::GetMouseButtonDown(1));
    EXPECT_EQ(Input::mousePosition(), (Vector2{100, 200}));
    Input::PointerMove({120, 210});
    Step();
    EXPECT_FALSE(Input::GetMouseButtonDown(0));
    EXPECT_TRUE(Input::GetMouseButton(0));
    EXPECT_EQ(Input::mousePosition(), (Vector2{120, 210}));
    // A tap within one frame: down and up both reported, nothing held afterwards.
    Input::PointerUp({120, 210});
    Input::PointerDown({5, 5});
    Input::PointerUp({5, 5});
    Step();
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    EXPECT_FALSE(Input::GetMouseButton(0));
    Step();
    EXPECT_FALSE(Input::GetMouseButtonUp(0));
    EXPECT_FALSE(Input::GetMouseButtonDown(0));
}

}  // namespace
