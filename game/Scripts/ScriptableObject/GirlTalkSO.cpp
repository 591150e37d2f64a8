/*
 * Turns a JSON file of lines into a shared asset and draws one line from it; a failed read still
 * yields a usable asset without lines.
 */
#include "ScriptableObject/GirlTalkSO.h"

#include <nlohmann/json.hpp>

#include "ScriptableObject/AssetJson.h"
#include "engine/log.h"
#include "engine/random.h"

std::string GirlTalkSO::GetRandomTalk() const {
    if (talk.empty()) return {};
    // The draw excludes its upper bound, so three lines give the indices 0 to 2.
    return talk[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(talk.size())))];
}

void GirlTalkSO::FromJson(const nlohmann::json& j) {
    AssetJson::Read(j, "name", name);
    AssetJson::Read(j, "talk", talk);
}

std::shared_ptr<GirlTalkSO> GirlTalkSO::LoadFile(const std::string& path) {
    auto asset = std::make_shared<GirlTalkSO>();
    auto j = AssetJson::ReadFile(path, "女孩台词");
    if (!j) return asset;
    asset->FromJson(*j);
    return asset;
}
