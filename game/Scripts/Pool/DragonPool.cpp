#include "Pool/DragonPool.h"

#include "Items/Item.h"
#include "engine/log.h"
#include "engine/physics.h"
#include "engine/random.h"
#include "engine/scene.h"

using namespace engine;

void DragonPool::Awake() {
    Instance = this;
    dragonPool =
        std::make_shared<GameObjectPool>([this] { return CreateDragon(); }, &OnGetDragon, &OnReleaseDragon,
                                         &OnDestroyDragon, true, dragonpoolCapacity, dragonpoolMaxCapacity);
}

void DragonPool::Start() {
    StartCoroutine(ClearInactiveChildrenAtEndOfFrame());
}

void DragonPool::OnDestroy() {
    dragonPool.reset();
    if (Instance.Get() == this) Instance.Reset();
}

Routine DragonPool::ClearInactiveChildrenAtEndOfFrame() {
    co_await WaitForEndOfFrame{};
    for (int i = transform()->childCount() - 1; i >= 0; --i) {
        GameObject* child = transform()->GetChild(i)->gameObject();
        if (!child->activeInHierarchy()) DestroyImmediate(child);
    }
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
    if (Item* item = go->GetComponent<Item>()) {
        item->Pool = dragonPool;
        item->isFromPool = true;
        item->isWildItem = true;
    }
    go->transform()->SetRotation(Quaternion::Euler(Random::insideUnitSphere() * 360.0f));
    return go;
}

void DragonPool::OnGetDragon(GameObject* dragonObject) {
    if (dragonObject) dragonObject->SetActive(true);
}

void DragonPool::OnReleaseDragon(GameObject* dragonObject) {
    if (dragonObject) dragonObject->SetActive(false);
}

void DragonPool::OnDestroyDragon(GameObject* dragonObject) {
    if (dragonObject) Destroy(dragonObject);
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
    if (auto* rb = go->GetComponent<Rigidbody>()) {
        rb->AddForce(Vector3{0.0f, -20.0f * rb->mass, 0.0f}, ForceMode::Impulse);
        rb->AddTorque(
            Vector3{Random::Range(-2.0f, 2.0f), Random::Range(-2.0f, 2.0f), Random::Range(-2.0f, 2.0f)},
            ForceMode::Impulse);
    }
    return go;
}
