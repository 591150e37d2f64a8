#pragma once
// Reading asset fields from JSON: a field the file leaves out keeps its default; a field of the wrong
// type is logged and also keeps its default, so one bad value never discards the rest of the asset.
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "engine/log.h"

namespace AssetJson {

template <class T>
bool Matches(const nlohmann::json& v) {
    if constexpr (std::is_same_v<T, bool>)
        return v.is_boolean();
    else if constexpr (std::is_integral_v<T>)
        return v.is_number_integer();
    else if constexpr (std::is_floating_point_v<T>)
        return v.is_number();
    else if constexpr (std::is_same_v<T, std::string>)
        return v.is_string();
    else if constexpr (std::is_same_v<T, std::vector<std::string>>) {
        if (!v.is_array()) return false;
        for (auto& e : v)
            if (!e.is_string()) return false;
        return true;
    } else
        return false;
}

template <class T>
void Read(const nlohmann::json& j, std::string_view key, T& out) {
    if (!j.is_object()) return;
    auto it = j.find(key);
    if (it == j.end()) return;
    if (!Matches<T>(*it)) {
        engine::Log::Warning("[Assets] 字段类型错误，使用默认值: " + std::string(key));
        return;
    }
    out = it->get<T>();
}

// Enumerations are stored as their int values.
template <class E>
void ReadEnum(const nlohmann::json& j, std::string_view key, E& out) {
    int v = static_cast<int>(out);
    Read(j, key, v);
    out = static_cast<E>(v);
}

}  // namespace AssetJson
