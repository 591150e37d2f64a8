#include "Data/DataBase.h"

#include <algorithm>

#include "ScriptableObject/AssetJson.h"
#include "engine/random.h"

void DataBase::DrawHealth(int minHealth, int maxHealthValue, InScene scene) {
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
    currentHealth -= damage;
    if (currentHealth <= 0) {
        currentHealth = 0;
        isDead = true;
    }
}

bool DataBase::GetIsDead() const {
    return isDead || currentHealth <= 0;
}

bool DataBase::GetIsFullHealth() const {
    return currentHealth >= maxHealth;
}

void DataBase::AddHeal(int heal) {
    currentHealth = std::min(currentHealth + heal, maxHealth);
}

void DataBase::IncreaseMaxHealth(int amount) {
    maxHealth += amount;
}

void DataBase::FullHeal() {
    currentHealth = maxHealth;
    if (isDead && maxHealth >= 1) isDead = false;
}

nlohmann::json DataBase::ToJson() const {
    return {{"currentHealth", currentHealth},
            {"maxHealth", maxHealth},
            {"isDead", isDead},
            {"inScene", static_cast<int>(inScene)}};
}

// Read like an asset: a field missing or of the wrong type keeps its value, with a warning, so a
// hand-edited save never ends the program.
void DataBase::FromJson(const nlohmann::json& j) {
    AssetJson::Read(j, "currentHealth", currentHealth, kRecordSource);
    AssetJson::Read(j, "maxHealth", maxHealth, kRecordSource);
    AssetJson::Read(j, "isDead", isDead, kRecordSource);
    int scene = static_cast<int>(inScene);
    AssetJson::Read(j, "inScene", scene, kRecordSource);
    inScene = scene == 1 ? InScene::家园 : InScene::野外;
}
