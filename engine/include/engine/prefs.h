#pragma once
// Stored preferences: int values by key, kept in `<data dir>/prefs.json`, or in memory for tests
// (the default until a directory is chosen). Every change replaces the file atomically; Save forces
// it to disk, as app pause and quit do.
#include <filesystem>
#include <string_view>

namespace engine {

class PlayerPrefs {
  public:
    static int GetInt(std::string_view key, int defaultValue = 0);
    static void SetInt(std::string_view key, int value);
    static bool HasKey(std::string_view key);
    static void DeleteKey(std::string_view key);
    static void Save();

    // Switches to an empty in-memory store.
    static void UseMemoryBackend();
    // Switches to `<dataDir>/prefs.json`, reading what is there. Once this process loses its claim on
    // the directory (SaveFiles::ClaimDirectory) every change is kept in memory.
    static void UseDirectory(const std::filesystem::path& dataDir);
    // Reads `<dataDir>/prefs.json` once and keeps every change in memory after (a process that must
    // not write the directory; an empty path: none to read); nothing there is written or moved aside.
    static void UseCopyOf(const std::filesystem::path& dataDir);
};

}  // namespace engine
