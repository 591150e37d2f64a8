/*
 * Runs the life cycle the catchers share: enabling one clears its flags and starts a countdown,
 * which ends in the kind's OnTimeOut unless a capture is seen first. The grabbing volume reports
 * through OnEnterExitTTrigger, which switches the spawner and then hands over to the kind's
 * OnTriggerInteraction. Deactivating a catcher stops its countdown, so the next enabling starts
 * from a fresh state.
 */
#include "Enemys/WilEnemydBase.h"

#include <nlohmann/json.hpp>

#include "Events/GameEvents.h"
#include "Manager/EnemyWildManager.h"
#include "Manager/SceneTransitionManager.h"
#include "Player/SimpleActor.h"
#include "engine/log.h"
#include "engine/time.h"
#include "engine/tween.h"

using namespace engine;

void WilEnemydBase::Awake() {
    Init();
    enemyWildManager = transform()->root()->GetComponent<EnemyWildManager>();
    if (!enemyWildManager)
        Log::Warning("[WilEnemydBase] " + gameObject()->name() +
                     " 不在野外敌人管理器之下，无法停止或重启生成");
}

void WilEnemydBase::OnEnable() {
    // The same object is sent out again and again, so flags left from its last outing must go
    // before the new countdown reads them.
    isCaptured = false;
    leaving = false;
    StopCoroutine(countTimeCoroutine);
    countTimeCoroutine = StartCoroutine(CountTime());
}

void WilEnemydBase::OnDisable() {
    StopCoroutine(countTimeCoroutine);
    countTimeCoroutine = RoutineHandle();
}

Routine WilEnemydBase::CountTime() {
    const double start = Time::time;
    for (;;) {
        if (isCaptured) co_return;
        // The test runs only once per kCheckInterval: with countTime 5 the time-out comes at the
        // first check past 5 s, up to about half a second late.
        if (Time::time - start > countTime) {
            OnTimeOut();
            co_return;
        }
        co_await WaitForSeconds(kCheckInterval);
    }
}

void WilEnemydBase::OnEnterExitTTrigger(bool obj) {
    if (EnemyWildManager* spawner = enemyWildManager.Get()) {
        if (obj)
            spawner->StopAutoSpawn();
        else
            spawner->StartAutoSpawn();
    }
    // Set before the kind reacts, so the countdown and a fly-away still running already see the
    // capture.
    isCaptured = obj;
    OnTriggerInteraction(obj);
}

void WilEnemydBase::CallOff() {
    // The leaving test keeps a second call from starting another fly-away tween on a catcher
    // already rising.
    if (isCaptured || leaving || !gameObject()->activeInHierarchy()) return;
    StopCoroutine(countTimeCoroutine);
    countTimeCoroutine = RoutineHandle();
    Leave();
}

void WilEnemydBase::GoToCaptureScene(const char* sceneName, bool announce) {
    if (SceneTransitionManager* service = SceneTransitionManager::Instance.Get())
        service->OnBtnGoHomeClick(sceneName, false);
    else
        Log::Error(std::string("[WilEnemydBase] SceneTransitionManager.Instance 为空，无法切换到 ") +
                   sceneName);
    if (announce) GameEvents::OnShowMessageEvent.Invoke(kCaughtText);
}

void WilEnemydBase::FreezePlayer(Transform* at, bool inPlace) {
    if (SimpleActor* actor = SimpleActor::Instance.Get())
        actor->ArmCaptured(at, inPlace);
    else
        Log::Warning("[WilEnemydBase] SimpleActor.Instance 未找到，玩家未被定住");
}

void WilEnemydBase::FlyAway(float seconds, float parkHeight) {
    leaving = true;
    // The tween dies with the catcher's transform, so the completion never outlives it.
    DOMoveY(transform(), kFlyAwayHeight, seconds).OnComplete([this, parkHeight] {
        if (isCaptured) return;  // she was caught on the way up: it carries her off, not away
        // Only the height is put back; x and z stay until the next spawn point is handed over.
        Vector3 p = transform()->position();
        transform()->SetPosition({p.x, parkHeight, p.z});
        gameObject()->SetActive(false);
    });
}

nlohmann::json WilEnemydBase::DumpAll() {
    nlohmann::json out = nlohmann::json::array();
    for (WilEnemydBase* catcher : GameObject::FindObjectsOfType<WilEnemydBase>(true)) {
        Vector3 p = catcher->transform()->position();
        out.push_back({{"name", catcher->gameObject()->name()},
                       {"active", catcher->gameObject()->activeInHierarchy()},
                       {"position", {p.x, p.y, p.z}},
                       {"captured", catcher->isCaptured}});
    }
    return out;
}
