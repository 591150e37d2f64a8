#pragma once
// The effect pool of scene "Main": one pool per effect template, made at the template's first spawn.
// Shots, souls, debris and coin sprays come from here and give themselves back; objects handed out
// through SpawnExplosion are listed until they come back.
#include <cstdint>
#include <map>
#include <memory>
#include <optional>

#include "engine/math.h"
#include "engine/object.h"
#include "engine/pool.h"
#include "engine/ref.h"

namespace engine {
struct Template;
}
class VFXItemSO;

class VfxFxPool : public engine::Component {
  public:
    using GameObjectPool = engine::ObjectPool<engine::GameObject>;

    struct PoolData {
        std::shared_ptr<GameObjectPool> Pool;
        const engine::Template* Template = nullptr;
        int Damage = 0;  // set by the first request for the template, or by SetPoolDamage
    };

    static inline engine::Ref<VfxFxPool> Instance;  // the last one created

    int vfxpoolCapacity = 10;
    int vfxpoolMaxCapacity = 20;
    std::map<const engine::Template*, std::unique_ptr<PoolData>> poolDictionary;

    void Awake() override;
    void OnDestroy() override;

    // None (and an error) when the asset or its template is missing.
    engine::GameObject* SpawnExplosion(const VFXItemSO* vfxData, engine::Vector3 position,
                                       std::optional<engine::Quaternion> rotation = std::nullopt);
    // Back to the pool it came from; an object the pool does not know is destroyed.
    void ReleaseExplosion(engine::GameObject* vfxObject);

    std::shared_ptr<GameObjectPool> GetOrCreatePool(const engine::Template* tpl, int damage);
    // A new damage for the template's pool (its asset's damage changed): every shot taken from it
    // from now on carries it. Nothing when the template has no pool yet.
    void SetPoolDamage(const engine::Template* tpl, int damage);
    engine::GameObject* CreateExplosion(PoolData& poolData);
    static void OnGetExplosion(engine::GameObject* explosion);
    void OnReleaseExplosion(engine::GameObject* explosion);
    void OnDestroyExplosion(engine::GameObject* explosion);

    // Objects handed out through SpawnExplosion and not yet given back.
    int HandedOutCount() const { return static_cast<int>(instanceToPoolMap.size()); }

  private:
    struct HandedOut {
        engine::Ref<engine::GameObject> object;
        std::weak_ptr<GameObjectPool> pool;
    };
    // Keyed by instance id, which is never reused, so a destroyed object can never be mistaken for a
    // new one at the same address.
    std::map<uint64_t, HandedOut> instanceToPoolMap;

    static engine::GameObject* TakeLive(GameObjectPool& pool);
};
