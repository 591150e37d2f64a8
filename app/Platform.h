#pragma once
// The program's link to the engine facilities that script actions drive.
#include <string>

namespace platform {
void UseDataDirectory(const std::string& dir);
// Where the program's settings files live (the account settings' taptap.json).
void UseConfigDirectory(const std::string& dir);
bool PressButton(const std::string& objectName);
bool SetStick(float x, float y);
bool ReleaseStick();
// Clicks the button at that path, or presses the 3D object there with the pointer.
bool TapButton(const std::string& path);
}  // namespace platform
