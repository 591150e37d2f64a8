#include "ScriptInput.h"

#include "SceneView.h"
#include "UiLayout.h"

namespace window {

bool HeadlessInput::KeyDown(std::string_view key) {
    mapper_.KeyDown(key);
    return true;
}

bool HeadlessInput::KeyUp(std::string_view key) {
    mapper_.KeyUp(key);
    return true;
}

bool HeadlessInput::Click(engine::Vector2 position) {
    engine::Vector2 size = engine::Screen::size();
    engine::CameraView view = CurrentView().view;
    mapper_.SetInterface(LayOutInterface(size, view), view, size);
    mapper_.PointerDown(0, position);
    mapper_.PointerUp(0, position);
    return true;
}

}  // namespace window
