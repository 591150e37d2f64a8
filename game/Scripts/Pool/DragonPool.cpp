/*
 * Makes dragons on demand from randomly chosen templates and hands them out through one shared
 * pool. Awake builds the pool and publishes Instance; Start begins a single clean-up of
 * switched-off children. A new dragon is created inside the pool's Get, and SpawnDragon then
 * places it and pushes it downwards. Either way of taking a dragon can yield null.
 */
#include "Pool/DragonPool.h"

#include "Pool/GamePool.h"
#include "engine/log.h"
#include "engine/random.h"
#include "engine/scene.h"

using namespace engine;

void DragonPool::Awake() {
    Instance = this;
    dragonPool = GamePool::Make([this] { return CreateDragon(); }, dragonpoolCapacity, dragonpoolMaxCapacity);
}

void DragonPool::Start() {
    StartCoroutine(ClearInactiveChildrenAtEndOfFrame());
}

void DragonPool::OnDestroy() {
    dragonPool.reset();
    // Another DragonPool may have taken over Instance in its own Awake, so only an entry that
    // still points here is cleared.
    if (Instance.Get() == this) Instance.Reset();
}

Routine DragonPool::ClearInactiveChildrenAtEndOfFrame() {
    co_await WaitForEndOfFrame{};
    GamePool::DestroyInactiveChildren(transform());
}

GameObject* DragonPool::CreateDragon() {
    if (dragon.empty()) return nullptr;
    const std::string& name = dragon[static_cast<size_t>(Random::Range(0, static_cast<int>(dragon.size())))];
    const Template* tpl = Templates::Find(name);
    if (!tpl) {
        Log::Error("[DragonPool] 找不到龙的模板: " + name);
        return nullptr;
    }
    GameObject* go = Instantiate(*tpl, transform());
    if (!go) return nullptr;
    GamePool::MarkPooledItem(go, dragonPool);
    // This tilt lasts only for a new dragon taken through GetDragon; SpawnDragon overwrites it,
    // with identity by default.
    go->transform()->SetRotation(Quaternion::Euler(Random::insideUnitSphere() * 360.0f));
    return go;
}

GameObject* DragonPool::GetDragon() {
    return dragonPool ? dragonPool->Get() : nullptr;
}

GameObject* DragonPool::SpawnDragon(Vector3 position, std::optional<Quaternion> rotation) {
    if (!dragonPool) {
        Log::Error("[DragonPool] 对象池未初始化！");
        return nullptr;
    }
    GameObject* go = dragonPool->Get();
    if (!go) return nullptr;
    go->transform()->SetPositionAndRotation(position, rotation.value_or(Quaternion::identity()));
    GamePool::FallWithSpin(go);
    return go;
}
