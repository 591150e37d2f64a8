#pragma once
// Where display widgets sit on a landscape screen (a canvas 720 units high): small helpers the
// scenes' layouts share, and the layouts of the displays more than one scene carries.
#include <string>

#include "engine/math.h"

namespace engine {
class GameObject;
struct Template;
}  // namespace engine

namespace HudLayout {

// The object at a slash path under `root`, inactive ones included; null when there is none.
engine::GameObject* Find(engine::GameObject* root, const std::string& path);
// Pinned to one point of its parent (0..1 each way), which is also its own pivot.
void Pin(engine::GameObject* go, engine::Vector2 anchor, engine::Vector2 position, engine::Vector2 size);
// Covering its parent, less `inset` on every side.
void Cover(engine::GameObject* go, float inset = 0.0f);
// The font size and colour of the object's text.
void Style(engine::GameObject* go, int fontSize, engine::Color color = engine::Color::white());
// A plain image behind the object's contents, unless it has an image already.
void Backdrop(engine::GameObject* go, engine::Color color);
// A button's label text covering the button.
void ButtonLabel(engine::GameObject* button, int fontSize);

// A slider's handle standing at its value, a little taller than the track (the window draws it).
void SliderHandle(engine::GameObject* slider);

// The message feed's line: as wide as the feed, so that a message stays on one line, and large
// enough to be read at a glance over the world.
const engine::Template& MessageLine();

// The settings panel made by BuildSettingsPanel: its button left of the top-right corner, its
// window in the middle with the two volume sliders (labelled, with handles) and the buttons below them.
void LayOutSettingsPanel(engine::GameObject* settings);
// The home interior's display: leave and delete-save buttons, the sleep button and its bar, the
// first-start window.
void LayOutHomeHud(engine::GameObject* canvas, engine::GameObject* controls);

}  // namespace HudLayout
