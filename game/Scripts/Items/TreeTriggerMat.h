#pragma once
// Makes a tree see-through while the camera's trigger volume passes through the tree's trigger:
// the foliage shader cuts everything away at an alpha cut-off of 1 and draws normally at 0.35.
#include "engine/object.h"
#include "engine/ref.h"
#include "engine/render.h"

class TreeTriggerMat : public engine::Component {
  public:
    static constexpr const char* kAlphaCutoff = "_AlphaCutoff";
    static constexpr float kCutAway = 1.0f;
    static constexpr float kNormal = 0.35f;

    engine::Ref<engine::GameObject> tree;  // the object whose renderer changes
    engine::MaterialPtr firstMaterial;     // that renderer's own copy of its material

    void Start() override;
    void StartChangeMaterial();
    void EndChangeMaterial();

  private:
    void SetCutoff(float value);
};
