/*
 * Tracks an egg's growth timer against its target and serializes it beside the health fields.
 * UpdateCurrentGrowthTimer bounds the timer, but the constructor and FromJson store it as given.
 */
#include "Data/SeedData.h"

#include <nlohmann/json.hpp>

#include "Data/RecordFields.h"
#include "engine/math.h"

SeedData::SeedData(bool islanted, float timer, float maxTimer, bool newCreate)
    : isPlanted(islanted), isNewCreate(newCreate), currentGrowthTimer(timer), needMaxSeedTimer(maxTimer) {}

void SeedData::UpdateCurrentGrowthTimer(float newTime) {
    currentGrowthTimer = engine::Mathf::Clamp(newTime, 0.0f, needMaxSeedTimer);
}

float SeedData::GetGrowthProgress() const {
    // A timer of 30 against 120 gives 25; a target of 0 gives 0 instead of dividing by it.
    return needMaxSeedTimer > 0 ? currentGrowthTimer / needMaxSeedTimer * 100.0f : 0.0f;
}

float SeedData::GetGrowthProgressNormalized() const {
    // The same ratio as a fraction, 0.25 for 30 of 120, held at 1 if a loaded timer exceeds its
    // target.
    return needMaxSeedTimer > 0 ? engine::Mathf::Clamp01(currentGrowthTimer / needMaxSeedTimer) : 0.0f;
}

namespace {
// Beside the health fields.
const RecordField<SeedData> kFields[] = {
    {"isPlanted", &SeedData::isPlanted},
    {"isNewCreate", &SeedData::isNewCreate},
    {"currentGrowthTimer", &SeedData::currentGrowthTimer},
    {"needMaxSeedTimer", &SeedData::needMaxSeedTimer},
    {"isMature", &SeedData::isMature},
};
}  // namespace

nlohmann::json SeedData::ToJson() const {
    return RecordFields::Write(*this, kFields, DataBase::ToJson());
}

void SeedData::FromJson(const nlohmann::json& j) {
    DataBase::FromJson(j);
    RecordFields::Read(*this, kFields, j, kRecordSource);
}
