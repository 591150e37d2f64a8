#include "Pet/PetBird.h"

#include <fmt/format.h>

#include <utility>

#include "Events/GameEvents.h"
#include "Items/Enemy.h"
#include "Manager/TeachingManager.h"
#include "ScriptableObject/AssetJson.h"
#include "ScriptableObject/PetBirdDataSO.h"
#include "Tools/AutoSaveUtils.h"
#include "Trigger/WildTrigger.h"
#include "engine/animation.h"
#include "engine/log.h"
#include "engine/navigation.h"
#include "engine/physics.h"
#include "engine/prefs.h"
#include "engine/random.h"
#include "engine/time.h"
#include "engine/tween.h"

using namespace engine;

namespace {
constexpr const char* kHomeArea = "家里区域";
constexpr const char* kFirstDropFlag = "FirstPetBird";
constexpr const char* kFirstDropTip = "第一次丢小鸟";

bool PlayerAtHome() {
    return WildTrigger::PlayerInSceneName == kHomeArea;
}
}  // namespace

// ---- Record ----

void PetBird::CreatePetBirdData() {
    if (auto* asset = dynamic_cast<PetBirdDataSO*>(itemData)) currentPetBirdData = asset->GetPetBirdData();
}

DataBase* PetBird::ItemDataBase() {
    if (!currentPetBirdData) CreatePetBirdData();
    return currentPetBirdData.get();
}

bool PetBird::AtHome() const {
    return currentPetBirdData && currentPetBirdData->inScene == InScene::家园;
}

// ---- Engine steps ----

void PetBird::Awake() {
    Item::Awake();
    InitAniationComponent();
    InitAniatorComponent();
    myTrans = transform();
    searchWait = searchInterval;
    attackDelayWait = 0.8f;
    if (NavMeshAgent* agent = navMeshAgent.Get()) {
        agent->speed = 3.5f;
        agent->angularSpeed = 360.0f;
        agent->acceleration = 8.0f;
        agent->stoppingDistance = attackRange * 0.8f;
        agent->autoBraking = true;
    }
}

void PetBird::OnEnable() {
    Item::OnEnable();
    attackInterval = Random::Range(minattackInterval, maxattackInterval);
    attackWait = attackInterval;
    GameEvents::OnStartTheBattleEvent.Add(this, [this](StartStopBattle battle) { StartTheBattle(battle); });
    enableRan_ = true;
    const bool restoredHome = std::exchange(restoredAtHome_, false);
    if (PlayerAtHome() || restoredHome) {
        TurnModel();
        SetRigidbodyKinematic(true);
        EnableAgent();
        RestartLifeTimer();
        RestartAi();
    } else {
        SetRigidbodyKinematic(false);
        if (navMeshAgent) navMeshAgent->SetEnabled(false);
    }
    StartCoroutine(HomeCollisionCoroutine());
}

void PetBird::OnDisable() {
    enableRan_ = false;
    StopAllCoroutines();
    lifeTimerCoroutine = bridAiModeCoroutine = RoutineHandle();
    StopDeleteTimer();
    Tween::Kill(transform());
    ResetItemForPool();
    GameEvents::OnStartTheBattleEvent.Remove(this);
}

void PetBird::TurnModel() {
    if (transform()->childCount() > 0) transform()->GetChild(0)->SetLocalEulerAngles({0.0f, 180.0f, 0.0f});
}

// ---- Navigation ----

bool PetBird::AgentUsable() const {
    NavMeshAgent* agent = navMeshAgent.Get();
    return agent && agent->isActiveAndEnabled() && agent->isOnNavMesh();
}

// An agent halts at its stopping distance give or take a rounding error: within a centimetre is there.
bool PetBird::Arrived() const {
    NavMeshAgent* agent = navMeshAgent.Get();
    return !agent->pathPending() && agent->remainingDistance() <= agent->stoppingDistance + kArrivalSlack;
}

void PetBird::StopAgent() {
    if (AgentUsable()) navMeshAgent->isStopped = true;
}

void PetBird::EnableAgent() {
    NavMeshAgent* agent = navMeshAgent.Get();
    if (!agent) return;
    agent->SetEnabled(true);
    // An agent joins the mesh where it stands: a bird put down in the air lands on the ground below.
    NavMeshHit hit;
    if (NavMesh::SamplePosition(transform()->position(), hit, patrolRadius, agent->areaMask))
        transform()->SetPosition(hit.position);
}

// ---- Carrying ----

void PetBird::PickUp(Transform* target) {
    Item::PickUp(target);
    isPickedUp = true;
    SetRigidbodyKinematic(true);
    StopCoroutine(lifeTimerCoroutine);
    StopCoroutine(bridAiModeCoroutine);
    lifeTimerCoroutine = bridAiModeCoroutine = RoutineHandle();
    if (AgentUsable()) {
        navMeshAgent->isStopped = true;
        navMeshAgent->ResetPath();
        navMeshAgent->SetEnabled(false);
    }
}

void PetBird::Drop(Transform* target) {
    Item::Drop(target);
    isPickedUp = false;
    if (!AtHome()) return;  // in the wild it lies and sinks away like any wild item
    ComeAlive();
    AutoSaveUtils::SaveIfPresent();
    if (PlayerPrefs::GetInt(kFirstDropFlag, 0) == 0) {
        PlayerPrefs::SetInt(kFirstDropFlag, 1);
        if (TeachingManager::Instance)
            TeachingManager::Instance->ShowTextToTeachingType(kFirstDropTip);
        else
            Log::Warning("[PetBird] TeachingManager.Instance 未找到");
    }
}

void PetBird::ComeAlive() {
    RestartLifeTimer();
    TurnModel();
    SetRigidbodyKinematic(true);
    if (NavMeshAgent* agent = navMeshAgent.Get()) {
        if (agent->isActiveAndEnabled()) {
            agent->ResetPath();
            agent->isStopped = true;
        }
        EnableAgent();
        if (agent->isOnNavMesh()) agent->isStopped = false;
    }
    StopCoroutine(bridAiModeCoroutine);
    StartCoroutine(HomeCollisionCoroutine());
    RestartAi();
}

void PetBird::RestartLifeTimer() {
    StopCoroutine(lifeTimerCoroutine);
    lifeTimerCoroutine = StartCoroutine(LifeTimerCoroutine());
}

// The patrol, wait, battle and attack modes run nested inside this one routine, so stopping it
// (pick-up, put-down, a new enable) ends them all: the bird never has two fighting loops.
void PetBird::RestartAi() {
    StopCoroutine(bridAiModeCoroutine);
    bridAiModeCoroutine = StartCoroutine(StartAiMode());
}

// ---- Battle ----

void PetBird::StartTheBattle(StartStopBattle battle) {
    if (battle == StartStopBattle::开始战斗) {
        isInBattle = true;
        SetRigidbodyKinematic(true);
        if (trgGo) trgGo->SetActive(true);
    } else {
        isInBattle = false;
        if (trgGo) trgGo->SetActive(false);
        getEnemysList.clear();
        currentTarget.Reset();
    }
}

bool PetBird::Fightable(Enemy* enemy) {
    return enemy && !enemy->OnDeath() && enemy->gameObject()->activeInHierarchy();
}

void PetBird::AddEnemyToList(Enemy* enemy) {
    if (!enemy || enemy->OnDeath()) return;
    for (auto& e : getEnemysList)
        if (e.Get() == enemy) return;
    getEnemysList.emplace_back(enemy);
}

void PetBird::RemoveEnemyFromList(Enemy* enemy) {
    auto it = std::find_if(getEnemysList.begin(), getEnemysList.end(),
                           [enemy](auto& e) { return e.Get() == enemy; });
    if (it != getEnemysList.end()) getEnemysList.erase(it);
}

void PetBird::CleanList() {
    for (int i = static_cast<int>(getEnemysList.size()) - 1; i >= 0; --i)
        if (!Fightable(getEnemysList[static_cast<size_t>(i)].Get()))
            getEnemysList.erase(getEnemysList.begin() + i);
}

Enemy* PetBird::ClosestEnemy() const {
    Enemy* best = nullptr;
    float bestDistance = 0.0f;
    const Vector3 here = transform()->position();
    for (auto& ref : getEnemysList) {
        Enemy* e = ref.Get();
        if (!Fightable(e)) continue;
        float d = Vector3::Distance(here, e->transform()->position());
        if (!best || d < bestDistance) {
            best = e;
            bestDistance = d;
        }
    }
    return best;
}

// ---- Routines ----

Routine PetBird::LifeTimerCoroutine() {
    while (currentLifeTimer < kLifeSeconds) {
        co_await WaitForSeconds(1.0f);
        currentLifeTimer += 1.0f;
    }
    PlayAnimators("掉落");
    GameEvents::OnShowMessageEvent.Invoke(kFarewellText);
    Log::Info(fmt::format("[PetBird] 生命时间到({}秒),小鸟飞走", currentLifeTimer));
    DOMoveY(transform(), transform()->position().y + kFarewellRise, kFarewellSeconds)
        .SetEase(Ease::OutQuad)
        .OnComplete([this] {
            if (navMeshAgent) navMeshAgent->SetEnabled(false);
            Release();
        });
}

void PetBird::PlayReleaseAnimation(std::function<void()> /*onComplete*/) {
    transform()->SetLocalRotation(Quaternion::identity());
    SetRigidbodyKinematic(true);  // a body left to gravity would drag the rise down
    // Gone for good: removed, never given back to its pool.
    DOMoveY(transform(), transform()->position().y + kReleaseRise, kReleaseSeconds)
        .SetEase(Ease::OutQuad)
        .OnComplete([this] { Destroy(gameObject(), kRemoveDelay); });
}

Routine PetBird::HomeCollisionCoroutine() {
    co_await NextFrame();
    if (!(AtHome() && itemRigidbody) && !PlayerAtHome()) co_return;
    co_await NextFrame();
    if (Rigidbody* body = itemRigidbody.Get())
        body->excludeLayers = LayerMask::GetMask({"Interaction", "Player", "Enemy"});
}

Routine PetBird::StartAiMode() {
    if (navMeshAgent) navMeshAgent->SetEnabled(true);
    co_await NextFrame();
    while (!isPickedUp) {
        if (isInBattle)
            co_await BattleMode();
        else
            co_await PatrolMode();
        co_await NextFrame();
    }
}

Routine PetBird::PatrolMode() {
    currentState = BirdState::Patrol;
    while (!isPickedUp && !isInBattle) {
        PlayAnimators("走");
        Vector2 r = Random::insideUnitCircle() * patrolRadius;
        Vector3 point{homePosition.x + r.x, homePosition.y, homePosition.z + r.y};
        NavMeshHit hit;
        point = NavMesh::SamplePosition(point, hit, patrolRadius) ? hit.position : homePosition;
        if (AgentUsable()) {
            navMeshAgent->isStopped = false;
            navMeshAgent->SetDestination(point);
            while (!isPickedUp && !isInBattle && AgentUsable() && !Arrived()) co_await NextFrame();
            if (AgentUsable()) {
                PlayAnimators("等待");
                navMeshAgent->isStopped = true;
            }
        }
        if (isPickedUp || isInBattle) co_return;
        co_await WaitMode();
    }
}

Routine PetBird::WaitMode() {
    currentState = BirdState::Wait;
    const float pause = Random::Range(waitTimeMin, waitTimeMax);
    float elapsed = 0.0f;
    while (elapsed < pause && !isPickedUp && !isInBattle) {
        elapsed += Time::deltaTime;
        co_await NextFrame();
    }
}

Routine PetBird::BattleMode() {
    currentState = BirdState::Battle;
    for (;;) {
        if (isPickedUp || !isInBattle) {
            currentTarget.Reset();
            co_return;
        }
        CleanList();
        currentTarget = ClosestEnemy();
        if (currentTarget)
            co_await AttackMode();
        else
            co_await WaitForSeconds(searchWait);
    }
}

Routine PetBird::AttackMode() {
    currentState = BirdState::Attack;
    for (;;) {
        if (isPickedUp || !isInBattle || !currentTarget) {
            StopAgent();
            co_return;
        }
        if (!Fightable(currentTarget.Get())) {
            RemoveEnemyFromList(currentTarget.Get());
            currentTarget = ClosestEnemy();
            if (!currentTarget) {
                StopAgent();
                co_return;
            }
        }
        auto farAway = [this] {
            Enemy* target = currentTarget.Get();
            return target &&
                   Vector3::Distance(transform()->position(), target->transform()->position()) > attackRange;
        };
        if (farAway()) {
            PlayAnimators("走");
            if (AgentUsable()) {
                navMeshAgent->isStopped = false;
                navMeshAgent->SetDestination(currentTarget->transform()->position());
            }
            while (!isPickedUp && isInBattle && farAway() && Fightable(currentTarget.Get())) {
                if (AgentUsable()) navMeshAgent->SetDestination(currentTarget->transform()->position());
                co_await NextFrame();
            }
        }
        StopAgent();
        if (!Fightable(currentTarget.Get())) continue;
        Vector3 at = currentTarget->transform()->position();
        transform()->LookAt({at.x, transform()->position().y, at.z});
        PlayAnimators("被鸟攻击");
        co_await WaitForSeconds(attackDelayWait);
        // The target of now: one cleared by the battle's end, or gone meanwhile, takes no blow.
        if (Enemy* target = currentTarget.Get(); Fightable(target)) {
            if (auto* damageable = target->GetComponent<IItemTakeDamage>()) {
                damageable->OnITakeDamage(attackDamage, kDamageType);
                if (target->OnDeath()) {
                    Log::Info("[PetBird] 击杀敌人: " + target->gameObject()->name());
                    RemoveEnemyFromList(target);
                    currentTarget.Reset();
                }
            }
        }
        co_await WaitForSeconds(attackWait);
    }
}

// ---- Observing, saving, dump ----

void PetBird::Interaction(GameObject* target) {
    if (!GameEvents::OnItemInteractedEvent.Empty()) GameEvents::OnItemInteractedEvent.Invoke(target, true);
}

nlohmann::json PetBird::SaveState() const {
    nlohmann::json out{{"currentLifeTimer", currentLifeTimer}};
    if (currentPetBirdData) out["record"] = currentPetBirdData->ToJson();
    return out;
}

void PetBird::LoadState(const nlohmann::json& state) {
    if (!state.is_object()) return;
    AssetJson::Read(state, "currentLifeTimer", currentLifeTimer);
    currentLifeTimer = Mathf::Clamp(currentLifeTimer, 0.0f, kLifeSeconds);
    auto it = state.find("record");
    if (it != state.end() && it->is_object() && ItemDataBase()) currentPetBirdData->FromJson(*it);
    // It was saved living at home: it goes on there, whatever the girl's area at this moment (at its
    // enable step when that is still to come).
    if (!AtHome() || isPickedUp) return;
    if (enableRan_)
        ComeAlive();
    else
        restoredAtHome_ = true;
}

const char* PetBird::StateName(BirdState state) {
    switch (state) {
        case BirdState::Patrol:
            return "Patrol";
        case BirdState::Wait:
            return "Wait";
        case BirdState::Battle:
            return "Battle";
        case BirdState::Attack:
            return "Attack";
        case BirdState::Idle:
            break;
    }
    return "Idle";
}

nlohmann::json PetBird::DumpAll() {
    nlohmann::json out = nlohmann::json::array();
    for (PetBird* bird : GameObject::FindObjectsOfType<PetBird>()) {
        Vector3 p = bird->transform()->position();
        Enemy* target = bird->currentTarget.Get();
        out.push_back({{"name", bird->gameObject()->name()},
                       {"position", {p.x, p.y, p.z}},
                       {"state", StateName(bird->currentState)},
                       {"atHome", bird->AtHome()},
                       {"carried", bird->isPickedUp},
                       {"inBattle", bird->isInBattle},
                       {"lifeTimeLeft", kLifeSeconds - bird->currentLifeTimer},
                       {"target", target ? nlohmann::json(target->gameObject()->name()) : nlohmann::json()}});
    }
    return out;
}
