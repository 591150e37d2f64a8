/*
 * Runs one delayed pass over the direct children and destroys those that carry an Item.
 */
#include "Pool/PoolTransformDes.h"

#include "Items/Item.h"

using namespace engine;

void PoolTransformDes::Start() {
    StartCoroutine(ClearCarryableChildren());
}

Routine PoolTransformDes::ClearCarryableChildren() {
    for (int i = 0; i < 3; ++i) co_await WaitForEndOfFrame{};
    co_await WaitForSeconds(0.3f);
    // Backwards, so that an immediate removal cannot shift children not yet visited.
    for (int i = transform()->childCount() - 1; i >= 0; --i) {
        GameObject* child = transform()->GetChild(i)->gameObject();
        if (child->GetComponent<Item>()) DestroyImmediate(child);
    }
}
