#pragma once
// Keeps an effect object on its target's position every frame (its rotation is left alone).
#include "engine/object.h"
#include "engine/ref.h"

class VfxItem : public engine::Component {
  public:
    engine::Ref<engine::Transform> target;
    engine::Ref<engine::Transform> mytransform;

    void Awake() override { mytransform = transform(); }
    void Update() override {
        if (target && mytransform) mytransform->SetPosition(target->position());
    }
};
