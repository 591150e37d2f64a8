#pragma once
// The treasure orb. It rests at its home point by day; when a battle starts it flies to its riding
// point on the girl and follows her. Each battle attack of hers makes it fire one pooled shot at the
// nearest living enemy (the effect list's kOrbShot, or kOrbCriticalShot when the timing bar's stop
// was critical), then it cools down. Critical shots in a row build a streak that the display shows.
// When the battle ends it flies home. The shots do the damage; the orb does none itself.
#include <optional>

#include "Events/StartStopBattle.h"
#include "engine/object.h"
#include "engine/ref.h"
#include "engine/routine.h"
#include "engine/tween.h"

namespace engine {
class Animation;
}
class Enemy;
class GameManager;
class MyUIManager;
class SimpleActor;
class SliderAttackPanel;
class VFXItemSO;
class VfxFxPool;

class BaoZhu : public engine::Component {
  public:
    static constexpr float kFlightSeconds = 1.0f;
    static constexpr float ENEMY_SEARCH_INTERVAL = 0.1f;
    static constexpr const char* kAttackClip = "宝珠攻击动画";
    static constexpr const char* kGoHomeMessage = "块回家！家里被攻击！";

    // Where the orb is: resting, flying to the girl, riding on her, flying back.
    enum class Place { AtHome, FlyingToPlayer, WithPlayer, FlyingHome };

    engine::Ref<engine::Transform> goHomeDirection;  // the home point
    engine::Ref<engine::Transform> myParent;         // the riding point on the girl
    engine::Ref<engine::Transform> myTrans;
    engine::TweenRef moveTween;
    engine::Ref<MyUIManager> myUIManager;
    bool hasBaoZhu = false;  // with the girl and ready to fire
    const VFXItemSO* vfxItemSO = nullptr;
    const VFXItemSO* criticalVfxItemSO = nullptr;
    engine::Ref<GameManager> gameManager;
    engine::Ref<SliderAttackPanel> sliderAttackPanel;
    engine::Ref<engine::Animation> attackAnim;
    engine::RoutineHandle attackCoroutine;
    engine::Ref<SimpleActor> playerAttackState;  // not the attack component: the player actor
    bool isQuitting = false;
    engine::Ref<VfxFxPool> vfxFxPool;
    std::optional<float> attackCooldownWait;  // seconds; the normal shot's rate
    engine::Ref<Enemy> cachedClosestEnemy;
    float lastEnemySearchTime = 0.0f;
    int criticalStrikeNumber = 0;

    bool HasBaoZhu() const { return hasBaoZhu; }
    Place CurrentPlace() const { return place; }
    bool CoolingDown() const { return attackCoroutine.IsRunning(); }

    void Awake() override;
    void Start() override;
    void OnApplicationQuit() override { isQuitting = true; }
    void OnDestroy() override;

    // The girl's battle attack: one shot unless the orb is away, busy or has nothing to fire at.
    void OnStartAttack();
    void OnStartTheBattleEvent(StartStopBattle battle);
    // Fires a normal shot every cooldown while enemies are in battle; nothing starts it.
    engine::Routine StartAutoAttack();

  private:
    Place place = Place::AtHome;

    void FlyToPlayer();
    void FlyHome();
    void StopShotRoutine();
    engine::Routine StartAttack();
    float CooldownSeconds() const;
    Enemy* FindClosestEnemy();
    Enemy* SearchClosestEnemy() const;
    void Fire(Enemy& target, bool critical);
    void ShowStreak();
    GameManager* Manager();
};
