// One configuration asset file as the game finds it in its asset folder (ASSET_FILE: player.json,
// items.json, vfx.json or lists.json; the others as shipped): read by the asset store, every asset
// asked for what its users ask (item data drawn, list entries by index and rarity, effects by
// level), then scene "Main" built and run on them.
#include <filesystem>

#include "Data/DragonType.h"
#include "FuzzSupport.h"
#include "GameRun.h"
#include "ScriptableObject/DragonSO.h"
#include "ScriptableObject/FoodDataScriptableObject.h"
#include "ScriptableObject/GameAssets.h"
#include "ScriptableObject/PetBirdDataSO.h"
#include "ScriptableObject/SeedDataScriptableObject.h"
#include "engine/random.h"

namespace fs = std::filesystem;

namespace {
const char* const kAssetFiles[] = {"player.json", "items.json", "vfx.json", "lists.json"};
const char* const kItemNames[] = {"苹果",   "蘑菇",   "普通土块", "中等土块", "高级土块", "龙蛋",
                                  "普通龙", "稀有龙", "史诗龙",   "宠物鸟",   "玩偶"};

void AskEveryAsset() {
    for (const char* name : kItemNames) {
        if (auto* food = GameAssets::ItemAs<FoodDataScriptableObject>(name)) food->GetFoodData();
        if (auto* dragon = GameAssets::ItemAs<DragonSO>(name)) dragon->GetDragonData();
        if (auto* bird = GameAssets::ItemAs<PetBirdDataSO>(name)) bird->GetPetBirdData();
        if (auto* seed = GameAssets::ItemAs<SeedDataScriptableObject>(name)) {
            seed->StartPlantingGrowth();
            seed->GetRandomDragonEggTexture();
        }
    }
    for (DragonType t : {DragonType::普通, DragonType::稀有, DragonType::史诗})
        GameAssets::DragonList().GetDragonModel(t);
    const EnemyListSO& enemies = GameAssets::EnemyList();
    for (int i = -1; i <= enemies.SoldiersCount(); ++i) enemies.GetSoldiers(i);
    for (int i = -1; i <= enemies.bossCount(); ++i) enemies.GetBoss(i);
    for (int type = -1; type <= 3; ++type)
        for (int index = -1; index <= 3; ++index) GameAssets::WallList().GetWall(index, type);
    for (int level = -1; level <= 12; ++level)
        if (VFXItemSO* v = GameAssets::VfxList().GetExplosionPS(level)) {
            v->VfxTemplate();
            v->OnLoad();
        }
    GameAssets::Player().GetHungerSliderValue();
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    const fs::path assets = fuzz::Scratch() / "assets", dir = fuzz::Scratch() / "data";
    fuzz::QuietLog();
    fuzz::RegisterGameOnce();
    static const bool copied = [&] {
        fuzz::Empty(assets);
        for (const char* f : kAssetFiles) fs::copy_file(fuzz::ShippedAssets() / f, assets / f);
        return true;
    }();
    (void)copied;
    fuzz::WriteFile(assets / ASSET_FILE, input);
    engine::Random::InitState(1);
    GameAssets::LoadFrom(assets);
    AskEveryAsset();
    fuzz::Empty(dir);
    fuzz::RunScene(dir, assets, "Main", 10, true);
    return 0;
}
