#include "Platform.h"

#include "engine/account.h"
#include "engine/input.h"
#include "engine/object.h"
#include "engine/prefs.h"
#include "engine/save.h"
#include "engine/touch.h"
#include "engine/ui.h"

namespace platform {

void UseDataDirectory(const std::string& dir) {
    engine::PlayerPrefs::UseDirectory(dir);
    engine::SaveFiles::SetDataDirectory(dir);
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
