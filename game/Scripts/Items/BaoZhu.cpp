/*
 * Battle start and end events send the orb on its two flights. hasBaoZhu, raised when the flight
 * to the girl lands and lowered as soon as the flight home begins, decides whether it may fire. An
 * attack goes through OnStartAttack to a routine that picks a target, fires and then waits; while
 * that routine runs, the orb is cooling down. Both flights share moveTween, so a new flight kills
 * the old one first. The scene singletons used while firing are looked up again if they are
 * missing.
 */
#include "Items/BaoZhu.h"

#include <limits>
#include <nlohmann/json.hpp>
#include <string>

#include "Events/GameEvents.h"
#include "Items/Enemy.h"
#include "Manager/GameManager.h"
#include "Manager/VFXManager.h"
#include "Player/SimpleActor.h"
#include "Pool/VfxFxPool.h"
#include "ScriptableObject/VFXItemSO.h"
#include "ScriptableObject/VfxListSO.h"
#include "Trigger/WildTrigger.h"
#include "UI/MyUIManager.h"
#include "UI/SliderAttackPanel.h"
#include "engine/animation.h"
#include "engine/log.h"
#include "engine/report.h"
#include "engine/time.h"

using namespace engine;

namespace {
const char* PlaceName(BaoZhu::Place place) {
    switch (place) {
        case BaoZhu::Place::AtHome:
            return "atHome";
        case BaoZhu::Place::WithPlayer:
            return "withPlayer";
        default:
            return "flying";
    }
}
}  // namespace

void BaoZhu::Awake() {
    myTrans = transform();
    // The handler captures this, so OnDestroy must remove it under the same key, or the event
    // would call into a destroyed orb.
    GameEvents::OnStartTheBattleEvent.Add(this,
                                          [this](StartStopBattle battle) { OnStartTheBattleEvent(battle); });
    StateDump::Register(this, "orb", [this] {
        Vector3 p = transform()->position();
        return nlohmann::json{{"state", PlaceName(place)},
                              {"streak", criticalStrikeNumber},
                              {"coolingDown", CoolingDown()},
                              {"position", {p.x, p.y, p.z}}};
    });
}

void BaoZhu::Start() {
    if (VFXManager* manager = VFXManager::Instance.Get()) {
        vfxItemSO = manager->GetVFXItemSO(VfxListSO::kOrbShot);
        criticalVfxItemSO = manager->GetVFXItemSO(VfxListSO::kOrbCriticalShot);
    } else {
        Log::Warning("[BaoZhu] VFXManager.Instance 未找到，宝珠没有子弹");
    }
    if (vfxItemSO) attackCooldownWait = vfxItemSO->attackFrequency;
    playerAttackState = SimpleActor::Instance;
    vfxFxPool = VfxFxPool::Instance;
}

void BaoZhu::OnDestroy() {
    // Set before the rest: FlyHome returns at once when it is set, so a late end-of-battle event
    // starts no new tween.
    isQuitting = true;
    StopAllCoroutines();
    attackCoroutine = RoutineHandle();
    moveTween.Kill();
    Tween::Kill(transform());
    GameEvents::OnStartTheBattleEvent.Remove(this);
}

GameManager* BaoZhu::Manager() {
    if (!gameManager) gameManager = GameManager::Instance;
    return gameManager.Get();
}

// ---- flights ----

void BaoZhu::OnStartTheBattleEvent(StartStopBattle battle) {
    if (battle == StartStopBattle::开始战斗)
        FlyToPlayer();
    else if (battle == StartStopBattle::结束战斗)
        FlyHome();
}

void BaoZhu::StopShotRoutine() {
    if (attackCoroutine) StopCoroutine(attackCoroutine);
    attackCoroutine = RoutineHandle();
}

void BaoZhu::FlyToPlayer() {
    moveTween.Kill();
    StopShotRoutine();
    Transform* ride = myParent.Get();
    if (!ride) {
        Log::Warning("[BaoZhu] 玩家身上的宝珠位置未设置，宝珠留在家里");
        return;
    }
    // Keeps the world position, so the orb does not jump; the local tween then shrinks its offset
    // to zero, which lets it catch the girl even while she moves.
    transform()->SetParent(ride, true);
    place = Place::FlyingToPlayer;
    moveTween =
        DOLocalMove(transform(), Vector3::zero(), kFlightSeconds).SetEase(Ease::OutQuad).OnComplete([this] {
            transform()->SetLocalPosition(Vector3::zero());
            hasBaoZhu = true;
            place = Place::WithPlayer;
        });
}

void BaoZhu::FlyHome() {
    if (isQuitting || !goHomeDirection) return;
    // Lowered before the flight, not after it, so an attack during the second of flying home fires
    // nothing.
    hasBaoZhu = false;
    StopShotRoutine();
    moveTween.Kill();
    place = Place::FlyingHome;
    moveTween = DOMove(transform(), goHomeDirection->position(), kFlightSeconds).OnComplete([this] {
        place = Place::AtHome;
        if (!goHomeDirection) return;
        // The orb stays parented to the girl during the flight and is let go here. The position is
        // then set again from the home point, which is read afresh.
        transform()->SetParent(nullptr, true);
        transform()->SetPosition(goHomeDirection->position());
    });
}

// ---- firing ----

void BaoZhu::OnStartAttack() {
    if (WildTrigger::PlayerInSceneName == WildTrigger::kWildArea) {
        GameEvents::OnShowMessageEvent.Invoke(kGoHomeMessage);
        return;
    }
    // A running routine means the last shot still cools down. With a rate of 0.5, an attack 0.3
    // seconds after a shot is dropped, not queued.
    if (!hasBaoZhu || attackCoroutine.IsRunning() || !vfxItemSO) return;
    GameManager* manager = Manager();
    if (!manager || !manager->HasEnemyInBattle()) return;
    RoutineHandle started = StartCoroutine(StartAttack());
    // The handle is stored only if the routine is still waiting; a finished one would stand for a
    // cooldown that is over.
    if (started.IsRunning()) attackCoroutine = started;
}

float BaoZhu::CooldownSeconds() const {
    if (attackCooldownWait) return *attackCooldownWait;
    return vfxItemSO ? vfxItemSO->attackFrequency : 1.0f;
}

Routine BaoZhu::StartAttack() {
    const bool critical = sliderAttackPanel && sliderAttackPanel->lastIsCritical;
    // The cooldown below is served even if no target is found and nothing is fired.
    if (Enemy* target = FindClosestEnemy()) Fire(*target, critical);
    co_await WaitForSeconds(CooldownSeconds());
    attackCoroutine = RoutineHandle();
}

Routine BaoZhu::StartAutoAttack() {
    for (;;) {
        GameManager* manager = Manager();
        if (!hasBaoZhu || !manager || !manager->isActiveAndEnabled()) co_return;
        if (manager->HasEnemyInBattle())
            if (Enemy* target = FindClosestEnemy()) Fire(*target, false);
        co_await WaitForSeconds(CooldownSeconds());
    }
}

// Reuses the last target for up to 0.1 seconds: found at 5.00, it still serves at 5.05, but a call
// at 5.12 searches again. A dead or missing target is replaced at once, whatever its age.
Enemy* BaoZhu::FindClosestEnemy() {
    const auto now = static_cast<float>(Time::time);
    if (cachedClosestEnemy && !cachedClosestEnemy->IsDead() &&
        now - lastEnemySearchTime < ENEMY_SEARCH_INTERVAL)
        return cachedClosestEnemy.Get();
    lastEnemySearchTime = now;
    cachedClosestEnemy = SearchClosestEnemy();
    return cachedClosestEnemy.Get();
}

Enemy* BaoZhu::SearchClosestEnemy() const {
    // Reads the field directly because a const method cannot call Manager(); both firing routes
    // call Manager() beforehand, which fills it.
    if (!gameManager) return nullptr;
    const Vector3 here = transform()->position();
    Enemy* best = nullptr;
    float bestDistance = std::numeric_limits<float>::infinity();
    for (const auto& entry : gameManager->EnemyItemGameObjects) {
        if (!entry || !entry->activeInHierarchy()) continue;
        auto* enemy = entry->GetComponent<Enemy>();
        if (!enemy || enemy->IsDead()) continue;
        const float d = Vector3::Distance(here, entry->transform()->position());
        if (d < bestDistance) {  // the earlier entry wins a tie
            bestDistance = d;
            best = enemy;
        }
    }
    return best;
}

void BaoZhu::Fire(Enemy& target, bool critical) {
    const Vector3 dir = (target.transform()->position() - transform()->position()).normalized();
    const Vector3 flat{dir.x, 0.0f, dir.z};
    // Turned before the spawn, because the shot takes the orb's rotation. Height is left out so
    // the orb only yaws; a target straight above or below gives no direction and keeps the old
    // rotation.
    if (flat.sqrMagnitude() > 1e-8f) transform()->SetRotation(Quaternion::LookRotation(flat));
    if (attackAnim) {
        attackAnim->Stop();
        attackAnim->Play(kAttackClip);
    }
    if (!playerAttackState) playerAttackState = SimpleActor::Instance;
    if (playerAttackState) playerAttackState->PlayEatGoldAnimation();
    if (!vfxFxPool) vfxFxPool = VfxFxPool::Instance;
    // Two critical shots and a normal one give 1, 2, 0. Automatic shots pass false and so end a
    // streak too.
    criticalStrikeNumber = critical ? criticalStrikeNumber + 1 : 0;
    if (vfxFxPool)
        vfxFxPool->SpawnExplosion(critical ? criticalVfxItemSO : vfxItemSO, transform()->position(),
                                  transform()->rotation());
    else
        Log::Warning("[BaoZhu] VfxFxPool.Instance 未找到，无法发射");
    if (critical) ShowStreak();
}

// The streak text is asked for on every critical shot; the display reports it as it shows it.
void BaoZhu::ShowStreak() {
    if (!myUIManager) myUIManager = MyUIManager::Instance;
    if (myUIManager) myUIManager->PlayCriticalStrikeTextAnimation(criticalStrikeNumber);
}
