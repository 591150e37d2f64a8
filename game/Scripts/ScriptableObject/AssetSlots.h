#pragma once
// The template slots of the configuration assets and the one kind of template each takes: the
// effect list's positions (a dragon's shot by level, the coin shower, the earth-block debris, the
// orb's two shots, the souls) and the entries of the dragon, enemy and earth-block lists. A template
// says its kind when it is registered (engine::Template::kind); a slot naming a template of another
// kind (a dragon as a dragon's shot, the bulldozer as a soul) would fill the night with shooters or
// stop it from ending.
#include <string>
#include <string_view>
#include <vector>

class DragonListSO;
class EnemyListSO;
class WallListSO;

class AssetSlots {
  public:
    // The kinds, as the warnings name them.
    static constexpr const char* kEffect = "特效";
    static constexpr const char* kProjectile = "弹丸";
    static constexpr const char* kSoul = "灵魂";
    static constexpr const char* kDragon = "龙";
    static constexpr const char* kEnemy = "敌人";
    static constexpr const char* kBlock = "土块";

    // A slot: what it is used for, the kind it takes and the template it falls back to.
    struct Slot {
        const char* use;
        const char* kind;
        const char* fallback;
    };
    // The slot of an effect list position (from 1), or none beyond the positions the game takes.
    static const Slot* EffectSlot(int position);

    // Whether the slot takes the template named: one of its kind, or a name no template bears (its
    // users report it missing). Otherwise false, with a warning naming the asset, the slot, the
    // template and its kind, and the fallback used instead.
    static bool Takes(const Slot& slot, const std::string& templateName, std::string_view asset,
                      std::string_view slotName);
    // Every entry of the three lists that its list does not take is replaced by the list's fallback.
    static void CheckLists(DragonListSO& dragons, EnemyListSO& enemies, WallListSO& walls);

  private:
    static void CheckList(std::vector<std::string>& list, const Slot& slot, std::string_view asset,
                          std::string_view listName);
};
