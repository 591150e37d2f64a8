#include "ScriptableObject/PlayerScriptableObject.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "Data/RecordFields.h"
#include "Events/GameEvents.h"
#include "ScriptableObject/BaseItemScriptableObject.h"
#include "engine/log.h"
#include "engine/math.h"

using engine::SaveFiles;

bool PlayerScriptableObject::AddPlayerSpeed(float amount) {
    if (!CanAddPlayerSpeed()) return false;  // the cap is tested before the addition
    playerSpeed += amount;
    SavePlayerData();
    return true;
}

void PlayerScriptableObject::SavePlayerData() {
    if (!playerDataLoaded) {
        engine::Log::Warning("[PlayerScriptableObject] 玩家数据尚未加载，先读取存档再保存");
        LoadPlayerData();
    }
    if (!SaveFiles::Save(kSaveKey, *this) && SaveFiles::LastFailureLogged())
        engine::Log::Error("[PlayerScriptableObject] 玩家数据保存失败");
}

void PlayerScriptableObject::LoadPlayerData() {
    playerDataLoaded = true;
    if (SaveFiles::KeyExists(kSaveKey)) SaveFiles::LoadInto(kSaveKey, *this);
}

// Counts are held within int's range: a saved or configured count may sit at the limit.
void PlayerScriptableObject::AddCurrentCoin(int amount) {
    currentCoin = engine::Mathf::AddClamped(currentCoin, amount);
}

void PlayerScriptableObject::RemoveCurrentCoin(int amount) {
    // Callers check the amount against the coins held; only an empty purse is protected here.
    if (currentCoin > 0) currentCoin = engine::Mathf::SubClamped(currentCoin, amount);
}

void PlayerScriptableObject::AddBaseAttack(int amount) {
    currentAttack = engine::Mathf::AddClamped(currentAttack, amount);
}
void PlayerScriptableObject::UpdateStrengthAttack(int amount) {
    currentAttack = amount;
}

float PlayerScriptableObject::GetHungerSliderValue() const {
    // A zero maximum would divide by zero: an empty bar instead.
    if (playerMaxHunger == 0) return 0.0f;
    return static_cast<float>(currentHunger) / static_cast<float>(playerMaxHunger);
}

void PlayerScriptableObject::AddHunger(int amount) {
    currentHunger = std::min(engine::Mathf::AddClamped(currentHunger, amount), playerMaxHunger);
}
void PlayerScriptableObject::AddMyHunger(int amount) {
    AddHunger(amount);
}

void PlayerScriptableObject::UpdateHunger(int amount, const std::function<void()>& hungerOverCallback) {
    currentHunger = engine::Mathf::SubClamped(currentHunger, amount);
    if (currentHunger <= 0) {
        // The callback still sees the zero or negative result.
        if (hungerOverCallback) hungerOverCallback();
        currentHunger = 0;
    }
}

bool PlayerScriptableObject::AddMyInventory(BaseItemScriptableObject* item) {
    if (!item) {
        engine::Log::Warning("尝试添加空的物品数据");
        return false;
    }
    if (static_cast<int>(Inventory.size()) >= maxSlots) {
        GameEvents::OnShowMessageEvent.Invoke("太重了，我拿不了更多物品！");
        return false;
    }
    Inventory.push_back(item);
    GameEvents::OnShowMessageEvent.Invoke("哇哦，" + item->itemName);
    return true;
}

bool PlayerScriptableObject::RemoveMyInventory() {
    if (Inventory.empty()) {
        engine::Log::Warning("背包为空，无法移除物品");
        return false;
    }
    BaseItemScriptableObject* last = Inventory.back();
    Inventory.pop_back();
    GameEvents::OnShowMessageEvent.Invoke("我丢掉了一个 " + (last ? last->itemName : std::string()));
    if (Inventory.empty()) InventroyEmpty();
    return true;
}

BaseItemScriptableObject* PlayerScriptableObject::GetLastItem() const {
    return Inventory.empty() ? nullptr : Inventory.back();
}

void PlayerScriptableObject::InventroyEmpty() {
    Inventory.clear();
}
void PlayerScriptableObject::ClearInventory() {
    Inventory.clear();
}

namespace {
// The saved fields: not the carried items, nor the slot count.
const RecordField<PlayerScriptableObject> kFields[] = {
    {"currentCoin", &PlayerScriptableObject::currentCoin},
    {"currentHunger", &PlayerScriptableObject::currentHunger},
    {"playerMaxHunger", &PlayerScriptableObject::playerMaxHunger},
    {"currentAttack", &PlayerScriptableObject::currentAttack},
    {"playerSpeed", &PlayerScriptableObject::playerSpeed},
};
}  // namespace

nlohmann::json PlayerScriptableObject::SaveFields() const {
    return RecordFields::Write(*this, kFields);
}

void PlayerScriptableObject::LoadFields(const nlohmann::json& fields) {
    // A field missing from an older save keeps the value the asset holds now; so does one outside
    // its sound range (a speed that throws her out of the world in one step, a negative purse).
    const PlayerScriptableObject before = *this;
    RecordFields::Read(*this, kFields, fields, "[Assets]");
    constexpr const char* kSource = "[PlayerScriptableObject] 玩家数据";
    AssetJson::KeepInRange(currentCoin, before.currentCoin, 0, kMaxCount, kSource, "currentCoin");
    AssetJson::KeepInRange(playerMaxHunger, before.playerMaxHunger, 1, kMaxCount, kSource, "playerMaxHunger");
    AssetJson::KeepInRange(currentHunger, std::clamp(before.currentHunger, 0, playerMaxHunger), 0,
                           playerMaxHunger, kSource, "currentHunger");
    AssetJson::KeepInRange(currentAttack, before.currentAttack, 1, kMaxCount, kSource, "currentAttack");
    AssetJson::KeepInRange(playerSpeed, before.playerSpeed, kMinSpeed, kMaxSpeed, kSource, "playerSpeed");
}

void PlayerScriptableObject::FromJson(const nlohmann::json& j) {
    LoadFields(j);
}
