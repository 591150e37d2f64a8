#include "engine/prefs.h"

#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "datafile.h"
#include "engine/log.h"
#include "engine/loop.h"
#include "engine/save.h"

namespace engine {

namespace {
struct PrefsStore {
    std::map<std::string, int, std::less<>> values;
    std::optional<std::filesystem::path> file;  // none: memory only
    bool writable = true;                       // false when an unreadable file could not be moved aside
    bool listening = false;
    datafile::FailureLog failures;
};
PrefsStore& S() {
    static PrefsStore s;
    return s;
}

// Whether the file still goes to the data directory; once this process has lost the directory's
// lock the values are kept in memory only.
bool OnDisk() {
    auto& s = S();
    if (s.file && !datafile::StillHoldsDirectory(s.file->parent_path())) s.file.reset();
    return s.file.has_value();
}

void Persist() {
    auto& s = S();
    if (!OnDisk() || !s.writable) return;
    nlohmann::json j = nlohmann::json::object();
    for (auto& [k, v] : s.values) j[k] = v;
    std::string why;
    if (datafile::WriteAtomic(*s.file, j.dump(), why))
        s.failures.Succeeded("Preferences file '" + s.file->string() + "'");
    else
        s.failures.Failed(why);
}
}  // namespace

int PlayerPrefs::GetInt(std::string_view key, int defaultValue) {
    auto it = S().values.find(key);
    return it == S().values.end() ? defaultValue : it->second;
}

void PlayerPrefs::SetInt(std::string_view key, int value) {
    auto it = S().values.find(key);
    if (it != S().values.end() && it->second == value) return;
    S().values[std::string(key)] = value;
    Persist();
}

bool PlayerPrefs::HasKey(std::string_view key) {
    return S().values.find(key) != S().values.end();
}

void PlayerPrefs::DeleteKey(std::string_view key) {
    auto it = S().values.find(key);
    if (it == S().values.end()) return;
    S().values.erase(it);
    Persist();
}

void PlayerPrefs::Save() {
    // A file left alone (not a regular file, or one that could not be moved aside) is never opened
    // again, not even to force it to disk.
    if (OnDisk() && S().writable) datafile::Flush(*S().file);
}

void PlayerPrefs::UseMemoryBackend() {
    S().values.clear();
    S().file.reset();
    S().writable = true;
}

namespace {
// Preferences are a few dozen whole numbers by key.
JsonBounds Bounds() {
    JsonBounds b;
    b.maxBytes = 1024 * 1024;
    return b;
}

void Fill(const std::filesystem::path& file, datafile::ReadResult read) {
    auto& s = S();
    s.values.clear();
    s.writable = read.movedAside;
    int ignored = 0;  // the first is named, the rest counted: a file of many says so in two lines
    for (auto& [k, v] : read.data.items()) {
        int value = 0;
        if (detail::DecodeInt(v, value))
            s.values[k] = value;
        else if (ignored++ == 0)
            Log::Warning("Preference '" + k + "' in '" + file.string() +
                         "' is not a whole number that fits an int; it is ignored");
    }
    if (ignored > 1)
        Log::Warning(std::to_string(ignored - 1) + " more preferences in '" + file.string() +
                     "' are not whole numbers that fit an int; they are ignored");
}
}  // namespace

void PlayerPrefs::UseCopyOf(const std::filesystem::path& dataDir) {
    S().file.reset();
    S().values.clear();
    const auto file = dataDir / "prefs.json";
    if (!dataDir.empty()) Fill(file, datafile::ReadObject(file, Bounds(), /*mayMoveAside=*/false));
    S().writable = true;  // memory only: nothing is written
}

void PlayerPrefs::UseDirectory(const std::filesystem::path& dataDir) {
    auto& s = S();
    s.failures = {};
    s.file = dataDir / "prefs.json";
    datafile::RemoveLeftoverTemporaries(*s.file);
    Fill(*s.file, datafile::ReadObject(*s.file, Bounds()));
    if (!s.listening) {
        s.listening = true;
        Application::AddPauseListener([](bool paused) {
            if (paused) Save();
        });
        Application::AddQuitListener([] { Save(); });
    }
}

}  // namespace engine
