/*
 * A day change runs through OnDayChanged to RandomUpgrade, which fills availableProperties with
 * the keys MayUpgrade accepts and draws one. ApplyProperty then tries it through Increase, which
 * picks the matching AddProperty method, and falls back on the remaining keys when that returns
 * false. The raised values live in the assets and the home, not in this component.
 */
#include "Manager/UpLevelAddPropertyManager.h"

#include <nlohmann/json.hpp>

#include "Events/GameEvents.h"
#include "Home/HomeItem.h"
#include "Manager/SeasonTimeSystem.h"
#include "Player/SimpleActor.h"
#include "Pool/VfxFxPool.h"
#include "ScriptableObject/PlayerScriptableObject.h"
#include "ScriptableObject/VFXItemSO.h"
#include "engine/log.h"
#include "engine/random.h"
#include "engine/report.h"

using namespace engine;

namespace {
constexpr float kSpeedStep = 2.0f;
}  // namespace

void UpLevelAddPropertyManager::Awake() {
    availableProperties.reserve(3);
    // The delegate is static and the lambda holds this, so OnDestroy has to remove the listener or
    // a later day change would call into a destroyed component.
    SeasonTimeSystem::OnDayChanged.Add(this, [this](int day, int) { OnDayChanged(day); });
    RegisterDump();
}

void UpLevelAddPropertyManager::OnDestroy() {
    SeasonTimeSystem::OnDayChanged.Remove(this);
}

void UpLevelAddPropertyManager::RegisterDump() {
    StateDump::Register(this, "playerSpeed", [this] {
        // A missing asset is dumped as JSON null rather than dereferenced.
        return playerScriptableObject ? nlohmann::json(playerScriptableObject->playerSpeed)
                                      : nlohmann::json();
    });
    StateDump::Register(this, "criticalRange", [this] {
        return vfxItemSO ? nlohmann::json::array({vfxItemSO->minFxDamage, vfxItemSO->maxFxDamage})
                         : nlohmann::json();
    });
}

// Day 1 is the start of a new cycle and gets nothing.
void UpLevelAddPropertyManager::OnDayChanged(int day) {
    if (day > 1) RandomUpgrade();
}

bool UpLevelAddPropertyManager::MayUpgrade(const std::string& key) const {
    if (key == kMoveSpeed) return playerScriptableObject && playerScriptableObject->CanAddPlayerSpeed();
    // The name test keeps a wrongly assigned effect asset from being offered, since the message
    // speaks of critical attack power.
    if (key == kAttackPower)
        return vfxItemSO && vfxItemSO->name == VFXItemSO::kCriticalShotName && vfxItemSO->CanAddAttackPower();
    // Offered whenever the home exists, also at its cap: the increase then fails.
    if (key == kHomeHealth) return static_cast<bool>(homeItem);
    return false;
}

void UpLevelAddPropertyManager::RandomUpgrade() {
    availableProperties.clear();
    for (const char* key : {kMoveSpeed, kAttackPower, kHomeHealth})
        if (MayUpgrade(key)) availableProperties.emplace_back(key);
    if (availableProperties.empty()) {
        Log::Info("[升级系统] 所有属性已达到最大值，无法升级");
        return;
    }
    // The index must stay below the size, so this counts on Range leaving out its upper bound:
    // three keys give 0, 1 or 2.
    ApplyProperty(availableProperties[static_cast<size_t>(
        Random::Range(0, static_cast<int>(availableProperties.size())))]);
}

// A key that fails is dropped and another is drawn from those left; the list is never rebuilt
// here, so a capped home cannot keep the choice going round for ever.
void UpLevelAddPropertyManager::ApplyProperty(std::string key) {
    // Each failed round removes one key, so three keys mean at most three rounds. With MoveSpeed
    // and HomeHealth listed and the home at its cap, drawing HomeHealth fails and erases it, and
    // the next draw can only be MoveSpeed. The key is held by value because erasing from the list
    // would invalidate a reference into it.
    for (;;) {
        // The reference points into the constant name map, so it stays valid when key changes;
        // at() throws for a key without a name, so a new property needs an entry there.
        const std::string& displayName = propertyNames.at(key);
        if (Increase(key)) {
            // The increase has already happened, so it stands even if no dialog is listening.
            GameEvents::OnInformationMessYesNoEvent.Invoke(
                true, "恭喜！您的 <color=red>" + displayName + "</color> 永久提升了！" + Suffix(key),
                nullptr);
            return;
        }
        Log::Info("[升级系统] " + displayName + " 已达上限，尝试升级其他属性");
        std::erase(availableProperties, key);
        if (availableProperties.empty()) {
            Log::Info("[升级系统] 所有属性已达到最大值");
            return;
        }
        key = availableProperties[static_cast<size_t>(
            Random::Range(0, static_cast<int>(availableProperties.size())))];
    }
}

bool UpLevelAddPropertyManager::Increase(const std::string& key) {
    if (key == kMoveSpeed) return AddPropertyMoveSpeed();
    if (key == kAttackPower) return AddPropertyAttackPower();
    if (key == kHomeHealth) return AddPropertyHomeHealth();
    return false;
}

const char* UpLevelAddPropertyManager::Suffix(const std::string& key) {
    // Fixed text: the speed's "+2" matches kSpeedStep only as long as both are changed together.
    return key == kHomeHealth ? "+1" : "+2";
}

bool UpLevelAddPropertyManager::AddPropertyMoveSpeed() {
    // The asset is raised first and the actor refreshed afterwards; without an actor the raise
    // still counts as a success.
    if (!playerScriptableObject || !playerScriptableObject->AddPlayerSpeed(kSpeedStep)) return false;
    if (SimpleActor* actor = SimpleActor::Instance.Get())
        actor->UpdateMoveSpeed();
    else
        Log::Warning("[升级系统] SimpleActor.Instance 为空，新速度在玩家出现时生效");
    return true;
}

bool UpLevelAddPropertyManager::AddPropertyAttackPower() {
    if (!vfxItemSO || !vfxItemSO->AddAttackPower()) return false;
    // The critical shots already pooled carry the raised damage from the next one fired.
    if (VfxFxPool* pool = VfxFxPool::Instance.Get())
        pool->SetPoolDamage(vfxItemSO->VfxTemplate(), vfxItemSO->Damage());
    return true;
}

bool UpLevelAddPropertyManager::AddPropertyHomeHealth() {
    // A home that has been destroyed gives false, which makes ApplyProperty try another key.
    HomeItem* home = homeItem.Get();
    return home && home->AddPropertyHomeHealth();
}
