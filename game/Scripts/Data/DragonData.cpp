/*
 * Raises a dragon's level from fed coins or directly, and keeps the result within the level
 * tables. AddExp banks coins and lets CheckLevelUp spend them through DoUpgrade, while
 * UpgradeLevel calls DoUpgrade without touching currentExp. InitData, AddExp and UpgradeLevel end
 * with the auto-save call, so it runs after the fields have settled.
 */
#include "Data/DragonData.h"

#include <fmt/format.h>

#include <algorithm>
#include <nlohmann/json.hpp>

#include "Data/RecordFields.h"
#include "Tools/AutoSaveUtils.h"
#include "engine/log.h"

void DragonData::InitData(int minHealth, int maxHealthValue, InScene /*scene*/) {
    // The caller's scene is ignored: a new dragon counts as lying at home.
    DrawHealth(minHealth, maxHealthValue, InScene::家园);
    currentExp = 0;
    attackInterval = 3.0f;
    attackDamage = 1;
    currentLevel = 1;
    isPlaced = true;
    AutoSaveUtils::SaveIfPresent();
}

void DragonData::DoUpgrade() {
    int level = currentLevel;
    if (level >= 1) {
        // Entry level - 1 holds the gain for leaving that level: from level 1, maxHealth rises by
        // 20 and attack by 2. Beyond the table the gains are 0.
        bool inTable = level <= static_cast<int>(healthIncreasePerLevel.size());
        int h = inTable ? healthIncreasePerLevel[level - 1] : 0;
        int d = inTable ? attackDamageIncreasePerLevel[level - 1] : 0;
        currentLevel = level + 1;
        if (h > 0) IncreaseMaxHealth(h);
        if (d > 0) AddAttackDamage(d);
    } else {
        currentLevel = level + 1;
    }
    // Comes after the maximum is raised, so the dragon is filled to the new value and revived if
    // it was dead.
    FullHeal();
}

void DragonData::CheckLevelUp() {
    // One feeding can buy several levels. At level 1 with 140 coins, 50 are spent, then 80,
    // leaving level 3 with 10, short of the 100 needed next.
    while (currentLevel < maxLevel && currentLevel >= 1 &&
           currentExp >= expRequirements[static_cast<size_t>(currentLevel - 1)]) {
        currentExp -= expRequirements[static_cast<size_t>(currentLevel - 1)];
        DoUpgrade();
        if (currentExp <= 0) return;
    }
    if (currentLevel >= maxLevel && currentLevel >= 1 &&
        currentLevel <= static_cast<int>(expRequirements.size())) {
        // Trims what is left over on reaching the top: 800 coins at level 4 leave 600, cut to 500.
        int cap = expRequirements[static_cast<size_t>(currentLevel - 1)];
        if (currentExp > cap) currentExp = cap;
    }
}

void DragonData::AddExp(int coin) {
    if (currentLevel >= maxLevel) return;
    currentExp = engine::Mathf::AddClamped(currentExp, coin);  // a restored count may sit at the limit
    CheckLevelUp();
    AutoSaveUtils::SaveIfPresent();
}

void DragonData::UpgradeLevel(const std::function<void()>& action) {
    if (currentLevel >= maxLevel) {
        engine::Log::Warning("已达到最大等级，无法继续升级！");
        return;
    }
    DoUpgrade();
    // Runs after the upgrade and before the save, so changes the callback makes to the record come
    // before it too.
    if (action) action();
    AutoSaveUtils::SaveIfPresent();
}

float DragonData::GetLevelProgress() const {
    if (currentLevel >= maxLevel) return 1.0f;
    if (currentLevel < 1) return 0.0f;  // a level below the table has no requirement to measure against
    // At level 2 with 20 coins this is 20 / 80 = 0.25.
    return static_cast<float>(currentExp) /
           static_cast<float>(expRequirements[static_cast<size_t>(currentLevel - 1)]);
}

int DragonData::GetRequiredExpForLevel(int level) {
    // Answers for levels 1 to 4; the top level 5 gives -1, like any level outside the table.
    if (level >= 1 && level < static_cast<int>(expRequirements.size()))
        return expRequirements[static_cast<size_t>(level - 1)];
    return -1;
}

namespace {
// Beside the health fields; the maximum level is not saved.
const RecordField<DragonData> kFields[] = {
    {"currentExp", &DragonData::currentExp},     {"attackInterval", &DragonData::attackInterval},
    {"attackDamage", &DragonData::attackDamage}, {"currentLevel", &DragonData::currentLevel},
    {"isPlaced", &DragonData::isPlaced},
};
}  // namespace

nlohmann::json DragonData::ToJson() const {
    return RecordFields::Write(*this, kFields, DataBase::ToJson());
}

void DragonData::FromJson(const nlohmann::json& j) {
    // The base reads its fields first; the level check below needs currentLevel already loaded.
    DataBase::FromJson(j);
    RecordFields::Read(*this, kFields, j, kRecordSource);
    // Every level look-up (shots, experience, health raises) is by the level tables: a level read
    // from outside is held within them.
    const int level = std::clamp(currentLevel, 1, maxLevel);
    if (level != currentLevel) {
        engine::Log::Warning(
            fmt::format("{} 龙的等级超出范围 ({})，改为 {}", kRecordSource, currentLevel, level));
        currentLevel = level;
    }
}
