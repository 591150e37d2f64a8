/*
 * Sets the asset directory and registers the game before any benchmark runs; an unrecognised
 * argument exits with 1 first.
 */
#include <benchmark/benchmark.h>

#include "Game.h"

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    game::UseAssetDirectory(STUMP_SOURCE_ASSETS_DIR);
    game::RegisterGame();
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
