#include "ScriptableObject/GameAssets.h"

#include <fmt/format.h>

#include <nlohmann/json.hpp>
#include <optional>
#include <set>

#include "ScriptableObject/AssetJson.h"
#include "ScriptableObject/AssetSlots.h"
#include "ScriptableObject/DragonSO.h"
#include "ScriptableObject/FoodDataScriptableObject.h"
#include "ScriptableObject/NPCSO.h"
#include "ScriptableObject/PetBirdDataSO.h"
#include "ScriptableObject/SeedDataScriptableObject.h"
#include "ScriptableObject/WallDataScriptableObject.h"
#include "engine/log.h"
#include "engine/report.h"

using nlohmann::json;

namespace {
struct SlotCopy {
    std::unique_ptr<VFXItemSO> asset;
    const VFXItemSO* source;
};
}  // namespace

struct GameAssets::Store {
    bool loaded = false;
    PlayerScriptableObject player;
    DragonListSO dragons;
    EnemyListSO enemies;
    WallListSO walls;
    VfxListSO vfxList;
    std::map<std::string, std::unique_ptr<BaseItemScriptableObject>, std::less<>> items;
    std::map<std::string, std::unique_ptr<VFXItemSO>, std::less<>> vfx;
    // Effect list positions that refused the template of an asset an earlier position took: their
    // own copy of it, with the position's fallback template.
    std::vector<SlotCopy> slotCopies;
};

namespace {

// The file's top-level object, or none (logged: a missing file as a warning, the assets keep
// their defaults).
std::optional<json> ReadFile(const std::filesystem::path& path) {
    return AssetJson::ReadFile(path, "配置文件", engine::LogLevel::Warning);
}

std::unique_ptr<BaseItemScriptableObject> MakeItem(const std::string& kind) {
    if (kind == "Food") return std::make_unique<FoodDataScriptableObject>();
    if (kind == "Wall") return std::make_unique<WallDataScriptableObject>();
    if (kind == "Seed") return std::make_unique<SeedDataScriptableObject>();
    if (kind == "Dragon") return std::make_unique<DragonSO>();
    if (kind == "NPC") return std::make_unique<NPCSO>();
    if (kind == "PetBird") return std::make_unique<PetBirdDataSO>();
    return nullptr;
}

// The effect list from the names lists.json gives it, position by position. A name with no asset
// keeps its position with the asset named after the position's fallback template (the shipped
// assets bear their templates' names), or ends the list there; a list that stops short of the
// positions the game uses says which are missing.
void FillEffectList(const std::vector<std::string>& names, std::vector<VFXItemSO*>& list) {
    for (const std::string& name : names) {
        VFXItemSO* asset = GameAssets::Vfx(name);
        if (!asset) {
            const AssetSlots::Slot* slot = AssetSlots::EffectSlot(static_cast<int>(list.size()) + 1);
            asset = slot ? GameAssets::Vfx(slot->fallback) : nullptr;
            engine::Log::Warning(fmt::format("[Assets] 特效列表引用了不存在的特效: {}，{}", name,
                                             asset ? "改用 " + asset->name : std::string("列表到此为止")));
            if (!asset) break;
        }
        list.push_back(asset);
    }
    const int count = static_cast<int>(list.size());
    if (count < VfxListSO::kPositions)
        engine::Log::Warning(fmt::format("[Assets] 特效列表只有{}项，缺少第{}到第{}项（从{}起）", count,
                                         count + 1, VfxListSO::kPositions,
                                         AssetSlots::EffectSlot(count + 1)->use));
}

// Each effect list position takes only templates of its kind; one that names another kind (a
// dragon as a dragon's shot) gets the position's fallback template, in the asset itself or, when an
// earlier position took that asset as it is, in a copy of its own.
void CheckEffectSlots(std::vector<VFXItemSO*>& list, std::vector<SlotCopy>& copies) {
    std::set<const VFXItemSO*> taken;
    for (size_t i = 0; i < list.size(); ++i) {
        const AssetSlots::Slot* slot = AssetSlots::EffectSlot(static_cast<int>(i) + 1);
        if (!slot) break;
        VFXItemSO* asset = list[i];
        if (!AssetSlots::Takes(*slot, asset->vfxItem, asset->name,
                               fmt::format("vfxItem（特效列表第{}项：{}）", i + 1, slot->use))) {
            if (taken.count(asset)) {
                copies.push_back({std::make_unique<VFXItemSO>(*asset), asset});
                asset = list[i] = copies.back().asset.get();
            }
            asset->vfxItem = slot->fallback;
        }
        taken.insert(asset);
    }
}

json InventoryNames(const PlayerScriptableObject& p) {
    json names = json::array();
    for (auto* item : p.Inventory) names.push_back(item ? item->itemName : std::string());
    return names;
}

}  // namespace

GameAssets::Store& GameAssets::S() {
    static Store store;
    return store;
}

namespace {
std::filesystem::path& AssetDirectory() {
    static std::filesystem::path dir;
    return dir;
}
}  // namespace

std::filesystem::path GameAssets::DefaultDirectory() {
    return AssetDirectory();
}

void GameAssets::SetDefaultDirectory(const std::filesystem::path& dir) {
    AssetDirectory() = dir;
}

void GameAssets::EnsureLoaded() {
    if (!S().loaded) LoadFrom(DefaultDirectory());
}

void GameAssets::LoadFrom(const std::filesystem::path& dir) {
    Store& s = S();
    s = Store{};
    s.loaded = true;
    s.player.name = "PlayerData";

    if (auto j = ReadFile(dir / "player.json")) s.player.FromJson(*j);
    // The saved player data is read as the asset loads, before anything can save the asset.
    s.player.LoadPlayerData();

    if (auto j = ReadFile(dir / "items.json")) {
        for (auto& [name, body] : j->items()) {
            std::string kind;  // a kind that is no text is logged and skipped like an unknown one
            AssetJson::Read(body, "kind", kind);
            auto item = MakeItem(kind);
            if (!item) {
                engine::Log::Warning("[Assets] 未知的物品类型，已跳过: " + name);
                continue;
            }
            item->name = name;
            item->FromJson(body);
            s.items[name] = std::move(item);
        }
    }

    if (auto j = ReadFile(dir / "vfx.json")) {
        for (auto& [name, body] : j->items()) {
            auto v = std::make_unique<VFXItemSO>();
            v->name = name;
            v->FromJson(body);
            v->OnLoad();
            s.vfx[name] = std::move(v);
        }
    }

    if (auto j = ReadFile(dir / "lists.json")) {
        auto section = [&](const char* key) { return j->contains(key) ? (*j)[key] : json::object(); };
        s.dragons.FromJson(section("DragonListSO"));
        s.enemies.FromJson(section("EnemyListSO"));
        s.walls.FromJson(section("WallListSO"));
        std::vector<std::string> vfxNames;
        AssetJson::Read(section("VfxListSO"), "vfxItemSO", vfxNames);
        FillEffectList(vfxNames, s.vfxList.vfxItemSO);
        AssetSlots::CheckLists(s.dragons, s.enemies, s.walls);
        CheckEffectSlots(s.vfxList.vfxItemSO, s.slotCopies);
    }

    // The player data is shown in the state dump for as long as the process lives.
    engine::StateDump::RegisterStatic("coins", [] { return json(S().player.currentCoin); });
    engine::StateDump::RegisterStatic("hunger", [] { return json(S().player.currentHunger); });
    engine::StateDump::RegisterStatic("hungerMax", [] { return json(S().player.playerMaxHunger); });
    engine::StateDump::RegisterStatic("inventory", [] { return InventoryNames(S().player); });
}

void GameAssets::RestoreEditorValues() {
    Store& s = S();
    if (!s.loaded) return;  // nothing in memory yet: the first access reads the editor values
    const std::filesystem::path dir = DefaultDirectory();
    s.player = PlayerScriptableObject{};
    s.player.name = "PlayerData";
    if (auto j = ReadFile(dir / "player.json")) s.player.FromJson(*j);
    auto vfx = ReadFile(dir / "vfx.json");
    for (auto& [name, v] : s.vfx) {
        const std::string slotTemplate = v->vfxItem;  // as the effect list's slots left it
        *v = VFXItemSO{};                             // in place: the effect list points at these assets
        v->name = name;
        if (vfx && vfx->contains(name)) v->FromJson((*vfx)[name]);
        v->vfxItem = slotTemplate;
        v->OnLoad();
    }
    for (auto& copy : s.slotCopies) {
        const std::string slotTemplate = copy.asset->vfxItem;
        *copy.asset = *copy.source;
        copy.asset->vfxItem = slotTemplate;
    }
}

void GameAssets::ResetStatics() {
    S() = Store{};
}

PlayerScriptableObject& GameAssets::Player() {
    EnsureLoaded();
    return S().player;
}
DragonListSO& GameAssets::DragonList() {
    EnsureLoaded();
    return S().dragons;
}
EnemyListSO& GameAssets::EnemyList() {
    EnsureLoaded();
    return S().enemies;
}
WallListSO& GameAssets::WallList() {
    EnsureLoaded();
    return S().walls;
}
VfxListSO& GameAssets::VfxList() {
    EnsureLoaded();
    return S().vfxList;
}

BaseItemScriptableObject* GameAssets::Item(std::string_view name) {
    EnsureLoaded();
    auto it = S().items.find(name);
    return it == S().items.end() ? nullptr : it->second.get();
}

VFXItemSO* GameAssets::Vfx(std::string_view name) {
    EnsureLoaded();
    auto it = S().vfx.find(name);
    return it == S().vfx.end() ? nullptr : it->second.get();
}
