/*
 * Lookups check the list and the position before asking the asset list, and the explosion reuses
 * one particle system, which a delayed callback hides again.
 */
#include "Manager/VFXManager.h"

#include <fmt/format.h>

#include "ScriptableObject/AssetSlots.h"
#include "ScriptableObject/VfxListSO.h"
#include "Tools/DelayUtils.h"
#include "engine/log.h"
#include "engine/particles.h"

using namespace engine;

void VFXManager::Awake() {
    Instance = this;
}

void VFXManager::OnDestroy() {
    // Clears Instance only if it still points here, so a manager created later keeps its place.
    if (Instance.Get() == this) Instance.Reset();
}

VFXItemSO* VFXManager::GetVFXItemSO(int index) const {
    if (!vfxListSO) {
        Log::Error("[VFXManager] 特效列表未设置");
        return nullptr;
    }
    const int count = static_cast<int>(vfxListSO->vfxItemSO.size());
    // Positions start at 1: with 5 entries, 1 to 5 pass while 0 and 6 are refused.
    if (index < 1 || index > count) {
        const AssetSlots::Slot* slot = AssetSlots::EffectSlot(index);
        Log::Error(fmt::format("[VFXManager] 特效列表没有第{}项（{}），它只有{}项", index,
                               slot ? slot->use : "不是特效列表的位置", count));
        return nullptr;
    }
    return vfxListSO->GetExplosionPS(index);
}

void VFXManager::PlayExplosionPS(Vector3 position) {
    ParticleSystem* ps = ExplosionPS.Get();
    if (!ps) {
        Log::Warning("[VFXManager] 爆炸特效未设置");
        return;
    }
    // An earlier call's hide may have left the object inactive, so it is activated before playing.
    ps->gameObject()->SetActive(true);
    ps->transform()->SetPosition(position);
    ps->Stop(ParticleStopBehavior::StopEmittingAndClear);  // a call within the 2 s starts it afresh
    ps->Play();
    // The callback keeps a Ref and tests it, because the particle system may be destroyed during
    // the delay.
    Ref<ParticleSystem> shown = ps;
    DelayUtils::Delay(
        kExplosionShowSeconds,
        [shown] {
            if (shown) shown->gameObject()->SetActive(false);
        },
        this);
}
