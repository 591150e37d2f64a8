#include "Tools/AutoSaveUtils.h"

#include "engine/autosave.h"

bool AutoSaveUtils::ManagerExists() {
    return static_cast<bool>(engine::AutoSaveManager::Instance);
}

bool AutoSaveUtils::SaveIfPresent() {
    engine::AutoSaveManager* manager = engine::AutoSaveManager::Instance.Get();
    if (!manager) return false;
    manager->Save();
    return true;
}
