#include "SceneView.h"

#include "engine/object.h"

using namespace engine;

namespace window {

namespace {
SceneView Following(Vector3 target, Vector3 offset, std::string source) {
    SceneView v{CameraView::LookingAt(target + offset, target + kLookAtHeight), std::move(source)};
    v.view.farClipPlane = 500.0f;
    return v;
}
}  // namespace

SceneView CurrentView() {
    if (Camera* cam = Camera::main()) return {cam->view(), "MainCamera"};
    if (GameObject* player = GameObject::FindWithTag("Player"))
        return Following(player->transform()->position(), kFollowOffset, "Player");
    GameObject* home = GameObject::Find("家树墩");
    if (!home) home = GameObject::FindWithTag("Home");
    if (home) return Following(home->transform()->position(), kHomeOffset, "Home");
    return Following(Vector3::zero(), kHomeOffset, "origin");
}

}  // namespace window
