/*
 * Saves the auto-save set for callers that may run without a manager, and folds clearing a
 * parent's children into one such save.
 */
#include "Tools/AutoSaveUtils.h"

#include "engine/autosave.h"
#include "engine/object.h"

bool AutoSaveUtils::ManagerExists() {
    return static_cast<bool>(engine::AutoSaveManager::Instance);
}

bool AutoSaveUtils::SaveIfPresent() {
    engine::AutoSaveManager* manager = engine::AutoSaveManager::Instance.Get();
    if (!manager) return false;
    manager->Save();
    return true;
}

void AutoSaveUtils::DestroyChildrenAndSave(engine::Transform* parent) {
    if (!parent) return;
    auto children = parent->children();
    for (engine::Transform* child : children) engine::Destroy(child->gameObject());
    // One save for the batch, not one per child.
    if (!children.empty()) SaveIfPresent();
}
