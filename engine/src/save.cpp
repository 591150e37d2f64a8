#include "engine/save.h"

#include <cmath>
#include <limits>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <set>

#include "datafile.h"
#include "engine/log.h"
#include "engine/loop.h"

namespace engine {

bool detail::DecodeInt(const nlohmann::json& j, int& out) {
    if (j.is_number_unsigned()) {
        auto v = j.get<uint64_t>();
        if (v > static_cast<uint64_t>(std::numeric_limits<int>::max())) return false;
        out = static_cast<int>(v);
        return true;
    }
    if (!j.is_number_integer()) return false;
    auto v = j.get<int64_t>();
    if (v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max()) return false;
    out = static_cast<int>(v);
    return true;
}

bool detail::DecodeFloat(const nlohmann::json& j, float& out) {
    if (!j.is_number()) return false;
    double v = j.get<double>();
    if (!std::isfinite(v) || std::fabs(v) > std::numeric_limits<float>::max()) return false;
    out = static_cast<float>(v);
    return true;
}

namespace {
using detail::SaveKind;

// The stored type tag of each savable kind.
const char* TagOf(SaveKind kind) {
    switch (kind) {
        case SaveKind::Int:
            return "int";
        case SaveKind::Float:
            return "float";
        case SaveKind::Bool:
            return "bool";
        case SaveKind::String:
            return "string";
        case SaveKind::Vector3:
            return "Vector3";
        case SaveKind::StringList:
            return "string[]";
        case SaveKind::Json:
            return "json";
        case SaveKind::Object:
            return "object";
    }
    return "?";
}

nlohmann::json Encode(detail::SavedValue v) {
    switch (v.kind) {
        case SaveKind::Int:
            return *static_cast<const int*>(v.value);
        case SaveKind::Float:
            return *static_cast<const float*>(v.value);
        case SaveKind::Bool:
            return *static_cast<const bool*>(v.value);
        case SaveKind::String:
            return *static_cast<const std::string*>(v.value);
        case SaveKind::Vector3: {
            const Vector3& p = *static_cast<const Vector3*>(v.value);
            return nlohmann::json::array({p.x, p.y, p.z});
        }
        case SaveKind::StringList:
            return *static_cast<const std::vector<std::string>*>(v.value);
        case SaveKind::Json:
            return *static_cast<const nlohmann::json*>(v.value);
        case SaveKind::Object:
            return static_cast<const ISaveObject*>(v.value)->SaveFields();
    }
    return nullptr;
}

bool DecodeBool(const nlohmann::json& j, bool& out) {
    if (!j.is_boolean()) return false;
    out = j.get<bool>();
    return true;
}
bool DecodeString(const nlohmann::json& j, std::string& out) {
    if (!j.is_string()) return false;
    out = j.get<std::string>();
    return true;
}
bool DecodeVector3(const nlohmann::json& j, Vector3& out) {
    if (!j.is_array() || j.size() != 3) return false;
    return detail::DecodeFloat(j[0], out.x) && detail::DecodeFloat(j[1], out.y) &&
           detail::DecodeFloat(j[2], out.z);
}
bool DecodeStringList(const nlohmann::json& j, std::vector<std::string>& out) {
    if (!j.is_array()) return false;
    for (auto& e : j)
        if (!e.is_string()) return false;
    out = j.get<std::vector<std::string>>();
    return true;
}
bool DecodeJson(const nlohmann::json& j, nlohmann::json& out) {
    out = j;
    return true;
}

// Decodes into a copy and assigns it only when the whole value reads, so a bad value leaves the
// target untouched.
template <class T>
bool DecodeInto(const nlohmann::json& j, void* target, bool (*decode)(const nlohmann::json&, T&)) {
    T& out = *static_cast<T*>(target);
    T decoded = out;
    if (!decode(j, decoded)) return false;
    out = std::move(decoded);
    return true;
}

bool Decode(const nlohmann::json& j, detail::LoadedValue v) {
    switch (v.kind) {
        case SaveKind::Int:
            return DecodeInto<int>(j, v.value, &detail::DecodeInt);
        case SaveKind::Float:
            return DecodeInto<float>(j, v.value, &detail::DecodeFloat);
        case SaveKind::Bool:
            return DecodeInto<bool>(j, v.value, &DecodeBool);
        case SaveKind::String:
            return DecodeInto<std::string>(j, v.value, &DecodeString);
        case SaveKind::Vector3:
            return DecodeInto<Vector3>(j, v.value, &DecodeVector3);
        case SaveKind::StringList:
            return DecodeInto<std::vector<std::string>>(j, v.value, &DecodeStringList);
        case SaveKind::Json:
            return DecodeInto<nlohmann::json>(j, v.value, &DecodeJson);
        case SaveKind::Object:
            if (!j.is_object()) return false;
            static_cast<ISaveObject*>(v.value)->LoadFields(j);  // filled in place: assets are not copied
            return true;
    }
    return false;
}

nlohmann::json EntryOf(detail::SavedValue v) {
    return {{"type", TagOf(v.kind)}, {"value", Encode(v)}};
}
}  // namespace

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
    bool withoutSaving = false;  // a copy of a directory this process must not write, or none
};
SaveStore& S() {
    static SaveStore s;
    return s;
}

std::filesystem::path PathOf(std::string_view file) {
    return *S().dir / (std::string(file) + ".json");
}

// What a save file can hold, with room to spare: the calendar, the home, the player and a key per
// egg and NPC; the auto-save set of each scene, itself bounded by what a restore makes again.
constexpr std::size_t kMaxSaveFileBytes = 16u * 1024 * 1024;
JsonBounds Bounds() {
    JsonBounds b;
    b.maxBytes = kMaxSaveFileBytes;
    return b;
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

void Fill(Cached& c, datafile::ReadResult read) {
    c.data = std::move(read.data);
    c.text.clear();
    for (auto& [k, v] : c.data.items()) c.text[k] = EntryText(k, v);
    c.writable = read.movedAside;
    c.valid = true;
}

// The files of `dir` not yet read in full are read as they stand, without moving anything aside;
// from then on every change is kept in memory.
void ReadCopyOf(const std::filesystem::path& dir) {
    for (std::string_view file : {SaveFiles::MainFile(), SaveFiles::AutoSaveFile()}) {
        Cached& c = S().files[std::string(file)];
        if (!c.valid)
            Fill(c,
                 datafile::ReadObject(dir / (std::string(file) + ".json"), Bounds(), /*mayMoveAside=*/false));
    }
}

// Whether the files still go to the data directory. Once this process has lost the directory's lock
// another may write there: from then on what it knows of the files is kept in memory, as a copy.
bool OnDisk() {
    auto& s = S();
    if (!s.dir) return false;
    if (datafile::StillHoldsDirectory(*s.dir)) return true;
    ReadCopyOf(*s.dir);
    s.dir.reset();
    s.written.clear();
    s.withoutSaving = true;
    return false;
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
    // A read that finds an unreadable file moves it aside: only while the directory is this process's.
    if (!OnDisk()) {
        c.valid = true;
        return c;
    }
    Fill(c, datafile::ReadObject(path, Bounds()));
    c.stamp = datafile::StampOf(path);
    return c;
}

// Writes the file's cached content; on failure the cache is made to match the disk again.
bool Commit(std::string_view file, Cached& c) {
    auto& s = S();
    if (!OnDisk()) return true;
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

namespace {
struct FileNames {
    std::string mainFile = "save";
    std::string autoSaveFile = "autosave";
};
FileNames& Names() {
    static FileNames names;
    return names;
}
}  // namespace

void SaveFiles::NameFiles(std::string_view mainFile, std::string_view autoSaveFile) {
    Names() = {std::string(mainFile), std::string(autoSaveFile)};
}
std::string_view SaveFiles::MainFile() {
    return Names().mainFile;
}
std::string_view SaveFiles::AutoSaveFile() {
    return Names().autoSaveFile;
}

bool SaveFiles::IsKnownFile(std::string_view file) {
    return file == MainFile() || file == AutoSaveFile();
}

void SaveFiles::SetDataDirectory(const std::filesystem::path& dir) {
    S().dir = dir;
    S().files.clear();
    S().written.clear();
    S().withoutSaving = false;
    for (std::string_view file : {MainFile(), AutoSaveFile()})
        datafile::RemoveLeftoverTemporaries(PathOf(file));
    Listen();
}

void SaveFiles::UseMemoryBackend() {
    S().dir.reset();
    S().files.clear();
    S().written.clear();
    S().withoutSaving = false;
}

void SaveFiles::UseCopyOf(const std::filesystem::path& dir) {
    UseMemoryBackend();
    S().withoutSaving = true;
    if (!dir.empty()) ReadCopyOf(dir);
}

bool SaveFiles::PlaysWithoutSaving() {
    OnDisk();
    return S().withoutSaving;
}

SaveFiles::Claim SaveFiles::ClaimDirectory(const std::filesystem::path& dir, std::string& why,
                                           double waitSeconds) {
    switch (datafile::LockDirectory(dir, why, waitSeconds)) {
        case datafile::DirectoryLock::Held:
            return Claim::Taken;
        case datafile::DirectoryLock::InUse:
            return Claim::InUse;
        case datafile::DirectoryLock::Unusable:
            break;
    }
    return Claim::Unusable;
}

bool SaveFiles::WriteEntry(std::string_view file, std::string_view key, detail::SavedValue value) {
    S().lastFailureLogged = true;
    if (!CheckName(file)) return false;
    Cached& c = Current(file);
    Put(c, std::string(key), EntryOf(value));
    return Commit(file, c);
}

// Reads the key's entry into `target` when it holds one of the target's type. An entry of another
// type, or a value that does not read as that type (wrong shape, out of range, not finite), is logged
// and leaves the target untouched.
bool SaveFiles::ReadEntry(std::string_view file, std::string_view key, detail::LoadedValue target) {
    if (!CheckName(file)) return false;
    const char* type = TagOf(target.kind);
    Cached& c = Current(file);
    auto it = c.data.find(key);
    if (it == c.data.end() || !it->is_object()) return false;
    auto t = it->find("type");
    auto v = it->find("value");
    if (t == it->end() || v == it->end() || *t != type) {
        Log::Warning("Save file '" + std::string(file) + "': '" + std::string(key) + "' is not saved as " +
                     type + "; the default is used");
        return false;
    }
    if (Decode(*v, target)) return true;
    Log::Warning("Save file '" + std::string(file) + "': the value of '" + std::string(key) +
                 "' is not a valid " + type +
                 " (wrong shape, out of range or not finite); the default is used");
    return false;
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
    const bool onDisk = OnDisk();
    s.files.erase(std::string(file));
    s.written.erase(std::string(file));
    if (!onDisk) return true;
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
    for (auto& [k, v] : batch.entries_->items()) Put(c, k, std::move(v));
    return Commit(file, c);
}

SaveFiles::Batch::Batch() : entries_(std::make_unique<nlohmann::json>(nlohmann::json::object())) {}
SaveFiles::Batch::~Batch() = default;

void SaveFiles::Batch::Put(std::string_view key, detail::SavedValue value) {
    (*entries_)[std::string(key)] = EntryOf(value);
}

bool SaveFiles::LastFailureLogged() {
    return S().lastFailureLogged;
}

void SaveFiles::Flush() {
    auto& s = S();
    if (OnDisk())
        for (auto& f : s.written) datafile::Flush(PathOf(f));
    s.written.clear();
}

}  // namespace engine
