/*
 * Hands out effect objects from one pool per template and takes them back. A spawn looks up or
 * builds the template's pool, takes an object that is not waiting to be destroyed, places it and
 * lists it by instance id with a weak handle to its pool. A release follows that handle back, and
 * the callbacks set in GetOrCreatePool take the object off the list.
 */
#include "Pool/VfxFxPool.h"

#include <nlohmann/json.hpp>

#include "Items/ExplosionVfx.h"
#include "Items/GoldParticle.h"
#include "Items/Soul.h"
#include "Pool/GamePool.h"
#include "ScriptableObject/VFXItemSO.h"
#include "Tools/AutoSaveUtils.h"
#include "Vfxs/Dragon_ProjectileMover.h"
#include "engine/log.h"
#include "engine/report.h"
#include "engine/scene.h"

using namespace engine;

void VfxFxPool::Awake() {
    Instance = this;
    StateDump::Register(this, "souls", [this] {
        int flying = 0;
        for (Soul* soul : GetComponentsInChildren<Soul>()) flying += soul->isActiveAndEnabled() ? 1 : 0;
        return nlohmann::json(flying);
    });
}

void VfxFxPool::OnDestroy() {
    // Drop the idle lists first, while every pooled object still exists.
    poolDictionary.clear();
    instanceToPoolMap.clear();
    AutoSaveUtils::DestroyChildrenAndSave(transform());
    // A pool object created later has already put itself in Instance, and this one must not clear
    // that.
    if (Instance.Get() == this) Instance.Reset();
}

// `damage` counts only when the pool is built: after a first call with 5, a call with 8 returns
// the same pool, still at 5, until SetPoolDamage changes it.
std::shared_ptr<VfxFxPool::GameObjectPool> VfxFxPool::GetOrCreatePool(const Template* tpl, int damage) {
    auto it = poolDictionary.find(tpl);
    if (it == poolDictionary.end()) {
        auto data = std::make_unique<PoolData>();
        data->Template = tpl;
        data->Damage = damage;
        // The creation callback keeps this raw pointer. The record sits behind a unique_ptr, so
        // its address holds when the entry moves into the map, and objects created later see a
        // changed damage.
        PoolData* record = data.get();
        data->Pool = GamePool::Make([this, record] { return CreateExplosion(*record); }, vfxpoolCapacity,
                                    vfxpoolMaxCapacity, &OnGetExplosion,
                                    [this](GameObject* go) { OnReleaseExplosion(go); },
                                    [this](GameObject* go) { OnDestroyExplosion(go); });
        it = poolDictionary.emplace(tpl, std::move(data)).first;
    }
    return it->second->Pool;
}

void VfxFxPool::SetPoolDamage(const Template* tpl, int damage) {
    auto it = poolDictionary.find(tpl);
    if (it != poolDictionary.end()) it->second->Damage = damage;
}

GameObject* VfxFxPool::CreateExplosion(PoolData& poolData) {
    if (!poolData.Template) return nullptr;
    GameObject* go = Instantiate(*poolData.Template, transform());
    if (!go) return nullptr;
    if (auto* mover = go->GetComponent<Dragon_ProjectileMover>()) {
        mover->Pool = poolData.Pool;
        mover->damage = poolData.Damage;
    }
    if (auto* gold = go->GetComponent<GoldParticle>()) gold->enemyPool = poolData.Pool;
    if (auto* plain = go->GetComponent<ExplosionVfx>()) plain->Pool = poolData.Pool;
    if (auto* soul = go->GetComponent<Soul>()) soul->soulPool = poolData.Pool;
    return go;
}

void VfxFxPool::OnGetExplosion(GameObject* explosion) {
    // One that waits to be destroyed stays as it is: TakeLive passes it over.
    if (explosion && !explosion->pendingDestroy()) GamePool::Take(explosion);
}

void VfxFxPool::OnReleaseExplosion(GameObject* explosion) {
    if (!explosion) return;
    GamePool::Return(explosion);
    // Created objects carry their pool and may go back to it directly, so unlisting here covers
    // them as well as ReleaseExplosion.
    instanceToPoolMap.erase(explosion->GetInstanceID());
}

void VfxFxPool::OnDestroyExplosion(GameObject* explosion) {
    if (!explosion) return;
    instanceToPoolMap.erase(explosion->GetInstanceID());
    GamePool::Drop(explosion);
}

// An object given back twice is destroyed at the end of the frame while its pool still holds it
// idle; until then the pool would hand it out again. Such objects are passed over.
GameObject* VfxFxPool::TakeLive(GameObjectPool& pool) {
    GameObject* go = pool.Get();
    while (go && go->pendingDestroy()) go = pool.Get();
    return go;
}

GameObject* VfxFxPool::SpawnExplosion(const VFXItemSO* vfxData, Vector3 position,
                                      std::optional<Quaternion> rotation) {
    const Template* tpl = vfxData ? vfxData->VfxTemplate() : nullptr;
    if (!tpl) {
        Log::Error("[VfxFxPool] vfxData 或 vfxItem 为空！");
        return nullptr;
    }
    // After this call the template has an entry, so poolDictionary[tpl] below finds it and inserts
    // no empty one.
    std::shared_ptr<GameObjectPool> pool = GetOrCreatePool(tpl, vfxData->Damage());
    GameObject* go = TakeLive(*pool);
    if (!go) return nullptr;
    // A reused shot carries the pool's damage as it stands now.
    if (auto* mover = go->GetComponent<Dragon_ProjectileMover>()) mover->damage = poolDictionary[tpl]->Damage;
    go->transform()->SetPosition(position);
    // Without a rotation the effect is tipped by -90 degrees about x and takes the pool object's
    // own y and z: with the pool at (0, 30, 0) it gets (-90, 30, 0).
    if (!rotation) {
        Vector3 own = transform()->eulerAngles();
        rotation = Quaternion::Euler({-90.0f, own.y, own.z});
    }
    go->transform()->SetRotation(*rotation);
    instanceToPoolMap[go->GetInstanceID()] = HandedOut{go, pool};
    if (auto* plain = go->GetComponent<ExplosionVfx>(); plain && plain->Pool.expired()) plain->Pool = pool;
    return go;
}

void VfxFxPool::ReleaseExplosion(GameObject* vfxObject) {
    if (!vfxObject) {
        Log::Warning("[VfxFxPool] 尝试回收空对象");
        return;
    }
    // Two cases fall through to destruction: the id is not listed, or it is but its pool is gone
    // and the weak handle no longer locks. The erase below serves the second.
    auto it = instanceToPoolMap.find(vfxObject->GetInstanceID());
    if (it != instanceToPoolMap.end())
        if (auto pool = it->second.pool.lock()) {
            pool->Release(vfxObject);  // its return step forgets the object
            return;
        }
    Log::Warning("[VfxFxPool] 无法找到对象 " + vfxObject->name() + " 对应的对象池，直接销毁");
    instanceToPoolMap.erase(vfxObject->GetInstanceID());
    Destroy(vfxObject);
}
