#include "Tools/AutoSaveUtils.h"

// The auto-save manager is not part of the engine yet: until it is, there is never a manager.
bool AutoSaveUtils::ManagerExists() {
    return false;
}

bool AutoSaveUtils::SaveIfPresent() {
    return false;
}
