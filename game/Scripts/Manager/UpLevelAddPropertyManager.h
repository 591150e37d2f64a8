#pragma once
// The morning upgrade: from day 2 on, each new day raises one property chosen at random among those
// below their caps (the player's speed, the critical damage range, the home's maximum health) and
// announces it in the yes/no dialog.
#include <map>
#include <string>
#include <vector>

#include "engine/object.h"
#include "engine/ref.h"

class PlayerScriptableObject;
class VFXItemSO;
class HomeItem;

class UpLevelAddPropertyManager : public engine::Component {
  public:
    static constexpr const char* kMoveSpeed = "MoveSpeed";
    static constexpr const char* kAttackPower = "AttackPower";
    static constexpr const char* kHomeHealth = "HomeHealth";

    PlayerScriptableObject* playerScriptableObject = nullptr;  // assets live for the process
    VFXItemSO* vfxItemSO = nullptr;  // must be the asset named "玩家的子弹暴击攻击"
    engine::Ref<HomeItem> homeItem;

    void Awake() override;
    void OnDestroy() override;

    bool AddPropertyMoveSpeed();
    bool AddPropertyAttackPower();
    bool AddPropertyHomeHealth();

  private:
    const std::map<std::string, std::string> propertyNames{
        {kMoveSpeed, "移动速度"}, {kAttackPower, "暴击攻击力"}, {kHomeHealth, "家园最大血量"}};
    std::vector<std::string> availableProperties;

    void OnDayChanged(int day);
    void RandomUpgrade();
    void ApplyProperty(std::string key);
    bool MayUpgrade(const std::string& key) const;
    bool Increase(const std::string& key);
    static const char* Suffix(const std::string& key);
    void RegisterDump();
};
