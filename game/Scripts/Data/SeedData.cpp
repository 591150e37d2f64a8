#include "Data/SeedData.h"

#include "ScriptableObject/AssetJson.h"
#include "engine/math.h"

SeedData::SeedData(bool islanted, float timer, float maxTimer, bool newCreate)
    : isPlanted(islanted), isNewCreate(newCreate), currentGrowthTimer(timer), needMaxSeedTimer(maxTimer) {}

void SeedData::UpdateCurrentGrowthTimer(float newTime) {
    currentGrowthTimer = engine::Mathf::Clamp(newTime, 0.0f, needMaxSeedTimer);
}

float SeedData::GetGrowthProgress() const {
    return needMaxSeedTimer > 0 ? currentGrowthTimer / needMaxSeedTimer * 100.0f : 0.0f;
}

float SeedData::GetGrowthProgressNormalized() const {
    return needMaxSeedTimer > 0 ? engine::Mathf::Clamp01(currentGrowthTimer / needMaxSeedTimer) : 0.0f;
}

nlohmann::json SeedData::ToJson() const {
    nlohmann::json j = DataBase::ToJson();
    j["isPlanted"] = isPlanted;
    j["isNewCreate"] = isNewCreate;
    j["currentGrowthTimer"] = currentGrowthTimer;
    j["needMaxSeedTimer"] = needMaxSeedTimer;
    j["isMature"] = isMature;
    return j;
}

void SeedData::FromJson(const nlohmann::json& j) {
    DataBase::FromJson(j);
    AssetJson::Read(j, "isPlanted", isPlanted, kRecordSource);
    AssetJson::Read(j, "isNewCreate", isNewCreate, kRecordSource);
    AssetJson::Read(j, "currentGrowthTimer", currentGrowthTimer, kRecordSource);
    AssetJson::Read(j, "needMaxSeedTimer", needMaxSeedTimer, kRecordSource);
    AssetJson::Read(j, "isMature", isMature, kRecordSource);
}
