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

void Persist() {
    auto& s = S();
    if (!s.file || !s.writable) return;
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

void PlayerPrefs::DeleteAll() {
    S().values.clear();
    Persist();
}

void PlayerPrefs::Save() {
    if (S().file) datafile::Flush(*S().file);
}

void PlayerPrefs::UseMemoryBackend() {
    S().values.clear();
    S().file.reset();
    S().writable = true;
}

void PlayerPrefs::UseDirectory(const std::filesystem::path& dataDir) {
    auto& s = S();
    s.values.clear();
    s.failures = {};
    s.file = dataDir / "prefs.json";
    datafile::RemoveLeftoverTemporary(*s.file);
    auto read = datafile::ReadObject(*s.file);
    s.writable = read.movedAside;
    for (auto& [k, v] : read.data.items()) {
        int value = 0;
        if (detail::DecodeInt(v, value))
            s.values[k] = value;
        else
            Log::Warning("Preference '" + k + "' in '" + s.file->string() +
                         "' is not a whole number that fits an int; it is ignored");
    }
    if (!s.listening) {
        s.listening = true;
        Application::AddPauseListener([](bool paused) {
            if (paused) Save();
        });
        Application::AddQuitListener([] { Save(); });
    }
}

}  // namespace engine
