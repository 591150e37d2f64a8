/*
 * Gives the fuzzers a scratch directory, whole-file reading and writing, and the checks that
 * stored data must pass. ReadEveryEntry runs the save facility over an input and then hands the
 * resulting file to CheckJsonObjectFile. A broken rule ends in Check, which aborts the process so
 * that the run stops at the input that caused it.
 */
#include "FuzzSupport.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/log.h"
#include "engine/save.h"

namespace fs = std::filesystem;

namespace fuzz {

namespace {
// A non-empty FUZZ_SCRATCH_ROOT wins, then /dev/shm if it is a writable directory, then the
// system's temporary directory.
fs::path ScratchRoot() {
    if (const char* root = std::getenv("FUZZ_SCRATCH_ROOT"); root && *root) return root;
    std::error_code ec;
    if (fs::is_directory("/dev/shm", ec) && ::access("/dev/shm", W_OK) == 0) return "/dev/shm";
    return fs::temp_directory_path();
}
}  // namespace

const fs::path& Scratch() {
    static const fs::path dir = [] {
        // mkdtemp replaces the six X characters in place, so the pattern has to be a modifiable
        // string, and the path is built from it only after the call.
        std::string pattern = (ScratchRoot() / "stump-fuzz-XXXXXX").string();
        if (!::mkdtemp(pattern.data())) {
            std::perror("fuzz: cannot make a scratch directory");
            std::abort();
        }
        std::atexit([] {
            std::error_code ec;
            fs::remove_all(Scratch(), ec);
        });
        return fs::path(pattern);
    }();
    return dir;
}

void Empty(const fs::path& dir) {
    std::error_code ec;
    fs::create_directories(dir, ec);
    for (auto& entry : fs::directory_iterator(dir, ec)) fs::remove_all(entry.path(), ec);
}

void WriteFile(const fs::path& file, std::string_view content) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(content.data(), static_cast<std::streamsize>(content.size()));
    // Flushing first brings out errors that buffering would hide. A file that could not be opened
    // fails here as well.
    Check(static_cast<bool>(out.flush()), "cannot write " + file.string());
}

// A file that can't be opened gives an empty string, not an error; RunScene reads save files this
// way whether or not they exist.
std::string ReadFile(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

void Check(bool condition, const std::string& what) {
    if (condition) return;
    std::fprintf(stderr, "fuzz: invariant broken: %s\n", what.c_str());
    std::abort();
}

void CheckJsonObjectFile(const fs::path& file, bool entries, std::string_view found) {
    std::error_code ec;
    if (!fs::is_regular_file(file, ec)) return;
    const std::string text = ReadFile(file);
    // With exceptions turned off, broken text gives a discarded value, which is not an object and
    // so fails the check below.
    auto j = nlohmann::json::parse(text, nullptr, false);
    Check(j.is_object(), file.filename().string() + " as written is no JSON object: " + text.substr(0, 200));
    if (!entries) return;
    auto before = nlohmann::json::parse(found, nullptr, false);
    // An entry passes if the file held the same key with an equal value before. When `found` is no
    // JSON object nothing counts as kept, and each entry must be well formed.
    auto kept = [&](const std::string& key, const nlohmann::json& entry) {
        return before.is_object() && before.contains(key) && before[key] == entry;
    };
    // Exactly two fields are allowed: {"type": "int", "value": 3} passes, while a missing value or
    // a third field does not.
    auto wellFormed = [](const nlohmann::json& entry) {
        return entry.is_object() && entry.size() == 2 && entry.contains("type") &&
               entry["type"].is_string() && entry.contains("value");
    };
    for (auto& [key, entry] : j.items())
        Check(kept(key, entry) || wellFormed(entry),
              file.filename().string() + " as written holds a malformed entry '" + key.substr(0, 100) +
                  "': " + entry.dump().substr(0, 200));
}

void ReadEveryEntry(const fs::path& dir, std::string_view file, std::string_view text) {
    using engine::SaveFiles;
    SaveFiles::SetDataDirectory(dir);
    auto parsed = nlohmann::json::parse(text, nullptr, false);
    if (parsed.is_object()) {
        for (auto& [key, entry] : parsed.items()) {
            (void)entry;
            Check(SaveFiles::KeyExists(key, file) || !fs::exists(dir / (std::string(file) + ".json")),
                  "key '" + key.substr(0, 100) + "' of a readable file is not found");
            // The results are dropped on purpose: a stored type seldom fits all of these, and the
            // point is that a mismatch is survived.
            SaveFiles::Load(key, 0, file);
            SaveFiles::Load(key, 0.0f, file);
            SaveFiles::Load(key, false, file);
            SaveFiles::Load(key, std::string(), file);
            SaveFiles::Load(key, engine::Vector3(), file);
            SaveFiles::Load(key, std::vector<std::string>(), file);
            SaveFiles::Load(key, nlohmann::json(), file);
        }
    }
    SaveFiles::Save("fuzz", 1.5f, file);
    // 1.5 is exact in binary, so comparing with == is sound.
    Check(SaveFiles::Load("fuzz", 0.0f, file) == 1.5f, "a value just saved does not read back");
    SaveFiles::DeleteKey("fuzz", file);
    // The check below reads the file from disk, so pending changes have to be written out first.
    SaveFiles::Flush();
    CheckJsonObjectFile(dir / (std::string(file) + ".json"), true, text);
    // Takes the facility off `dir`, so that later saves don't land in this input's files.
    SaveFiles::UseMemoryBackend();
}

void QuietLog() {
    // The static makes this happen once per process, so FUZZ_LOG is read at the first call and
    // later changes to it have no effect.
    static const bool quiet = [] {
        if (!std::getenv("FUZZ_LOG")) engine::Log::SetSink([](engine::LogLevel, const std::string&) {});
        return true;
    }();
    (void)quiet;
}

}  // namespace fuzz
