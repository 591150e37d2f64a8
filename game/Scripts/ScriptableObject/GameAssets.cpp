#include "ScriptableObject/GameAssets.h"

#include <nlohmann/json.hpp>
#include <optional>

#include "ScriptableObject/AssetJson.h"
#include "ScriptableObject/DragonSO.h"
#include "ScriptableObject/FoodDataScriptableObject.h"
#include "ScriptableObject/NPCSO.h"
#include "ScriptableObject/PetBirdDataSO.h"
#include "ScriptableObject/SeedDataScriptableObject.h"
#include "ScriptableObject/WallDataScriptableObject.h"
#include "engine/log.h"
#include "engine/report.h"

using nlohmann::json;

struct GameAssets::Store {
    bool loaded = false;
    PlayerScriptableObject player;
    DragonListSO dragons;
    EnemyListSO enemies;
    WallListSO walls;
    VfxListSO vfxList;
    std::map<std::string, std::unique_ptr<BaseItemScriptableObject>, std::less<>> items;
    std::map<std::string, std::unique_ptr<VFXItemSO>, std::less<>> vfx;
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
        for (auto& n : vfxNames) {
            if (VFXItemSO* v = Vfx(n))
                s.vfxList.vfxItemSO.push_back(v);
            else
                engine::Log::Warning("[Assets] 特效列表引用了不存在的特效: " + n);
        }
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
        *v = VFXItemSO{};  // in place: the effect list points at these assets
        v->name = name;
        if (vfx && vfx->contains(name)) v->FromJson((*vfx)[name]);
        v->OnLoad();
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
