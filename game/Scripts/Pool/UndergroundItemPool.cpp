/*
 * Keeps three pools of blocks, one for each level, and throws a block upwards when it is spawned.
 * The three share one factory that differs only in the level it was given, and a level whose
 * template list is empty falls back to ordinary blocks. GetPoolByLevel and GetWallCountByLevel
 * must treat levels alike, since creation uses one to pick the template and the other to pick the
 * pool the block returns to. Awake also registers a count of blocks in use for the state dump.
 */
#include "Pool/UndergroundItemPool.h"

#include <fmt/format.h>

#include <nlohmann/json.hpp>

#include "Pool/GamePool.h"
#include "ScriptableObject/WallListSO.h"
#include "Tools/AutoSaveUtils.h"
#include "engine/log.h"
#include "engine/physics.h"
#include "engine/random.h"
#include "engine/report.h"
#include "engine/scene.h"

using namespace engine;

void UndergroundItemPool::Awake() {
    Instance = this;
    // The level is captured by value, so each pool keeps its own after this function returns.
    auto make = [this](int level) {
        return GamePool::Make([this, level] { return CreateItemByLevel(level); }, ItempoolCapacity,
                              ItempoolMaxCapacity, &GamePool::TakeItem);
    };
    ordinaryPool = make(0);
    mediumPool = make(1);
    advancedPool = make(2);
    // Blocks thrown up by digging and not yet back in the pool.
    StateDump::Register(this, "digBlocksOut", [this] {
        int out = 0;
        // Pools already reset add nothing. With 2 ordinary, 0 medium and 1 advanced block taken,
        // the dump shows 3.
        for (const auto* pool : {&ordinaryPool, &mediumPool, &advancedPool})
            if (*pool) out += (*pool)->CountActive();
        return nlohmann::json(out);
    });
}

void UndergroundItemPool::OnDestroy() {
    // The pools go before the children, so their idle lists are dropped while the objects still
    // exist.
    ordinaryPool.reset();
    mediumPool.reset();
    advancedPool.reset();
    AutoSaveUtils::DestroyChildrenAndSave(transform());
    if (Instance.Get() == this) Instance.Reset();
}

const std::shared_ptr<UndergroundItemPool::GameObjectPool>& UndergroundItemPool::GetPoolByLevel(
    int level) const {
    if (level == 2) return advancedPool;
    if (level == 1) return mediumPool;
    // Any level other than 1 or 2, negative ones included, means ordinary; GetWallCountByLevel
    // follows the same rule.
    return ordinaryPool;
}

int UndergroundItemPool::GetWallCountByLevel(int level) const {
    // A missing asset counts as zero for every level, which makes CreateItemByLevel return null
    // before it reaches the asset.
    if (!UndergroundItem) return 0;
    if (level == 2) return static_cast<int>(UndergroundItem->AdvancedWallList.size());
    if (level == 1) return static_cast<int>(UndergroundItem->MediumlWallList.size());
    return static_cast<int>(UndergroundItem->OrdinaryWallList.size());
}

GameObject* UndergroundItemPool::CreateItemByLevel(int level) {
    // The level really used for both template and return pool. For level 2 with an empty advanced
    // list and four ordinary templates, it becomes 0 and the index is drawn from 0 to 3.
    int used = level;
    int n = GetWallCountByLevel(level);
    if (n == 0) {
        Log::Warning(fmt::format("等级 {} 的墙列表为空，使用普通墙代替", level));
        used = 0;
        n = GetWallCountByLevel(0);
        if (n == 0) {
            Log::Error("所有墙列表都为空！无法创建墙");
            return nullptr;
        }
    }
    const Template* tpl = UndergroundItem->GetWall(Random::Range(0, n), used);
    if (!tpl) {
        Log::Error(fmt::format("[WallPool] 等级 {} 的墙模板为空", used));
        return nullptr;
    }
    GameObject* go = Instantiate(*tpl, transform());
    if (!go) return nullptr;
    GamePool::MarkPooledItem(go, GetPoolByLevel(used));  // a fall-back block returns to the ordinary pool
    return go;
}

// Only takes the block: the throw and the placement are left to the caller.
GameObject* UndergroundItemPool::GetItem(int level) {
    const auto& pool = GetPoolByLevel(level);
    return pool ? pool->Get() : nullptr;
}

GameObject* UndergroundItemPool::ThrowUp(GameObject* go, float force) {
    // The impulse grows with mass so that light and heavy blocks leave at the same speed: mass 3
    // and force 5 give an impulse of 15, a change of 5. The object must not be null; one without a
    // Rigidbody is returned unmoved.
    if (auto* rb = go->GetComponent<Rigidbody>())
        rb->AddForce(Vector3{0.0f, rb->mass * force, 0.0f}, ForceMode::Impulse);
    return go;
}

GameObject* UndergroundItemPool::SpawnItem(Vector3 position, int blockLevel) {
    const auto& pool = GetPoolByLevel(blockLevel);
    if (!pool) {
        Log::Error(fmt::format("[WallPool] 等级 {} 的对象池未初始化！", blockLevel));
        return nullptr;
    }
    GameObject* go = pool->Get();
    if (!go) return nullptr;
    ThrowUp(go, ItemForce);
    go->transform()->SetPositionAndRotation(position, Quaternion::identity());
    return go;
}

// Draws from the ordinary pool whatever the rotation; the overload with a level picks the pool but
// fixes the rotation at identity.
GameObject* UndergroundItemPool::SpawnItem(Vector3 position, std::optional<Quaternion> rotation) {
    if (!ordinaryPool) {
        Log::Error("[WallPool] 等级 0 的对象池未初始化！");
        return nullptr;
    }
    GameObject* go = ordinaryPool->Get();
    if (!go) return nullptr;
    ThrowUp(go, ItemForce);
    go->transform()->SetPositionAndRotation(position, rotation.value_or(Quaternion::identity()));
    return go;
}
