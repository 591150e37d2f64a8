#pragma once
// The configuration assets of the game, read from the JSON files of the asset folder at start.
// Every asset starts from its class defaults; a file fills what it holds. A file that is missing or
// cannot be parsed is logged and its assets keep the defaults. Assets live for the process.
//
//   player.json  the player data asset's editor values ("playerData" of the save file is read over them)
//   items.json   item assets by asset name: {"name": {"kind": "Food", "itemName": ..., ...}}
//   vfx.json     effect assets by asset name
//   lists.json   {"DragonListSO": {...}, "EnemyListSO": {...}, "WallListSO": {...}, "VfxListSO":
//   {"vfxItemSO": [names]}}
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "ScriptableObject/BaseItemScriptableObject.h"
#include "ScriptableObject/DragonListSO.h"
#include "ScriptableObject/EnemyListSO.h"
#include "ScriptableObject/PlayerScriptableObject.h"
#include "ScriptableObject/VFXItemSO.h"
#include "ScriptableObject/VfxListSO.h"
#include "ScriptableObject/WallListSO.h"

class GameAssets {
  public:
    // Loads once per process (the first access loads from the default folder).
    static void EnsureLoaded();
    // Drops every asset and reads them again from `dir` (tests, or a chosen folder).
    static void LoadFrom(const std::filesystem::path& dir);
    // The folder EnsureLoaded reads, set by the program (its installed asset folder) or the tests.
    static std::filesystem::path DefaultDirectory();
    static void SetDefaultDirectory(const std::filesystem::path& dir);
    // Puts the state that the save file holds back to the assets' editor values, in place: the
    // player data (carried items dropped) and the effects' damage ranges. For a deleted save.
    static void RestoreEditorValues();
    // Forgets every asset, as at process start: the next access reads them again (from the same folder).
    static void ResetStatics();

    static PlayerScriptableObject& Player();
    static DragonListSO& DragonList();
    static EnemyListSO& EnemyList();
    static WallListSO& WallList();
    static VfxListSO& VfxList();
    // None when no asset has that name.
    static BaseItemScriptableObject* Item(std::string_view name);
    static VFXItemSO* Vfx(std::string_view name);
    template <class T>
    static T* ItemAs(std::string_view name) {
        return dynamic_cast<T*>(Item(name));
    }

  private:
    struct Store;
    static Store& S();
};
