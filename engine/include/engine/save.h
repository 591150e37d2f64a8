#pragma once
// The save-file facility: named files of typed entries, `<data dir>/<name>.json`, each a JSON object
// {"key": {"type": "...", "value": ...}}. Only the game's own file names are accepted; keys are
// opaque and never take part in a path. Every write replaces the file atomically and durably (synced
// before the call returns); app pause and quit force the files to disk once more. A corrupt file is
// moved aside and read as empty. Until a directory is chosen the files live in memory (tests).
#include <cmath>
#include <filesystem>
#include <functional>
#include <limits>
#include <nlohmann/json.hpp>
#include <optional>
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
inline bool DecodeInt(const nlohmann::json& j, int& out) {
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
inline bool DecodeFloat(const nlohmann::json& j, float& out) {
    if (!j.is_number()) return false;
    double v = j.get<double>();
    if (!std::isfinite(v) || std::fabs(v) > std::numeric_limits<float>::max()) return false;
    out = static_cast<float>(v);
    return true;
}

// The stored type tag and JSON form of each savable type; decoding fails on any other shape.
template <class T, class = void>
struct SaveCodec {
    static_assert(sizeof(T) == 0, "this type cannot be saved");
};
template <>
struct SaveCodec<int> {
    static constexpr const char* tag = "int";
    static nlohmann::json Encode(int v) { return v; }
    static bool Decode(const nlohmann::json& j, int& out) { return DecodeInt(j, out); }
};
template <>
struct SaveCodec<float> {
    static constexpr const char* tag = "float";
    static nlohmann::json Encode(float v) { return v; }
    static bool Decode(const nlohmann::json& j, float& out) { return DecodeFloat(j, out); }
};
template <>
struct SaveCodec<bool> {
    static constexpr const char* tag = "bool";
    static nlohmann::json Encode(bool v) { return v; }
    static bool Decode(const nlohmann::json& j, bool& out) {
        if (!j.is_boolean()) return false;
        out = j.get<bool>();
        return true;
    }
};
template <>
struct SaveCodec<std::string> {
    static constexpr const char* tag = "string";
    static nlohmann::json Encode(const std::string& v) { return v; }
    static bool Decode(const nlohmann::json& j, std::string& out) {
        if (!j.is_string()) return false;
        out = j.get<std::string>();
        return true;
    }
};
template <>
struct SaveCodec<Vector3> {
    static constexpr const char* tag = "Vector3";
    static nlohmann::json Encode(Vector3 v) { return nlohmann::json::array({v.x, v.y, v.z}); }
    static bool Decode(const nlohmann::json& j, Vector3& out) {
        if (!j.is_array() || j.size() != 3) return false;
        Vector3 v;
        if (!DecodeFloat(j[0], v.x) || !DecodeFloat(j[1], v.y) || !DecodeFloat(j[2], v.z)) return false;
        out = v;
        return true;
    }
};
template <>
struct SaveCodec<std::vector<std::string>> {
    static constexpr const char* tag = "string[]";
    static nlohmann::json Encode(const std::vector<std::string>& v) { return v; }
    static bool Decode(const nlohmann::json& j, std::vector<std::string>& out) {
        if (!j.is_array()) return false;
        for (auto& e : j)
            if (!e.is_string()) return false;
        out = j.get<std::vector<std::string>>();
        return true;
    }
};
// Raw JSON, for facilities that store structured state of their own (the auto-save set).
template <>
struct SaveCodec<nlohmann::json> {
    static constexpr const char* tag = "json";
    static nlohmann::json Encode(const nlohmann::json& v) { return v; }
    static bool Decode(const nlohmann::json& j, nlohmann::json& out) {
        out = j;
        return true;
    }
};
template <class T>
struct SaveCodec<T, std::enable_if_t<std::is_base_of_v<ISaveObject, T>>> {
    static constexpr const char* tag = "object";
    static nlohmann::json Encode(const T& v) { return v.SaveFields(); }
    static bool Decode(const nlohmann::json& j, T& out) {
        if (!j.is_object()) return false;
        out.LoadFields(j);
        return true;
    }
};
}  // namespace detail

class SaveFiles {
  public:
    static constexpr std::string_view kDefaultFile = "SaveFile";
    static constexpr std::string_view kAutoSaveFile = "SaveFileAudo";

    // Files go to `<dir>/<name>.json` from now on; pause and quit force them to disk.
    static void SetDataDirectory(const std::filesystem::path& dir);
    // Switches to empty in-memory files.
    static void UseMemoryBackend();
    static bool IsKnownFile(std::string_view file);

    template <class T>
    static bool Save(std::string_view key, const T& value, std::string_view file = kDefaultFile) {
        using Codec = detail::SaveCodec<T>;
        return WriteEntry(file, key, Codec::tag, Codec::Encode(value));
    }
    static bool Save(std::string_view key, const char* value, std::string_view file = kDefaultFile) {
        return Save(key, std::string(value), file);
    }

    // A missing key, an unknown file, a value saved as another type or a number that does not fit the
    // type (out of range, not finite) gives the default; the last two are logged with file and key.
    template <class T>
    static T Load(std::string_view key, const T& defaultValue, std::string_view file = kDefaultFile) {
        T out = defaultValue;
        LoadInto(key, out, file);
        return out;
    }
    static std::string Load(std::string_view key, const char* defaultValue,
                            std::string_view file = kDefaultFile) {
        return Load(key, std::string(defaultValue), file);
    }
    // Fills `target` in place; false (target untouched) when the key is missing or unreadable as T.
    template <class T>
    static bool LoadInto(std::string_view key, T& target, std::string_view file = kDefaultFile) {
        using Codec = detail::SaveCodec<T>;
        auto value = ReadEntry(file, key, Codec::tag);
        if (!value) return false;
        bool ok = false;
        if constexpr (std::is_base_of_v<ISaveObject, T>) {
            ok = Codec::Decode(*value, target);  // filled in place: assets are not copied
        } else {
            T decoded = target;
            ok = Codec::Decode(*value, decoded);
            if (ok) target = std::move(decoded);
        }
        if (!ok) WarnUnreadable(file, key, Codec::tag);
        return ok;
    }

    static bool KeyExists(std::string_view key, std::string_view file = kDefaultFile);
    // True when the file no longer holds the key; false when the change could not be written.
    static bool DeleteKey(std::string_view key, std::string_view file = kDefaultFile);
    static bool DeleteFile(std::string_view file);

    // Entries gathered for one write.
    class Batch {
      public:
        template <class T>
        void Save(std::string_view key, const T& value) {
            using Codec = detail::SaveCodec<T>;
            entries_[std::string(key)] = {{"type", Codec::tag}, {"value", Codec::Encode(value)}};
        }
        void Save(std::string_view key, const char* value) { Save(key, std::string(value)); }

      private:
        friend class SaveFiles;
        nlohmann::json entries_ = nlohmann::json::object();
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
    static bool WriteEntry(std::string_view file, std::string_view key, const char* type,
                           nlohmann::json value);
    // The stored value when the key holds an entry of `type`; an entry of another type is logged.
    static std::optional<nlohmann::json> ReadEntry(std::string_view file, std::string_view key,
                                                   const char* type);
    static void WarnUnreadable(std::string_view file, std::string_view key, const char* type);
};

}  // namespace engine
