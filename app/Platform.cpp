#include "Platform.h"

#include "engine/account.h"
#include "engine/input.h"
#include "engine/object.h"
#include "engine/prefs.h"
#include "engine/save.h"
#include "engine/touch.h"
#include "engine/ui.h"

namespace platform {

bool UseDataDirectory(const std::string& dir, std::string& why) {
    if (engine::SaveFiles::ClaimDirectory(dir, why) == engine::SaveFiles::Claim::Taken) {
        engine::PlayerPrefs::UseDirectory(dir);
        engine::SaveFiles::SetDataDirectory(dir);
        return true;
    }
    engine::PlayerPrefs::UseCopyOf(dir);
    engine::SaveFiles::UseCopyOf(dir);
    return false;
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
    if (go && !go->GetComponent<engine::Button>()) return engine::Input::PressPointerOn(*go);
    return engine::Button::Tap(path);
}

}  // namespace platform
