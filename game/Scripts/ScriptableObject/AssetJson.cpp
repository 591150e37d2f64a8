/*
 * Loads an asset file's JSON object and turns a failed read into one log line and an empty result.
 */
#include "ScriptableObject/AssetJson.h"

#include "engine/file.h"

namespace AssetJson {

std::optional<nlohmann::json> ReadFile(const std::filesystem::path& path, std::string_view what,
                                       engine::LogLevel missingLevel) {
    nlohmann::json j;
    engine::FileText read = engine::ReadJsonObject(path, j);
    if (read.ok()) return j;
    const std::string where = ": " + path.string() + " (" + read.reason + ")";
    // Malformed content is logged as an error whatever missingLevel says; that level covers the
    // other failures.
    if (read.status == engine::FileReadStatus::Invalid)
        engine::Log::Error("[Assets] " + std::string(what) + "格式错误" + where);
    else
        engine::Log::Write(missingLevel, "[Assets] 无法读取" + std::string(what) + where);
    return std::nullopt;
}

}  // namespace AssetJson
