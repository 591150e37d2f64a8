/*
 * Fills an effect's damage range from JSON, lays the saved range over it for the asset named
 * kCriticalShotName, and draws the damage from the result. OnLoad needs the name and the JSON
 * values in place first, and FromJson does not read the name. AddAttackPower later raises the
 * range and saves each end it changed.
 */
#include "ScriptableObject/VFXItemSO.h"

#include <nlohmann/json.hpp>

#include "ScriptableObject/AssetJson.h"
#include "engine/math.h"
#include "engine/random.h"
#include "engine/save.h"
#include "engine/scene.h"

using engine::SaveFiles;

const engine::Template* VFXItemSO::VfxTemplate() const {
    return engine::Templates::Find(vfxItem);
}

void VFXItemSO::OnLoad() {
    if (name == kCriticalShotName) {
        if (SaveFiles::KeyExists(kMinKey)) minFxDamage = SaveFiles::Load<int>(kMinKey, minFxDamage);
        if (SaveFiles::KeyExists(kMaxKey)) maxFxDamage = SaveFiles::Load<int>(kMaxKey, maxFxDamage);
    }
    // With an end below 1 the damage read from JSON stands; a range of 5 and 9 draws 5 to 8.
    if (minFxDamage >= 1 && maxFxDamage >= 1) damage = engine::Random::Range(minFxDamage, maxFxDamage);
}

bool VFXItemSO::AddAttackPower() {
    bool raised = false;
    // The cap is tested before the step, so the last raise may pass it: 19 becomes 21.
    if (minFxDamage < kMinDamageCap) {
        minFxDamage += kAttackPowerStep;
        SaveFiles::Save<int>(kMinKey, minFxDamage);
        raised = true;
    }
    if (maxFxDamage < kMaxDamageCap) {
        maxFxDamage += kAttackPowerStep;
        SaveFiles::Save<int>(kMaxKey, maxFxDamage);
        raised = true;
    }
    // The announced +2 holds from the next shot, not only from the next start's draw.
    if (raised && minFxDamage >= 1 && maxFxDamage > minFxDamage)
        damage = engine::Mathf::Clamp(damage + kAttackPowerStep, minFxDamage, maxFxDamage - 1);
    return raised;
}

void VFXItemSO::FromJson(const nlohmann::json& j) {
    AssetJson::Read(j, "attackFrequency", attackFrequency);
    AssetJson::Read(j, "vfxItem", vfxItem);
    AssetJson::Read(j, "damage", damage);
    AssetJson::Read(j, "minFxDamage", minFxDamage);
    AssetJson::Read(j, "maxFxDamage", maxFxDamage);
}
