/*
 * Passes the program's requests on to the engine: where saves, preferences and settings live, and
 * what a script presses or moves. Choosing the data directory is the step with a decision in it:
 * the directory is claimed first, and the claim's result settles whether saves and preferences
 * write there or work on a copy. Both are switched together in either case, so they stay on the
 * same directory.
 */
#include "Platform.h"

#include <chrono>
#include <cstdio>

#include "engine/account.h"
#include "engine/input.h"
#include "engine/object.h"
#include "engine/prefs.h"
#include "engine/save.h"
#include "engine/touch.h"
#include "engine/ui.h"

namespace platform {

bool UseDataDirectory(const std::string& dir, double waitSeconds, std::string& why) {
    using engine::SaveFiles;
    // Asked without a wait first, so that a free directory is taken silently and a held one is
    // announced before the program stands still.
    SaveFiles::Claim claim = SaveFiles::ClaimDirectory(dir, why);
    if (claim == SaveFiles::Claim::InUse && waitSeconds > 0) {
        // A game that is quitting lets go within moments; the wait is bounded all the same.
        std::fprintf(stderr,
                     "game: another game process holds the data directory %s; waiting up to %g s for it\n",
                     dir.c_str(), waitSeconds);
        const auto start = std::chrono::steady_clock::now();
        claim = SaveFiles::ClaimDirectory(dir, why, waitSeconds);
        const double waited = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        if (claim == SaveFiles::Claim::Taken)
            std::fprintf(stderr, "game: the data directory %s was let go after %.2f s; saving there\n",
                         dir.c_str(), waited);
        else if (claim == SaveFiles::Claim::InUse)
            why += ", still after " + std::to_string(static_cast<int>(waitSeconds)) + " s";
    }
    // Reached with the first claim or the one after the wait; a result other than Taken ends in
    // the copy.
    if (claim == SaveFiles::Claim::Taken) {
        engine::PlayerPrefs::UseDirectory(dir);
        SaveFiles::SetDataDirectory(dir);
        return true;
    }
    PlayWithoutSaving(dir);
    return false;
}
void PlayWithoutSaving(const std::string& dir) {
    engine::PlayerPrefs::UseCopyOf(dir);
    engine::SaveFiles::UseCopyOf(dir);
}
void UseConfigDirectory(const std::string& dir) {
    engine::AccountSettings::SetConfigDirectory(dir);
}
bool PressButton(const std::string& objectName) {
    return engine::TouchInput::Press(objectName);
}
bool SetStick(float x, float y) {
    return engine::TouchInput::SetStick(x, y);
}
bool ReleaseStick() {
    return engine::TouchInput::ReleaseStick();
}
// A button is clicked; any other object is pressed with the pointer, as if it hit the object.
bool TapButton(const std::string& path) {
    engine::GameObject* go = engine::GameObject::Find(path);
    // A path that finds nothing goes on to Button::Tap as well, whose answer is then the result.
    if (go && !go->GetComponent<engine::Button>()) return engine::Input::PressPointerOn(*go);
    return engine::Button::Tap(path);
}

}  // namespace platform
