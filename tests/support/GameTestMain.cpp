// The game tests' main: the game's scenes, templates and static resets are registered once, before
// any test builds a world.
#include <gtest/gtest.h>

#include "Game.h"

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    game::UseAssetDirectory(STUMP_SOURCE_ASSETS_DIR);
    game::RegisterGame();
    return RUN_ALL_TESTS();
}
