#pragma once
// The save-file facility: named files of typed entries, `<data dir>/<name>.json`, each a JSON object
// {"key": {"type": "...", "value": ...}}. Only the two names of the data directory's files are
// accepted (the main file and the auto-save set's, which the game names); keys are
// opaque and never take part in a path. Every write replaces the file atomically and durably (synced
// before the call returns); app pause and quit force the files to disk once more. A corrupt file is
// moved aside and read as empty. Until a directory is chosen the files live in memory (tests).
#include <filesystem>
#include <functional>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/math.h"

namespace engine {

// An object that writes and reads its own fields (filled in place on load).
struct ISaveObject {
    virtual ~ISaveObject() = default;
    virtual nlohmann::json SaveFields() const = 0;
    virtual void LoadFields(const nlohmann::json& fields) = 0;
};

namespace detail {
// A stored number reads only when it is finite and fits the type it is read as.
bool DecodeInt(const nlohmann::json& j, int& out);
bool DecodeFloat(const nlohmann::json& j, float& out);

// The savable types. Each has a stored type tag and a JSON form (the codecs live in the save
// facility's source); decoding fails on any other shape. Raw JSON is for facilities that store
// structured state of their own (the auto-save set).
enum class SaveKind { Int, Float, Bool, String, Vector3, StringList, Json, Object };
template <class T>
constexpr SaveKind SaveKindOf() {
    if constexpr (std::is_base_of_v<ISaveObject, T>)
        return SaveKind::Object;
    else if constexpr (std::is_same_v<T, int>)
        return SaveKind::Int;
    else if constexpr (std::is_same_v<T, float>)
        return SaveKind::Float;
    else if constexpr (std::is_same_v<T, bool>)
        return SaveKind::Bool;
    else if constexpr (std::is_same_v<T, std::string>)
        return SaveKind::String;
    else if constexpr (std::is_same_v<T, Vector3>)
        return SaveKind::Vector3;
    else if constexpr (std::is_same_v<T, std::vector<std::string>>)
        return SaveKind::StringList;
    else if constexpr (std::is_same_v<T, nlohmann::json>)
        return SaveKind::Json;
    else
        static_assert(sizeof(T) == 0, "this type cannot be saved");
}
// A value of a savable type seen through its kind (an object through its ISaveObject part).
struct SavedValue {
    SaveKind kind;
    const void* value;
};
struct LoadedValue {
    SaveKind kind;
    void* value;
};
template <class T>
SavedValue SavedValueOf(const T& v) {
    constexpr SaveKind kind = SaveKindOf<T>();
    if constexpr (kind == SaveKind::Object)
        return {kind, static_cast<const ISaveObject*>(&v)};
    else
        return {kind, &v};
}
template <class T>
LoadedValue LoadedValueOf(T& v) {
    constexpr SaveKind kind = SaveKindOf<T>();
    if constexpr (kind == SaveKind::Object)
        return {kind, static_cast<ISaveObject*>(&v)};
    else
        return {kind, &v};
}
}  // namespace detail

class SaveFiles {
  public:
    // The names of the two files: the main file (every call's default) and the auto-save set's. They
    // are "save" and "autosave" until the game names its own, which it does before it chooses a data
    // directory (that step removes the temporary files left beside the files of the names then set).
    static void NameFiles(std::string_view mainFile, std::string_view autoSaveFile);
    static std::string_view MainFile();
    static std::string_view AutoSaveFile();

    // Files go to `<dir>/<name>.json` from now on; pause and quit force them to disk. Temporary files
    // that killed writes left there are removed, so the directory must be this process's (Claim).
    // Before each write the claim is checked: once its lock file is removed or replaced the files are
    // kept in memory from then on, as with UseCopyOf, said once.
    static void SetDataDirectory(const std::filesystem::path& dir);
    // Switches to empty in-memory files.
    static void UseMemoryBackend();
    // The files of `dir` read once, every change kept in memory after: for a process that plays on a
    // directory it must not write (an empty path: none to read). Nothing there is written, moved
    // aside or removed.
    static void UseCopyOf(const std::filesystem::path& dir);
    // True when this process plays without saving: on a copy (UseCopyOf), or since it lost the claim
    // on its data directory. Saves and deletions then change only what is in memory.
    static bool PlaysWithoutSaving();

    // One process at a time writes a data directory (its saves and stored preferences): the first to
    // claim it locks `<dir>/game.lock` until it ends. InUse: another game process holds it, still
    // after `waitSeconds` of waiting for it to let go. Unusable: the lock file is not a regular file
    // (a link, a FIFO, a directory) or cannot be opened. `why` says which.
    enum class Claim { Taken, InUse, Unusable };
    static Claim ClaimDirectory(const std::filesystem::path& dir, std::string& why, double waitSeconds = 0);
    static bool IsKnownFile(std::string_view file);

    template <class T>
    static bool Save(std::string_view key, const T& value, std::string_view file = MainFile()) {
        return WriteEntry(file, key, detail::SavedValueOf(value));
    }
    static bool Save(std::string_view key, const char* value, std::string_view file = MainFile()) {
        return Save(key, std::string(value), file);
    }

    // A missing key, an unknown file, a value saved as another type or a number that does not fit the
    // type (out of range, not finite) gives the default; the last two are logged with file and key.
    template <class T>
    static T Load(std::string_view key, const T& defaultValue, std::string_view file = MainFile()) {
        T out = defaultValue;
        LoadInto(key, out, file);
        return out;
    }
    static std::string Load(std::string_view key, const char* defaultValue,
                            std::string_view file = MainFile()) {
        return Load(key, std::string(defaultValue), file);
    }
    // Fills `target` in place; false (target untouched) when the key is missing or unreadable as T.
    // An object is filled in place (assets are not copied); other values only when they read whole.
    template <class T>
    static bool LoadInto(std::string_view key, T& target, std::string_view file = MainFile()) {
        return ReadEntry(file, key, detail::LoadedValueOf(target));
    }

    static bool KeyExists(std::string_view key, std::string_view file = MainFile());
    // True when the file no longer holds the key; false when the change could not be written.
    static bool DeleteKey(std::string_view key, std::string_view file = MainFile());
    static bool DeleteFile(std::string_view file);

    // Entries gathered for one write.
    class Batch {
      public:
        ~Batch();
        template <class T>
        void Save(std::string_view key, const T& value) {
            Put(key, detail::SavedValueOf(value));
        }
        void Save(std::string_view key, const char* value) { Save(key, std::string(value)); }

      private:
        friend class SaveFiles;
        Batch();
        void Put(std::string_view key, detail::SavedValue value);
        std::unique_ptr<nlohmann::json> entries_;
    };
    // Writes every entry `fill` adds in one atomic replacement of the file.
    static bool SaveMany(std::string_view file, const std::function<void(Batch&)>& fill);

    // Forces every file written so far to disk (app pause and quit do this).
    static void Flush();

    // A write that keeps failing is logged at its first failure, then once a minute (real time), and
    // its first success after is logged too. True when the last failed save, key deletion or batch
    // was logged: callers log their own failure text only then, so a failure never floods the log.
    static bool LastFailureLogged();

  private:
    static bool WriteEntry(std::string_view file, std::string_view key, detail::SavedValue value);
    static bool ReadEntry(std::string_view file, std::string_view key, detail::LoadedValue target);
};

}  // namespace engine
