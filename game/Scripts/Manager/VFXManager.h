#pragma once
// The effects manager of scene "Main": hands out the effect assets of the effect list by their
// positions (VfxListSO::kOrbShot, ...) and plays the one shared explosion at a spot.
#include "engine/math.h"
#include "engine/object.h"
#include "engine/ref.h"

namespace engine {
class ParticleSystem;
}
class VFXItemSO;
class VfxListSO;

class VFXManager : public engine::Component {
  public:
    static inline engine::Ref<VFXManager> Instance;  // the last one created

    static constexpr float kExplosionShowSeconds = 2.0f;

    engine::Ref<engine::ParticleSystem> ExplosionPS;
    const VfxListSO* vfxListSO = nullptr;  // the effect list asset; lives for the process

    void Awake() override;
    void OnDestroy() override;

    // The effect asset at list position `index` (from 1); none, with an error naming the position,
    // without a list or when the list does not reach that position.
    VFXItemSO* GetVFXItemSO(int index) const;
    // Moves the shared explosion there and plays it; it is hidden 2 s later. A second call within
    // the 2 s restarts it at the new spot, and the first call's hide still cuts it short.
    void PlayExplosionPS(engine::Vector3 position);
};
