/*
 * Supplies the creation, take, return and drop steps that the scene object pools plug into their
 * ObjectPool, plus helpers for marking, dropping and clearing objects. The steps accept null, so a
 * factory that fails to make an object does not break them.
 */
#include "Pool/GamePool.h"

#include "Items/Item.h"
#include "engine/autosave.h"
#include "engine/physics.h"
#include "engine/random.h"

using namespace engine;

std::shared_ptr<GamePool::GameObjectPool> GamePool::Make(std::function<GameObject*()> create, int capacity,
                                                         int maxSize, Step onTake, Step onReturn,
                                                         Step onDrop) {
    return std::make_shared<GameObjectPool>(std::move(create), std::move(onTake), std::move(onReturn),
                                            std::move(onDrop), true, capacity, maxSize);
}

void GamePool::Take(GameObject* go) {
    if (go) go->SetActive(true);
}

// Sets isFromPool on each take, so the mark holds for reused items as well as for new ones.
void GamePool::TakeItem(GameObject* go) {
    if (!go) return;
    go->SetActive(true);
    if (Item* item = go->GetComponent<Item>()) item->isFromPool = true;
    // Handed out again it belongs to the auto-save set like a fresh one (its removal switched the
    // marker off).
    if (auto* marker = go->GetComponent<AutoSave>()) marker->SetEnabled(true);
}

void GamePool::Return(GameObject* go) {
    if (go) go->SetActive(false);
}

void GamePool::Drop(GameObject* go) {
    if (go) Destroy(go);
}

void GamePool::MarkPooledItem(GameObject* go, const std::shared_ptr<GameObjectPool>& pool) {
    // An object without an Item is left unmarked and gets no pool to return to.
    Item* item = go ? go->GetComponent<Item>() : nullptr;
    if (!item) return;
    item->Pool = pool;
    item->isFromPool = true;
    item->isWildItem = true;
}

void GamePool::FallWithSpin(GameObject* go) {
    auto* rb = go ? go->GetComponent<Rigidbody>() : nullptr;
    if (!rb) return;
    // Scaling by mass gives every body the same change of speed: a mass of 2 gets an impulse of
    // 40, which is 20 downwards, as for a mass of 1. The spin is not scaled, so heavier bodies
    // tend to turn less.
    rb->AddForce(Vector3{0.0f, -20.0f * rb->mass, 0.0f}, ForceMode::Impulse);
    rb->AddTorque(Vector3{Random::Range(-2.0f, 2.0f), Random::Range(-2.0f, 2.0f), Random::Range(-2.0f, 2.0f)},
                  ForceMode::Impulse);
}

void GamePool::DestroyInactiveChildren(Transform* parent) {
    if (!parent) return;
    // Runs backwards because DestroyImmediate removes the child at once and moves the later ones
    // down an index.
    for (int i = parent->childCount() - 1; i >= 0; --i) {
        GameObject* child = parent->GetChild(i)->gameObject();
        // Tests the whole hierarchy, so under a switched-off parent every child counts as inactive
        // and goes.
        if (!child->activeInHierarchy()) DestroyImmediate(child);
    }
}
