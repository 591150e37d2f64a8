#pragma once
// The hatcher of the world scene: turns a ripe egg into a dragon of a random rarity (60 % ordinary,
// 30 % rare, 10 % epic by default). It also lists the scene's dragons in the state dump.
#include <string>

#include "Data/DragonType.h"
#include "engine/math.h"
#include "engine/object.h"
#include "engine/ref.h"

class DragonListSO;

class DragonItemManager : public engine::Component {
  public:
    // Set by every instance when created: the last one wins.
    static inline engine::Ref<DragonItemManager> Instance;

    ::DragonListSO* dragonListSo = nullptr;  // the dragon templates by rarity; lives for the process
    int ordinaryChance = 60;
    int rareChance = 30;
    int epicChance = 10;

    ::DragonListSO* DragonListSO() const { return dragonListSo; }

    void Awake() override;

    // A dragon of a random rarity at `position`, placed at home at level 1; none (logged) when the
    // rarity has no template.
    engine::GameObject* CreateNewRandomDragon(engine::Vector3 position);
    DragonType GetRandomDragonType() const;
    // The rarity a roll r (1 to 100) gives with these chances.
    static DragonType DragonTypeForRoll(int r, int ordinary, int rare);
    void SetDragonChances(int ordinary, int rare, int epic);
    std::string GetCurrentChances() const;
};
