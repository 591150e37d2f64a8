#pragma once
// Stub: the effects manager. Only the members other classes call so far; its owner fills it in.
#include "engine/math.h"
#include "engine/object.h"
#include "engine/ref.h"

class VFXItemSO;

class VFXManager : public engine::Component {
  public:
    static inline engine::Ref<VFXManager> Instance;
    // The effect asset at list position `index` (1-based, clamped to the list).
    VFXItemSO* GetVFXItemSO(int /*index*/) const { return nullptr; }
    // The shared explosion at a world point; does nothing yet: effects come later.
    void PlayExplosionPS(engine::Vector3 /*position*/) {}
};
