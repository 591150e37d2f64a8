#include "ScriptableObject/GirlTalkSO.h"

#include <fstream>
#include <nlohmann/json.hpp>

#include "ScriptableObject/AssetJson.h"
#include "engine/log.h"
#include "engine/random.h"

std::string GirlTalkSO::GetRandomTalk() const {
    if (talk.empty()) return {};
    return talk[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(talk.size())))];
}

void GirlTalkSO::FromJson(const nlohmann::json& j) {
    AssetJson::Read(j, "name", name);
    AssetJson::Read(j, "talk", talk);
}

std::shared_ptr<GirlTalkSO> GirlTalkSO::LoadFile(const std::string& path) {
    auto asset = std::make_shared<GirlTalkSO>();
    std::ifstream in(path);
    if (!in) {
        engine::Log::Error("[Assets] 无法读取女孩台词: " + path);
        return asset;
    }
    nlohmann::json j = nlohmann::json::parse(in, nullptr, false);
    if (j.is_discarded() || !j.is_object()) {
        engine::Log::Error("[Assets] 女孩台词格式错误: " + path);
        return asset;
    }
    asset->FromJson(j);
    return asset;
}
