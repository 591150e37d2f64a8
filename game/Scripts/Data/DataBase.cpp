/*
 * Draws, damages, heals and serializes the health pair that the other records build on. DrawHealth
 * sets all four fields together; TakeDamage, AddHeal and FullHeal then move currentHealth and
 * isDead between them. ToJson and FromJson walk one table, kFields, and derived records call both
 * before handling their own fields.
 */
#include "Data/DataBase.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "Data/RecordFields.h"
#include "engine/math.h"
#include "engine/random.h"

void DataBase::DrawHealth(int minHealth, int maxHealthValue, InScene scene) {
    // One draw fills both fields, so a fresh record starts at full health.
    int h = engine::Random::Range(minHealth, maxHealthValue);
    currentHealth = h;
    maxHealth = h;
    isDead = false;
    inScene = scene;
}

void DataBase::InitData(int minHealth, int maxHealthValue, InScene scene) {
    DrawHealth(minHealth, maxHealthValue, scene);
}

void DataBase::SetInScene(InScene scene) {
    inScene = scene;
}

void DataBase::TakeDamage(int damage, const std::string& /*type*/) {
    if (isDead) return;
    currentHealth = engine::Mathf::SubClamped(currentHealth, damage);  // restored health may sit at the limit
    if (currentHealth <= 0) {
        currentHealth = 0;
        isDead = true;
    }
}

bool DataBase::GetIsDead() const {
    // A record at 0 health counts as dead even if TakeDamage never set the flag.
    return isDead || currentHealth <= 0;
}

bool DataBase::GetIsFullHealth() const {
    return currentHealth >= maxHealth;
}

void DataBase::AddHeal(int heal) {
    // Leaves isDead as it is: a record killed by TakeDamage stays dead until FullHeal.
    currentHealth = std::min(engine::Mathf::AddClamped(currentHealth, heal), maxHealth);
}

void DataBase::IncreaseMaxHealth(int amount) {
    maxHealth = engine::Mathf::AddClamped(maxHealth, amount);
}

void DataBase::FullHeal() {
    currentHealth = maxHealth;
    if (isDead && maxHealth >= 1) isDead = false;
}

namespace {
const RecordField<DataBase> kFields[] = {
    {"currentHealth", &DataBase::currentHealth},
    {"maxHealth", &DataBase::maxHealth},
    {"isDead", &DataBase::isDead},
    {"inScene", &DataBase::inScene},
};
}  // namespace

nlohmann::json DataBase::ToJson() const {
    return RecordFields::Write(*this, kFields);
}

void DataBase::FromJson(const nlohmann::json& j) {
    RecordFields::Read(*this, kFields, j, kRecordSource);
}
