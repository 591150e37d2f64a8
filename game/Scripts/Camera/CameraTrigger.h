#pragma once
// A trigger volume that moves with the camera: every tree trigger it passes through is cut away so
// that the tree does not hide the player, and drawn again when the volume leaves it.
#include "engine/object.h"
#include "engine/physics.h"
#include "engine/ref.h"
#include "engine/render.h"

class CameraTrigger : public engine::Component {
  public:
    static constexpr const char* kTreeTag = "TreeTrigger";

    engine::Ref<engine::Renderer> treeRenderer;  // kept for the scene; not used
    engine::MaterialPtr treeMaterial;            // kept for the scene; not used

    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;
};
