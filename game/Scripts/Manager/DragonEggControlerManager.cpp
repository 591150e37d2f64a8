/*
 * Turns broken dig cells into dragon eggs under a cap. RecordDigNumber runs for each break: it
 * raises the break counter, compares it with a threshold that depends on the dragons in the scene,
 * and on success takes an egg slot, saves and spawns the egg. UpdateTotalEggsGenerated is the way
 * back and frees a slot. Both paths call LoadData first, so they work on the saved counters even
 * before Awake has run.
 */
#include "Manager/DragonEggControlerManager.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "Data/SeedData.h"
#include "Items/Seed.h"
#include "engine/log.h"
#include "engine/physics.h"
#include "engine/random.h"
#include "engine/report.h"
#include "engine/save.h"
#include "engine/scene.h"

using namespace engine;

namespace {
nlohmann::json Position(const Transform* t) {
    Vector3 p = t->position();
    return nlohmann::json::array({p.x, p.y, p.z});
}

nlohmann::json EggsInScene() {
    nlohmann::json eggs = nlohmann::json::array();
    for (Seed* seed : GameObject::FindObjectsOfType<Seed>()) {
        const SeedData& d = seed->SeedData();
        eggs.push_back({{"planted", d.isPlanted},
                        {"growth", d.currentGrowthTimer},
                        {"need", d.needMaxSeedTimer},
                        {"mature", d.isMature},
                        {"home", d.inScene == InScene::家园},
                        {"position", Position(seed->transform())}});
    }
    return eggs;
}
}  // namespace

void DragonEggControlerManager::Awake() {
    if (!Instance) Instance = this;
    LoadData();
    StateDump::Register(this, kDigNumberKey, [this] { return nlohmann::json(_digNumber); });
    StateDump::Register(this, kTotalEggsKey, [this] { return nlohmann::json(_totalEggsGenerated); });
    StateDump::Register(this, "eggs", [] { return EggsInScene(); });
}

// Read at creation: a dragon loaded dead gives its slot back in its first frame, and that save must
// start from the saved counters, not from zero.
void DragonEggControlerManager::LoadData() {
    if (loaded) return;
    loaded = true;
    // A missing key leaves the member at its present value.
    if (SaveFiles::KeyExists(kDigNumberKey)) _digNumber = SaveFiles::Load<int>(kDigNumberKey, _digNumber);
    if (SaveFiles::KeyExists(kTotalEggsKey))
        _totalEggsGenerated = SaveFiles::Load<int>(kTotalEggsKey, _totalEggsGenerated);
}

void DragonEggControlerManager::OnDestroy() {
    // Only the registered instance writes on its way out; a later copy would overwrite the
    // counters with its own.
    if (Instance.Get() == this) SaveData();
}

void DragonEggControlerManager::SaveData() {
    // Without this, a save made before the first load would write zeros over the stored counters.
    LoadData();
    bool ok = SaveFiles::SaveMany(SaveFiles::MainFile(), [this](SaveFiles::Batch& b) {
        b.Save(kDigNumberKey, _digNumber);
        b.Save(kTotalEggsKey, _totalEggsGenerated);
    });
    if (!ok) Log::Error("[DragonEggControlerManager] 龙蛋计数保存失败");
}

bool DragonEggControlerManager::IsMaxEggsGenerated() const {
    return _totalEggsGenerated >= maxEggsGenerated;
}

// One dragon asks for at least 6 breaks and two for at least 20; from three on the count has to
// reach kNoMoreEggs. A negative number is treated like no dragons.
int DragonEggControlerManager::GetRequiredDigCount(int dragons) const {
    switch (dragons) {
        case 0:
            return FirstdigNumber;
        case 1:
            return Random::Range(6, 9);
        case 2:
            return Random::Range(20, 26);
        default:
            return dragons < 0 ? FirstdigNumber : kNoMoreEggs;
    }
}

GameObject* DragonEggControlerManager::RecordDigNumber(Vector3 pos) {
    LoadData();
    const int dragons = static_cast<int>(GameObject::FindGameObjectsWithTag("Dragon").size());
    if (IsMaxEggsGenerated()) {
        // Breaks made at the cap are not stored up: once a slot is free, counting starts from
        // zero.
        _digNumber = 0;
        SaveData();
        return nullptr;
    }
    _digNumber += 1;
    // With no dragons the first break gives 1, below 2, and is only saved; the second reaches 2
    // and earns the egg. With one or two dragons the threshold is drawn again at each break, so
    // the exact break that succeeds varies.
    if (_digNumber < GetRequiredDigCount(dragons)) {
        SaveData();
        return nullptr;
    }
    _digNumber = 0;
    if (!Templates::Find(DragonEgg)) {  // no egg can come out: its slot is not taken
        // The break count is already back at zero, so the next try needs a full run of breaks.
        Log::Error("[DragonEggControlerManager] 找不到龙蛋模板: " + DragonEgg);
        SaveData();
        return nullptr;
    }
    _totalEggsGenerated += 1;
    SaveData();
    return CreateDragonEgg(pos);
}

// Leaves the counters alone: the slot is taken by RecordDigNumber, and an egg made by a direct
// call does not count towards the cap.
GameObject* DragonEggControlerManager::CreateDragonEgg(Vector3 pos) {
    const Template* tpl = Templates::Find(DragonEgg);
    if (!tpl) {
        Log::Error("[DragonEggControlerManager] 找不到龙蛋模板: " + DragonEgg);
        return nullptr;
    }
    GameObject* egg = Instantiate(*tpl, pos, Quaternion::identity());
    // The upward impulse throws the egg out of the cell; a template without a Rigidbody simply
    // stays at the given position.
    if (auto* rb = egg->GetComponent<Rigidbody>()) rb->AddForce(Vector3::up() * 50.0f, ForceMode::Impulse);
    return egg;
}

void DragonEggControlerManager::UpdateTotalEggsGenerated() {
    LoadData();
    // At a cap of 3, going from 3 to 2 makes IsMaxEggsGenerated false, and breaks count again.
    _totalEggsGenerated = std::max(_totalEggsGenerated - 1, 0);
    SaveData();
}

bool DragonEggControlerManager::GiveSlotBack(const char* who) {
    if (!Instance) {
        Log::Warning(std::string(who) + " DragonEggControlerManager.Instance 未找到，龙蛋名额未归还");
        return false;
    }
    Instance->UpdateTotalEggsGenerated();
    return true;
}
