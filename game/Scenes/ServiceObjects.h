#pragma once
// Objects that more than one scene carries: the process-wide services (every scene brings its copy
// so that it can be the first scene; the first instance stays and later copies remove themselves)
// and the settings panel.
#include <functional>
#include <string>

namespace engine {
class GameObject;
}

// A new child object under `parent` (a root object when there is none).
engine::GameObject* SceneChild(engine::GameObject* parent, const std::string& name);
// A child with a button that calls `onClick`, and a label when one is given.
engine::GameObject* SceneButton(engine::GameObject* parent, const std::string& name,
                                std::function<void()> onClick, const std::string& label = "");

engine::GameObject* BuildAudioService();
engine::GameObject* BuildTransitionService();
engine::GameObject* BuildResourceLoader();
// The settings panel under the display root: "设置/设置按钮" opens its window "设置面板".
engine::GameObject* BuildSettingsPanel(engine::GameObject* canvas);
