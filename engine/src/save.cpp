#include "engine/save.h"

#include <map>
#include <set>

#include "datafile.h"
#include "engine/log.h"
#include "engine/loop.h"

namespace engine {

namespace {
// What is known of one file: its content as last read or written, and the disk state it matches.
struct Cached {
    nlohmann::json data = nlohmann::json::object();
    // Each entry's text ("key":{...}), so that a write re-serialises only what changed.
    std::map<std::string, std::string, std::less<>> text;
    datafile::Stamp stamp;
    bool valid = false;
    bool writable = true;  // false when an unreadable file could not be moved aside
    datafile::FailureLog failures;
};

struct SaveStore {
    std::optional<std::filesystem::path> dir;  // none: memory only
    std::map<std::string, Cached, std::less<>> files;
    std::set<std::string, std::less<>> written;  // since the last flush
    bool listening = false;
    bool lastFailureLogged = true;
};
SaveStore& S() {
    static SaveStore s;
    return s;
}

std::filesystem::path PathOf(std::string_view file) {
    return *S().dir / (std::string(file) + ".json");
}

bool CheckName(std::string_view file) {
    if (SaveFiles::IsKnownFile(file)) return true;
    Log::Error("Save file '" + std::string(file) + "' is not one of the game's save files");
    return false;
}

std::string EntryText(const std::string& key, const nlohmann::json& entry) {
    return nlohmann::json(key).dump() + ":" + entry.dump();
}

void Put(Cached& c, const std::string& key, nlohmann::json entry) {
    c.text[key] = EntryText(key, entry);
    c.data[key] = std::move(entry);
}

// The file's content, re-read when the file on disk changed since we last saw it.
Cached& Current(std::string_view file) {
    auto& s = S();
    auto it = s.files.find(file);
    if (it == s.files.end()) it = s.files.emplace(std::string(file), Cached{}).first;
    Cached& c = it->second;
    if (!s.dir) {
        c.valid = true;
        return c;
    }
    auto path = PathOf(file);
    auto stamp = datafile::StampOf(path);
    if (c.valid && stamp == c.stamp) return c;
    auto read = datafile::ReadObject(path);
    c.data = std::move(read.data);
    c.text.clear();
    for (auto& [k, v] : c.data.items()) c.text[k] = EntryText(k, v);
    c.writable = read.movedAside;
    c.stamp = datafile::StampOf(path);
    c.valid = true;
    return c;
}

// Writes the file's cached content; on failure the cache is made to match the disk again.
bool Commit(std::string_view file, Cached& c) {
    auto& s = S();
    if (!s.dir) return true;
    auto path = PathOf(file);
    if (!c.writable) {
        // Remembered: the unreadable copy is not read (and logged) again until it changes on disk.
        s.lastFailureLogged = c.failures.Failed("Save file '" + path.string() +
                                                "' is not written: an unreadable copy is in its place");
        c.data = nlohmann::json::object();
        c.text.clear();
        return false;
    }
    std::string content = "{";
    for (auto& [k, t] : c.text) {
        if (content.size() > 1) content += ',';
        content += t;
    }
    content += '}';
    std::string why;
    if (!datafile::WriteAtomic(path, content, why)) {
        s.lastFailureLogged = c.failures.Failed(why);
        c.valid = false;
        return false;
    }
    c.failures.Succeeded("Save file '" + path.string() + "'");
    c.stamp = datafile::StampOf(path);
    s.written.insert(std::string(file));
    return true;
}

void Listen() {
    if (S().listening) return;
    S().listening = true;
    Application::AddPauseListener([](bool paused) {
        if (paused) SaveFiles::Flush();
    });
    Application::AddQuitListener([] { SaveFiles::Flush(); });
}
}  // namespace

bool SaveFiles::IsKnownFile(std::string_view file) {
    return file == kDefaultFile || file == kAutoSaveFile;
}

void SaveFiles::SetDataDirectory(const std::filesystem::path& dir) {
    S().dir = dir;
    S().files.clear();
    S().written.clear();
    Listen();
}

void SaveFiles::UseMemoryBackend() {
    S().dir.reset();
    S().files.clear();
    S().written.clear();
}

bool SaveFiles::WriteEntry(std::string_view file, std::string_view key, const char* type,
                           nlohmann::json value) {
    S().lastFailureLogged = true;
    if (!CheckName(file)) return false;
    Cached& c = Current(file);
    Put(c, std::string(key), {{"type", type}, {"value", std::move(value)}});
    return Commit(file, c);
}

std::optional<nlohmann::json> SaveFiles::ReadEntry(std::string_view file, std::string_view key,
                                                   const char* type) {
    if (!CheckName(file)) return std::nullopt;
    Cached& c = Current(file);
    auto it = c.data.find(key);
    if (it == c.data.end() || !it->is_object()) return std::nullopt;
    auto t = it->find("type");
    auto v = it->find("value");
    if (t == it->end() || v == it->end() || *t != type) {
        Log::Warning("Save file '" + std::string(file) + "': '" + std::string(key) + "' is not saved as " +
                     type + "; the default is used");
        return std::nullopt;
    }
    return *v;
}

void SaveFiles::WarnUnreadable(std::string_view file, std::string_view key, const char* type) {
    Log::Warning("Save file '" + std::string(file) + "': the value of '" + std::string(key) +
                 "' is not a valid " + type +
                 " (wrong shape, out of range or not finite); the default is used");
}

bool SaveFiles::KeyExists(std::string_view key, std::string_view file) {
    if (!CheckName(file)) return false;
    return Current(file).data.contains(key);
}

bool SaveFiles::DeleteKey(std::string_view key, std::string_view file) {
    S().lastFailureLogged = true;
    if (!CheckName(file)) return false;
    Cached& c = Current(file);
    auto it = c.data.find(key);
    if (it == c.data.end()) return true;
    c.data.erase(it);
    c.text.erase(std::string(key));
    return Commit(file, c);
}

bool SaveFiles::DeleteFile(std::string_view file) {
    if (!CheckName(file)) return false;
    auto& s = S();
    s.files.erase(std::string(file));
    s.written.erase(std::string(file));
    if (!s.dir) return true;
    std::error_code ec;
    std::filesystem::remove(PathOf(file), ec);
    if (ec) {
        Log::Error("Cannot delete save file '" + PathOf(file).string() + "': " + ec.message());
        return false;
    }
    return true;
}

bool SaveFiles::SaveMany(std::string_view file, const std::function<void(Batch&)>& fill) {
    S().lastFailureLogged = true;
    if (!CheckName(file)) return false;
    Batch batch;
    if (fill) fill(batch);
    Cached& c = Current(file);
    for (auto& [k, v] : batch.entries_.items()) Put(c, k, std::move(v));
    return Commit(file, c);
}

bool SaveFiles::LastFailureLogged() {
    return S().lastFailureLogged;
}

void SaveFiles::Flush() {
    auto& s = S();
    if (s.dir)
        for (auto& f : s.written) datafile::Flush(PathOf(f));
    s.written.clear();
}

}  // namespace engine
