/*
 * Holds what SeasonTimeSystem reads for each season: the length in minutes, converted there to
 * seconds, and the sun's day and night targets.
 */
#pragma once
// One season's name, length and sun values.
#include <string>

#include "engine/math.h"

struct SeasonSettings {
    std::string seasonName;
    float durationInMinutes = 0.0f;
    engine::Color dayLightColor{1, 1, 1, 1};
    engine::Color nightLightColor{0, 0, 1, 1};
    float dayIntensity = 1.2f;
    float nightIntensity = 0.0f;

    SeasonSettings() = default;
    SeasonSettings(std::string name, float minutes)
        : seasonName(std::move(name)), durationInMinutes(minutes) {}
};
