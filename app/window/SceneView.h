#pragma once
// Where the window looks from: the scene's main camera (the camera tagged "MainCamera") when it
// has one; otherwise a view that follows the object with the game's player tag from behind and
// above, or, without one, looks at the object with its home tag (or the world's origin).
#include <string>

#include "engine/camera.h"

namespace window {

struct SceneView {
    engine::CameraView view;
    std::string source;  // "MainCamera", the player tag, the home tag or "origin"
};

// Behind (towards -z, the way screen-down points on the stick) and above what the view follows.
constexpr engine::Vector3 kFollowOffset{0.0f, 6.0f, -8.0f};
constexpr engine::Vector3 kHomeOffset{0.0f, 13.0f, -17.0f};
constexpr engine::Vector3 kLookAtHeight{0.0f, 1.0f, 0.0f};

SceneView CurrentView();
// The object with the game's player tag, or null.
engine::GameObject* ThePlayer();

}  // namespace window
