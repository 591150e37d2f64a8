#pragma once
// The game run by the fuzzers that feed it stored data or assets.
#include <filesystem>
#include <string_view>

namespace fuzz {

// The game's scenes and templates, registered once per process, on the shipped assets.
void RegisterGameOnce();
// The shipped asset folder (the game registered first).
std::filesystem::path ShippedAssets();

// A fresh world on stored data in `dataDir` (prefs.json, SaveFile.json, SaveFileAudo.json), the
// configuration assets read from `assetDir`, scene `scene` loaded and stepped `frames` frames of
// 1/30 s (its objects start, the calendar and the auto-save set are read); with `play`, what play
// does to what was read (blows, coins, food, a night and a morning; scene "Main"); then the
// program's quit (every save it makes) and a world reset. Afterwards every stored file must still
// be a JSON object, the save files of well-formed entries.
void RunScene(const std::filesystem::path& dataDir, const std::filesystem::path& assetDir,
              std::string_view scene, int frames = 10, bool play = false);

}  // namespace fuzz
