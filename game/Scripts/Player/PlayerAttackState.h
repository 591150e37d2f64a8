#pragma once
// The girl's attack, run by the button "攻击1". Each attack plays one of three attack animations. By
// day it is a swing that hurts everything damageable within 2.1 m; during a night battle it stops the
// critical timing bar and the orb fires one shot, critical when the stop fell inside the band. Also
// shows her two props: earphones through a battle, a loudspeaker for a few seconds at nightfall.
#include <string>

#include "Events/StartStopBattle.h"
#include "engine/object.h"
#include "engine/ref.h"

namespace engine {
class Collider;
}
class BaoZhu;
class SimpleActor;
class SliderAttackPanel;

class PlayerAttackState : public engine::Component {
  public:
    static constexpr float kSwingRadius = 2.1f;
    static constexpr float kLabaSeconds = 6.0f;

    // The three attack animations: the model's animator states, each as long as the attack holds
    // the girl's walk switch. All end within the attack button's 1.1-s lock.
    static constexpr float kAttackDurations[3] = {0.8f, 0.9f, 1.0f};

    std::string atk1AnimationName = "attack1";
    std::string atk2AnimationName = "attack2";
    std::string atk3AnimationName = "attack3";
    float attack1Duration = kAttackDurations[0];
    float attack2Duration = kAttackDurations[1];
    float attack3Duration = kAttackDurations[2];
    engine::Ref<engine::Collider> playerCollider;  // the own first collider: never hit by the swing
    engine::Ref<engine::Collider> homeColider;     // the stump's: never hit by the swing
    engine::Ref<SimpleActor> simpleActor;
    engine::Ref<BaoZhu> baoZhu;
    engine::Ref<SliderAttackPanel> sliderAttackPanel;
    engine::Ref<engine::GameObject> erji;  // earphones, shown while a battle runs
    engine::Ref<engine::GameObject> laba;  // loudspeaker, shown by the clock at nightfall
    bool isBattle = false;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    // The attack command of the button "攻击1", whose lock paces it: a call attacks, cutting short
    // an attack animation still playing; after the end of the cycle cut one short, none does.
    void ExecuteAttack();
    void AttackOverlapSphere();
    void TriggerSliderAttackAndExecute();
    void StartTheBattle(StartStopBattle battle);
    // Shows or hides the loudspeaker prop, hidden again 6 s later either way.
    void SetLabaActive(bool request);
};
