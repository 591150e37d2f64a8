#pragma once
// Reading asset fields from JSON: a field the file leaves out keeps its default; a field of the wrong
// type, or a number that does not fit its field, is logged and also keeps its default, so one bad
// value never discards the rest of the asset.
#include <fmt/format.h>

#include <filesystem>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/log.h"
#include "engine/save.h"

namespace AssetJson {

// An asset file's top-level object, read like every file from outside (a regular file within the
// JSON bounds of engine/file.h). None when it cannot be read (logged as "[Assets] 无法读取<what>" at
// `missingLevel`) or holds no object within the bounds (logged as an error, "[Assets] <what>格式错误"),
// each with the path and the reason.
std::optional<nlohmann::json> ReadFile(const std::filesystem::path& path, std::string_view what,
                                       engine::LogLevel missingLevel = engine::LogLevel::Error);

// Decodes `v` as T; false for another type, and for a number that is not finite or does not fit T.
template <class T>
bool Decode(const nlohmann::json& v, T& out) {
    if constexpr (std::is_same_v<T, bool>) {
        if (!v.is_boolean()) return false;
        out = v.get<bool>();
        return true;
    } else if constexpr (std::is_same_v<T, int>) {
        return engine::detail::DecodeInt(v, out);
    } else if constexpr (std::is_same_v<T, float>) {
        return engine::detail::DecodeFloat(v, out);
    } else if constexpr (std::is_same_v<T, std::string>) {
        if (!v.is_string()) return false;
        out = v.get<std::string>();
        return true;
    } else if constexpr (std::is_same_v<T, std::vector<std::string>>) {
        if (!v.is_array()) return false;
        for (auto& e : v)
            if (!e.is_string()) return false;
        out = v.get<std::vector<std::string>>();
        return true;
    } else {
        static_assert(sizeof(T) == 0, "no JSON reading for this field type");
    }
}

// `source` names what is read in the warning (assets by default, saved records).
template <class T>
void Read(const nlohmann::json& j, std::string_view key, T& out, std::string_view source = "[Assets]") {
    if (!j.is_object()) return;
    auto it = j.find(key);
    if (it == j.end()) return;
    T value = out;
    if (!Decode(*it, value)) {
        engine::Log::Warning(std::string(source) + " 字段类型错误，使用默认值: " + std::string(key));
        return;
    }
    out = std::move(value);
}

// A number read from outside that lies outside [lo, hi] is replaced by `fallback`, with a warning
// naming `source`, the key, the value and the fallback; false when it was replaced.
template <class T>
bool KeepInRange(T& value, T fallback, T lo, T hi, std::string_view source, std::string_view key) {
    if (value >= lo && value <= hi) return true;
    engine::Log::Warning(fmt::format("{} {} 超出范围 ({})，使用默认值 {}", source, key, value, fallback));
    value = fallback;
    return false;
}

// Enumerations are stored as their int values.
template <class E>
void ReadEnum(const nlohmann::json& j, std::string_view key, E& out) {
    int v = static_cast<int>(out);
    Read(j, key, v);
    out = static_cast<E>(v);
}

}  // namespace AssetJson
