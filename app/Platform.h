#pragma once
// The program's link to the engine facilities that script actions drive.
#include <string>

namespace platform {
// Saves into `dir` when this process is the one that writes it. Another game process that holds it
// is waited for up to `waitSeconds` (said on stderr when the wait begins, and when it ends in the
// claim). Else (still held, or its lock file is unusable) reads what is there and keeps every change
// in memory: false, with the reason in `why`.
bool UseDataDirectory(const std::string& dir, double waitSeconds, std::string& why);
// Plays on the saves and preferences of `dir` as they stand (none: empty path), writing nothing.
void PlayWithoutSaving(const std::string& dir);
// Where the program's settings files live (the account settings' taptap.json).
void UseConfigDirectory(const std::string& dir);
bool PressButton(const std::string& objectName);
bool SetStick(float x, float y);
bool ReleaseStick();
// Clicks the button at that path, or presses the 3D object there with the pointer.
bool TapButton(const std::string& path);
}  // namespace platform
