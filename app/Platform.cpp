#include "Platform.h"

#include "engine/object.h"

namespace platform {

void UseDataDirectory(const std::string&) {}
bool PressButton(const std::string&) { return false; }
bool SetStick(float, float) { return false; }
bool ReleaseStick() { return false; }
bool TapButton(const std::string&) { return false; }

}  // namespace platform
