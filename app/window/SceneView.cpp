/*
 * Queries the scene afresh on each call and keeps nothing between calls, so the view changes as
 * cameras and tagged objects come, move or go.
 */
#include "SceneView.h"

#include "engine/object.h"
#include "engine/presentation.h"

using namespace engine;

namespace window {

namespace {
SceneView Following(Vector3 target, Vector3 offset, std::string source) {
    // The offset runs along world axes and does not turn with the target: one at (2, 0, 3) with
    // kFollowOffset gives (2, 6, -5).
    SceneView v{CameraView::LookingAt(target + offset, target + kLookAtHeight), std::move(source)};
    v.view.farClipPlane = 500.0f;
    return v;
}
}  // namespace

GameObject* ThePlayer() {
    const std::string& tag = Presentation::Get().playerTag;
    return tag.empty() ? nullptr : GameObject::FindWithTag(tag);
}

SceneView CurrentView() {
    if (Camera* cam = Camera::main()) return {cam->view(), "MainCamera"};
    const Vocabulary& v = Presentation::Get();
    if (GameObject* player = ThePlayer())
        return Following(player->transform()->position(), kFollowOffset, v.playerTag);
    if (GameObject* home = v.homeTag.empty() ? nullptr : GameObject::FindWithTag(v.homeTag))
        return Following(home->transform()->position(), kHomeOffset, v.homeTag);
    return Following(Vector3::zero(), kHomeOffset, "origin");
}

}  // namespace window
