#pragma once
// Stub: the effect pool. Only the members other classes call so far; its owner fills it in.
#include <optional>

#include "engine/math.h"
#include "engine/object.h"
#include "engine/ref.h"

class VFXItemSO;

class VfxFxPool : public engine::Component {
  public:
    static inline engine::Ref<VfxFxPool> Instance;
    engine::GameObject* SpawnExplosion(const VFXItemSO* /*effect*/, engine::Vector3 /*position*/,
                                       std::optional<engine::Quaternion> /*rotation*/ = std::nullopt) {
        return nullptr;
    }
};
