#pragma once
// Scene "Main" for the girl's attack: her attack component, the timing bar and the orb as the scene
// builds them, a battle begun by its event (the bar started as the battle manager starts it), a stop
// of the bar chosen inside or outside the critical band, and the orb's shots counted in its pool.
#include <string>

#include "DragonSceneFixture.h"
#include "Events/GameEvents.h"
#include "Items/BaoZhu.h"
#include "Player/PlayerAttackState.h"
#include "Player/SimpleActor.h"
#include "Pool/VfxFxPool.h"
#include "UI/SliderAttackPanel.h"
#include "engine/loop.h"
#include "engine/ui.h"

class FightTest : public DragonSceneTest {
  protected:
    static constexpr const char* kNormalShot = "玩家的子弹攻击";
    static constexpr const char* kCriticalShot = "玩家的子弹暴击攻击";

    void SetUp() override {
        DragonSceneTest::SetUp();
        attack = engine::FindObjectOfType<PlayerAttackState>();
        bar = engine::FindObjectOfType<SliderAttackPanel>(true);
        orb = engine::FindObjectOfType<BaoZhu>();
        ASSERT_TRUE(attack && bar && orb);
    }
    void StartBattle() {
        GameEvents::OnStartTheBattleEvent.Invoke(StartStopBattle::开始战斗);
        bar->SetEnabled(true);
        bar->SetOnMusicNightDayChanged(StartStopBattle::开始战斗);
    }
    // The girl's press with the marker just put inside (or outside) the band.
    void Press(bool critical) {
        if (bar->slider) bar->slider->SetValueWithoutNotify(critical ? 0.8f : 0.3f);
        attack->ExecuteAttack();
    }
    // Shots of that template out of the effect pool and not given back.
    static int Shots(const std::string& name) {
        int n = 0;
        if (VfxFxPool* pool = VfxFxPool::Instance.Get())
            for (engine::Transform* child : pool->transform()->children())
                n += child->gameObject()->activeSelf() && child->gameObject()->name() == name;
        return n;
    }
    static int AllShots() { return Shots(kNormalShot) + Shots(kCriticalShot); }

    PlayerAttackState* attack = nullptr;
    SliderAttackPanel* bar = nullptr;
    BaoZhu* orb = nullptr;
};
