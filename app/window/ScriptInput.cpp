/*
 * Feeds script keys and clicks to the input mapper, passing key names through SDL first so that
 * different spellings of a key become one.
 */
#include "ScriptInput.h"

#include <SDL.h>

#include "SceneView.h"
#include "UiLayout.h"

namespace window {

std::string KeyName(std::string_view key) {
    // The copy supplies the terminating null that a string_view need not have.
    SDL_Keycode code = SDL_GetKeyFromName(std::string(key).c_str());
    return code == SDLK_UNKNOWN ? std::string() : SDL_GetKeyName(code);
}

bool HeadlessInput::KeyDown(std::string_view key) {
    const std::string name = KeyName(key);
    if (name.empty()) return false;
    mapper_.KeyDown(name);
    return true;
}

bool HeadlessInput::KeyUp(std::string_view key) {
    const std::string name = KeyName(key);
    if (name.empty()) return false;
    mapper_.KeyUp(name);
    return true;
}

bool HeadlessInput::Click(engine::Vector2 position) {
    engine::Vector2 size = engine::Screen::size();
    engine::CameraView view = CurrentView().view;
    // Laid out again for each click, so that press and release both meet targets matching the
    // scene as it is now.
    mapper_.SetInterface(LayOutInterface(size, view), view, size);
    mapper_.PointerDown(0, position);
    mapper_.PointerUp(0, position);
    return true;
}

}  // namespace window
