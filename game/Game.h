#pragma once
// The game's one entry point: names its layers and save files, registers its scenes and templates,
// and joins the reset of its process-wide state to the engine's world reset. The program calls it
// before choosing the data directory and loading the first scene; tests and benchmarks call it
// before their first world. Calling it again does no harm.
#include <filesystem>

namespace game {
void RegisterGame();
// The folder the configuration assets are read from (the program's, or the source tree's in tests).
void UseAssetDirectory(const std::filesystem::path& dir);
}  // namespace game
