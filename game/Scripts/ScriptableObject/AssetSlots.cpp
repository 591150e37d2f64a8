/*
 * Holds the table of effect list positions with the kind and fallback template of each, and checks
 * template names against such slots. CheckLists feeds the dragon, enemy and block lists through
 * CheckList, which asks Takes about each entry and swaps a refused one for the fallback. Effect
 * positions are only looked up here, through EffectSlot.
 */
#include "ScriptableObject/AssetSlots.h"

#include <fmt/format.h>

#include <iterator>

#include "ScriptableObject/DragonListSO.h"
#include "ScriptableObject/EnemyListSO.h"
#include "ScriptableObject/VfxListSO.h"
#include "ScriptableObject/WallListSO.h"
#include "engine/log.h"
#include "engine/scene.h"

namespace {
// The effect list's positions, one row each in their order; the fallbacks are the templates the
// game ships for them.
struct EffectPosition {
    // Counts from 1 and is read only by the compile-time check below.
    int position;
    AssetSlots::Slot slot;
};
constexpr EffectPosition kEffectSlots[] = {
    {VfxListSO::DragonShot(1), {"龙的1级射击", AssetSlots::kProjectile, "龙的子弹1"}},
    {VfxListSO::DragonShot(2), {"龙的2级射击", AssetSlots::kProjectile, "龙的子弹2"}},
    {VfxListSO::DragonShot(3), {"龙的3级射击", AssetSlots::kProjectile, "龙的子弹3"}},
    {VfxListSO::DragonShot(4), {"龙的4级射击", AssetSlots::kProjectile, "龙的子弹4"}},
    {VfxListSO::DragonShot(5), {"龙的5级射击", AssetSlots::kProjectile, "龙的子弹5"}},
    {VfxListSO::kCoinShower, {"金币雨", AssetSlots::kEffect, "金币雨"}},
    {VfxListSO::kBlockDebris, {"土块碎片", AssetSlots::kEffect, "土块碎片"}},
    {VfxListSO::kOrbShot, {"宝珠的普通射击", AssetSlots::kProjectile, "玩家的子弹攻击"}},
    {VfxListSO::kSouls, {"敌人掉落的灵魂", AssetSlots::kSoul, "灵魂"}},
    {VfxListSO::kOrbCriticalShot, {"宝珠的暴击射击", AssetSlots::kProjectile, "玩家的子弹暴击攻击"}},
};
// Row i must hold position i + 1 and the rows must number kPositions, because EffectSlot indexes
// by position - 1. A swapped, missing or extra row stops the build.
constexpr bool EveryPositionInItsRow() {
    for (size_t i = 0; i < std::size(kEffectSlots); ++i)
        if (kEffectSlots[i].position != static_cast<int>(i) + 1) return false;
    return std::size(kEffectSlots) == VfxListSO::kPositions;
}
static_assert(EveryPositionInItsRow());
}  // namespace

const AssetSlots::Slot* AssetSlots::EffectSlot(int position) {
    // With ten rows, 1 gives row 0, 10 gives row 9, and 0 or 11 gives none.
    if (position < 1 || position > static_cast<int>(std::size(kEffectSlots))) return nullptr;
    return &kEffectSlots[position - 1].slot;
}

bool AssetSlots::Takes(const Slot& slot, const std::string& templateName, std::string_view asset,
                       std::string_view slotName) {
    const engine::Template* t = engine::Templates::Find(templateName);
    // Only a template that is found can be refused, so templates have to be registered before the
    // lists are checked; otherwise every name passes.
    if (!t || t->kind == slot.kind) return true;
    engine::Log::Warning(fmt::format("[Assets] {} 的 {} 只接受{}模板，拒绝了 {}（{}），改用默认模板 {}",
                                     asset, slotName, slot.kind, templateName,
                                     t->kind.empty() ? "其他" : t->kind, slot.fallback));
    return false;
}

void AssetSlots::CheckList(std::vector<std::string>& list, const Slot& slot, std::string_view asset,
                           std::string_view listName) {
    // The fallback is put in unchecked, so it has to name a template of the slot's kind.
    for (size_t i = 0; i < list.size(); ++i)
        if (!Takes(slot, list[i], asset, fmt::format("{}[{}]", listName, i))) list[i] = slot.fallback;
}

void AssetSlots::CheckLists(DragonListSO& dragons, EnemyListSO& enemies, WallListSO& walls) {
    // The first text of each slot is not read on this path; a warning names the list and index
    // instead, such as bossList[0].
    CheckList(dragons.OrdinaryDragonList, {"普通龙", kDragon, "普通龙"}, "DragonListSO",
              "OrdinaryDragonList");
    CheckList(dragons.RareDragonList, {"稀有龙", kDragon, "稀有龙"}, "DragonListSO", "RareDragonList");
    CheckList(dragons.EpicDragonList, {"史诗龙", kDragon, "史诗龙"}, "DragonListSO", "EpicDragonList");
    CheckList(enemies.Soldiers, {"小兵", kEnemy, "小兵"}, "EnemyListSO", "Soldiers");
    CheckList(enemies.bossList, {"首领", kEnemy, "首领"}, "EnemyListSO", "bossList");
    CheckList(walls.OrdinaryWallList, {"普通土块", kBlock, "普通土块"}, "WallListSO", "OrdinaryWallList");
    CheckList(walls.MediumlWallList, {"中等土块", kBlock, "中等土块"}, "WallListSO", "MediumlWallList");
    CheckList(walls.AdvancedWallList, {"高级土块", kBlock, "高级土块"}, "WallListSO", "AdvancedWallList");
}
