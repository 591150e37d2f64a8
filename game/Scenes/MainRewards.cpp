// Scene "Main": the morning upgrade, with the player data, the critical shot's asset and the home.
#include "Home/HomeItem.h"
#include "MainScene.h"
#include "Manager/UpLevelAddPropertyManager.h"
#include "ScriptableObject/GameAssets.h"
#include "engine/log.h"
#include "engine/object.h"

using engine::GameObject;

void BuildMainRewards(const MainBattlePart& battle) {
    GameAssets::EnsureLoaded();
    auto* upgrades =
        GameObject::Create("UpLevelAddPropertyManager")->AddComponent<UpLevelAddPropertyManager>();
    upgrades->playerScriptableObject = &GameAssets::Player();
    upgrades->vfxItemSO = GameAssets::Vfx(VFXItemSO::kCriticalShotName);
    if (battle.home)
        upgrades->homeItem = battle.home;
    else
        engine::Log::Warning("[升级系统] 场景中没有家园，家园血量不参与升级");
}
