// Configuration assets: the records they make, the list look-ups, the critical-range upgrade and
// reading the asset files with defaults for what a file leaves out.
#include <filesystem>
#include <fstream>
#include <functional>
#include <limits>
#include <nlohmann/json.hpp>

#include "EngineFixture.h"
#include "Manager/VFXManager.h"
#include "ScriptableObject/DragonListSO.h"
#include "ScriptableObject/FoodDataScriptableObject.h"
#include "ScriptableObject/GameAssets.h"
#include "ScriptableObject/SeedDataScriptableObject.h"
#include "ScriptableObject/VFXItemSO.h"
#include "ScriptableObject/VfxListSO.h"
#include "ScriptableObject/WallDataScriptableObject.h"
#include "ScriptableObject/WallListSO.h"

using engine::SaveFiles;

namespace {
class AssetsTest : public EngineTest {
  protected:
    std::filesystem::path Dir() {
        auto dir = std::filesystem::temp_directory_path() /
                   ("assets-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        return dir;
    }
    static void Write(const std::filesystem::path& p, const std::string& text) { std::ofstream(p) << text; }
    // A folder holding the shipped assets, for a test to change.
    std::filesystem::path CopyOfShipped() {
        auto dir = Dir();
        for (auto& f : std::filesystem::directory_iterator(GameAssets::DefaultDirectory()))
            std::filesystem::copy(f.path(), dir / f.path().filename());
        return dir;
    }
    static void Edit(const std::filesystem::path& file, const std::function<void(nlohmann::json&)>& change) {
        nlohmann::json j = nlohmann::json::parse(std::ifstream(file));
        change(j);
        Write(file, j.dump());
    }
};
}  // namespace

TEST_F(AssetsTest, WallRecordsDrawTheirHealthFromTheLevel) {
    struct Case {
        WallLevel level;
        int min, max;
    };
    for (Case c :
         {Case{WallLevel::普通, 20, 25}, Case{WallLevel::中等, 25, 80}, Case{WallLevel::高级, 100, 160}}) {
        WallDataScriptableObject wall;
        wall.wallLevel = c.level;
        for (int i = 0; i < 50; ++i) {
            auto data = wall.GetWallData();
            EXPECT_GE(data->currentHealth, c.min);
            EXPECT_LT(data->currentHealth, c.max);
            EXPECT_EQ(data->inScene, InScene::野外);
        }
        EXPECT_EQ(wall.MinHealth(), c.min);
        EXPECT_EQ(wall.MaxHealth(), c.max);
    }
    WallDataScriptableObject odd;
    odd.wallLevel = static_cast<WallLevel>(7);
    odd.minHealth = 3;
    odd.maxHealth = 4;
    EXPECT_EQ(odd.GetWallData()->currentHealth, 3);  // an unknown level keeps the stored pair
}

TEST_F(AssetsTest, FreshRecordsFromItemAssets) {
    FoodDataScriptableObject food;
    for (int i = 0; i < 30; ++i) {
        auto d = food.GetFoodData();
        EXPECT_GE(d->currentHealth, 3);
        EXPECT_LE(d->currentHealth, 5);
        EXPECT_EQ(d->inScene, InScene::野外);
    }
    SeedDataScriptableObject seed;
    auto s = seed.StartPlantingGrowth();
    EXPECT_TRUE(s->isPlanted);
    EXPECT_FALSE(s->isNewCreate);
    EXPECT_FALSE(s->isMature);
    EXPECT_FLOAT_EQ(s->needMaxSeedTimer, 10.0f);
    engine::LogCapture log;
    EXPECT_FALSE(seed.GetRandomDragonEggTexture().has_value());
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "[SeedDataScriptableObject] 龙蛋贴图数组为空!"));
}

TEST_F(AssetsTest, ListLookupsClampOrRefuse) {
    VFXItemSO a, b, c;
    VfxListSO list;
    engine::LogCapture log;
    EXPECT_EQ(list.GetExplosionPS(1), nullptr);  // an empty list cannot answer
    list.vfxItemSO = {&a, &b, &c};
    struct Case {
        int level;
        VFXItemSO* expected;
    };
    for (Case k : {Case{0, &a}, Case{1, &a}, Case{-3, &a}, Case{2, &b}, Case{3, &c}, Case{99, &c},
                   Case{std::numeric_limits<int>::min(), &a}, Case{std::numeric_limits<int>::max(), &c}})
        EXPECT_EQ(list.GetExplosionPS(k.level), k.expected) << k.level;

    WallListSO walls;
    EXPECT_EQ(walls.GetWall(0, 5), nullptr);  // bad type with an empty ordinary list: none, no crash
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Wall type out of range"));
    walls.MediumlWallList = {"x"};
    EXPECT_EQ(walls.GetWall(1, 1), nullptr);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Wall index out of range"));

    DragonListSO dragons;
    EXPECT_EQ(dragons.GetDragonModel(DragonType::稀有), nullptr);
    EXPECT_EQ(dragons.GetDragonModel(static_cast<DragonType>(9)), nullptr);
}

TEST_F(AssetsTest, CriticalRangeUpgradeSavesAndTakesEffectAtTheNextLoad) {
    VFXItemSO crit;
    crit.name = VFXItemSO::kCriticalShotName;
    crit.minFxDamage = 18;
    crit.maxFxDamage = 24;
    EXPECT_TRUE(crit.AddAttackPower());
    EXPECT_EQ(crit.minFxDamage, 20);
    EXPECT_EQ(crit.maxFxDamage, 26);
    EXPECT_EQ(SaveFiles::Load<int>(VFXItemSO::kMinKey, 0), 20);
    EXPECT_EQ(SaveFiles::Load<int>(VFXItemSO::kMaxKey, 0), 26);
    EXPECT_FALSE(crit.AddAttackPower());
    EXPECT_EQ(crit.minFxDamage, 20);
    EXPECT_EQ(crit.maxFxDamage, 26);

    VFXItemSO reloaded;
    reloaded.name = VFXItemSO::kCriticalShotName;
    reloaded.minFxDamage = 10;
    reloaded.maxFxDamage = 16;
    reloaded.OnLoad();
    EXPECT_EQ(reloaded.minFxDamage, 20);
    EXPECT_EQ(reloaded.maxFxDamage, 26);
    EXPECT_GE(reloaded.damage, 20);
    EXPECT_LT(reloaded.damage, 26);

    VFXItemSO other;  // any other effect ignores the saved range
    other.name = "龙的子弹1";
    other.minFxDamage = 2;
    other.maxFxDamage = 3;
    other.OnLoad();
    EXPECT_EQ(other.damage, 2);
}

TEST_F(AssetsTest, ShippedAssetFilesLoad) {
    engine::LogCapture log;
    GameAssets::LoadFrom(GameAssets::DefaultDirectory());
    EXPECT_EQ(log.Count(engine::LogLevel::Warning) + log.Count(engine::LogLevel::Error), 0);
    EXPECT_FLOAT_EQ(GameAssets::Player().playerSpeed, 10.0f);
    EXPECT_EQ(GameAssets::VfxList().vfxItemSO.size(), 10u);
    EXPECT_EQ(GameAssets::VfxList().GetExplosionPS(10)->name, VFXItemSO::kCriticalShotName);
    // The orb's shots: a critical one outdoes a normal one, and a fresh game's morning can raise it.
    const VFXItemSO* normal = GameAssets::VfxList().GetExplosionPS(8);
    const VFXItemSO* critical = GameAssets::VfxList().GetExplosionPS(10);
    EXPECT_GE(critical->minFxDamage, normal->maxFxDamage);
    EXPECT_TRUE(critical->minFxDamage < 20 || critical->maxFxDamage < 25);
    auto* food = GameAssets::ItemAs<FoodDataScriptableObject>("苹果");
    ASSERT_NE(food, nullptr);
    EXPECT_EQ(food->GetItemType(), ItemType::Food);
    EXPECT_EQ(GameAssets::EnemyList().SoldiersCount(), 1);
}

TEST_F(AssetsTest, FilesFillOnlyWhatTheyHoldAndBadFilesKeepDefaults) {
    auto dir = Dir();
    Write(dir / "player.json", R"({"currentCoin": 12, "playerSpeed": "fast", "currentHunger": 4294967306})");
    Write(dir / "items.json",
          R"({"饼": {"kind": "Food", "itemName": "饼", "maxEatCount": 9}, "?": {"kind": "Rock"},
              "7": {"kind": 7}, "[]": {"kind": ["Food"]}})");
    Write(dir / "lists.json", "{ not json");
    engine::LogCapture log;
    GameAssets::LoadFrom(dir);
    auto& p = GameAssets::Player();
    EXPECT_EQ(p.currentCoin, 12);
    EXPECT_FLOAT_EQ(p.playerSpeed, 10.0f);  // wrong type: default kept, logged
    EXPECT_EQ(p.currentAttack, 1);          // left out: default
    EXPECT_EQ(p.currentHunger, 100);        // does not fit an int: default kept, logged
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "playerSpeed"));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "currentHunger"));
    auto* food = GameAssets::ItemAs<FoodDataScriptableObject>("饼");
    ASSERT_NE(food, nullptr);
    EXPECT_EQ(food->minEatCount, 3);
    EXPECT_EQ(food->maxEatCount, 9);
    EXPECT_EQ(GameAssets::Item("?"), nullptr);
    EXPECT_EQ(GameAssets::Item("7"), nullptr);  // a kind that is no text: skipped like an unknown one
    EXPECT_EQ(GameAssets::Item("[]"), nullptr);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "lists.json"));  // unparsable: logged, defaults
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "vfx.json"));  // missing: logged, defaults
    EXPECT_TRUE(GameAssets::EnemyList().Soldiers.empty());
    std::filesystem::remove_all(dir);
}

// The effect list keeps every asset at its position: a name with no asset takes the asset of the
// position's own template, and a list that stops short says which positions it lacks, which are
// then refused by name rather than answered with another position's asset.
TEST_F(AssetsTest, AnEffectListKeepsItsPositionsAndSaysWhichItLacks) {
    const auto shipped = GameAssets::DefaultDirectory();
    auto dir = CopyOfShipped();
    GameAssets::SetDefaultDirectory(dir);
    struct Case {
        std::function<void(nlohmann::json&)> change;
        std::vector<std::string> expected;
        const char* warning;
    };
    const std::vector<std::string> shippedNames = {
        "龙的子弹1", "龙的子弹2", "龙的子弹3",      "龙的子弹4", "龙的子弹5",
        "金币雨",    "土块碎片",  "玩家的子弹攻击", "灵魂",      "玩家的子弹暴击攻击"};
    const std::vector<std::string> firstEight(shippedNames.begin(), shippedNames.begin() + 8);
    const Case cases[] = {
        {[](nlohmann::json& list) { list[5] = "没有这个特效"; }, shippedNames,
         "特效列表引用了不存在的特效: 没有这个特效，改用 金币雨"},
        {[](nlohmann::json& list) { list.erase(list.begin() + 8, list.end()); }, firstEight,
         "特效列表只有8项，缺少第9到第10项（从敌人掉落的灵魂起）"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.warning);
        std::filesystem::copy_file(shipped / "lists.json", dir / "lists.json",
                                   std::filesystem::copy_options::overwrite_existing);
        Edit(dir / "lists.json", [&](nlohmann::json& j) { c.change(j["VfxListSO"]["vfxItemSO"]); });
        engine::LogCapture log;
        GameAssets::LoadFrom(dir);
        std::vector<std::string> names;
        for (const VFXItemSO* v : GameAssets::VfxList().vfxItemSO) names.push_back(v->name);
        EXPECT_EQ(names, c.expected);
        EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, c.warning));
    }
    VFXManager manager;
    manager.vfxListSO = &GameAssets::VfxList();
    engine::LogCapture log;
    EXPECT_EQ(manager.GetVFXItemSO(VfxListSO::kOrbShot)->name, "玩家的子弹攻击");
    EXPECT_EQ(manager.GetVFXItemSO(VfxListSO::kSouls), nullptr);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "特效列表没有第9项（敌人掉落的灵魂），它只有8项"));
    GameAssets::SetDefaultDirectory(shipped);
    GameAssets::LoadFrom(shipped);
    std::filesystem::remove_all(dir);
}

// Each template slot takes only templates of its kind: a dragon as a dragon's shot (every shot
// would make a dragon that shoots too), the bulldozer as a soul or a boss, a food as an earth block.
// The refused name is replaced by the slot's own template, with a warning naming the asset, the slot
// and the template; a template of the right kind and a name no template bears are left as they are.
TEST_F(AssetsTest, EachTemplateSlotTakesOnlyTemplatesOfItsKind) {
    const auto shipped = GameAssets::DefaultDirectory();
    auto dir = CopyOfShipped();
    auto edit = [&](const char* file, const std::function<void(nlohmann::json&)>& change) {
        Edit(dir / file, change);
    };
    edit("vfx.json", [](nlohmann::json& j) {
        j["龙的子弹1"]["vfxItem"] = "普通龙";
        j["灵魂"]["vfxItem"] = "chache";
        j["玩家的子弹攻击"]["vfxItem"] = "龙的子弹2";
    });
    edit("lists.json", [](nlohmann::json& j) {
        j["EnemyListSO"]["Soldiers"] = {"普通龙", "首领"};
        j["EnemyListSO"]["bossList"] = {"chache"};
        j["WallListSO"]["OrdinaryWallList"] = {"苹果"};
        j["DragonListSO"]["RareDragonList"] = {"小兵"};
        j["DragonListSO"]["EpicDragonList"] = {"没有这条龙"};
        j["VfxListSO"]["vfxItemSO"][6] = "灵魂";  // the debris and the souls share one asset
    });
    GameAssets::SetDefaultDirectory(dir);
    engine::LogCapture log;
    GameAssets::LoadFrom(dir);
    const VfxListSO& vfx = GameAssets::VfxList();
    auto slots = [&] {
        std::vector<std::string> names;
        for (const VFXItemSO* v : vfx.vfxItemSO) names.push_back(v->name + ":" + v->vfxItem);
        return names;
    };
    const std::vector<std::string> expected = {
        "龙的子弹1:龙的子弹1", "龙的子弹2:龙的子弹2",
        "龙的子弹3:龙的子弹3", "龙的子弹4:龙的子弹4",
        "龙的子弹5:龙的子弹5", "金币雨:金币雨",
        "灵魂:土块碎片",       "玩家的子弹攻击:龙的子弹2",
        "灵魂:灵魂",           "玩家的子弹暴击攻击:玩家的子弹暴击攻击"};
    EXPECT_EQ(slots(), expected);
    EXPECT_NE(vfx.GetExplosionPS(7), vfx.GetExplosionPS(9));  // the souls' position has a copy of its own
    EXPECT_EQ(GameAssets::EnemyList().Soldiers, (std::vector<std::string>{"小兵", "首领"}));
    EXPECT_EQ(GameAssets::EnemyList().bossList, std::vector<std::string>{"首领"});
    EXPECT_EQ(GameAssets::WallList().OrdinaryWallList, std::vector<std::string>{"普通土块"});
    EXPECT_EQ(GameAssets::DragonList().RareDragonList, std::vector<std::string>{"稀有龙"});
    EXPECT_EQ(GameAssets::DragonList().EpicDragonList, std::vector<std::string>{"没有这条龙"});
    for (const char* warning :
         {"龙的子弹1 的 vfxItem（特效列表第1项：龙的1级射击） 只接受弹丸模板，拒绝了 "
          "普通龙（龙），改用默认模板 龙的子弹1",
          "灵魂 的 vfxItem（特效列表第7项：土块碎片） 只接受特效模板，拒绝了 chache（其他），改用默认模板 "
          "土块碎片",
          "灵魂 的 vfxItem（特效列表第9项：敌人掉落的灵魂） 只接受灵魂模板，拒绝了 土块碎片（特效）",
          "EnemyListSO 的 Soldiers[0] 只接受敌人模板，拒绝了 普通龙（龙），改用默认模板 小兵",
          "EnemyListSO 的 bossList[0] 只接受敌人模板，拒绝了 chache（其他）",
          "WallListSO 的 OrdinaryWallList[0] 只接受土块模板，拒绝了 苹果（其他）",
          "DragonListSO 的 RareDragonList[0] 只接受龙模板，拒绝了 小兵（敌人）"})
        EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, warning)) << warning;
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 7);
    // A deleted save puts the assets back to their files' values, their slots' templates kept.
    GameAssets::RestoreEditorValues();
    EXPECT_EQ(slots(), expected);
    GameAssets::SetDefaultDirectory(shipped);
    std::filesystem::remove_all(dir);
}

// Asset files come from outside like save files: read only as regular files within the same bounds.
TEST_F(AssetsTest, AssetFilesOutsideTheBoundsAreLoggedAndLeftAlone) {
    auto dir = Dir();
    std::filesystem::create_directories(dir / "player.json");
    Write(dir / "items.json",
          R"({"饼": {"kind": "Food", "x": )" + std::string(300, '[') + std::string(300, ']') + "}}");
    engine::LogCapture log;
    GameAssets::LoadFrom(dir);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "player.json (it is a directory"));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "nests deeper than 256 levels"));
    EXPECT_EQ(GameAssets::Item("饼"), nullptr);
    EXPECT_EQ(GameAssets::Player().currentCoin, 0);
    EXPECT_TRUE(std::filesystem::is_directory(dir / "player.json"));
    EXPECT_TRUE(std::filesystem::exists(dir / "items.json"));  // never moved aside
    std::filesystem::remove_all(dir);
}
