#include "ScriptableObject/VFXItemSO.h"

#include <nlohmann/json.hpp>

#include "ScriptableObject/AssetJson.h"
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
    if (minFxDamage >= 1 && maxFxDamage >= 1) damage = engine::Random::Range(minFxDamage, maxFxDamage);
}

bool VFXItemSO::AddAttackPower() {
    bool raisedMin = false;
    if (minFxDamage < 20) {
        minFxDamage += 2;
        SaveFiles::Save<int>(kMinKey, minFxDamage);
        raisedMin = true;
    }
    if (maxFxDamage <= 24) {
        maxFxDamage += 2;
        SaveFiles::Save<int>(kMaxKey, maxFxDamage);
        return true;
    }
    return raisedMin;
}

void VFXItemSO::FromJson(const nlohmann::json& j) {
    AssetJson::Read(j, "attackFrequency", attackFrequency);
    AssetJson::Read(j, "vfxItem", vfxItem);
    AssetJson::Read(j, "damage", damage);
    AssetJson::Read(j, "minFxDamage", minFxDamage);
    AssetJson::Read(j, "maxFxDamage", maxFxDamage);
}
