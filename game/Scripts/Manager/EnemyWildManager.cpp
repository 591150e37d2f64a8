/*
 * Runs a countdown while the player is in the wild and sends a catcher each time it ends. The
 * WildTrigger event switches the countdown on and off; each expiry starts a warning routine that
 * shows the marker, waits, and then wakes a catcher from the scene's list at the marked point. The
 * spawning flag and remainingSpawnTime mirror the countdown outside its routine, so that the save
 * steps can still read them once the routine is gone.
 */
#include "Manager/EnemyWildManager.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "Enemys/WilEnemydBase.h"
#include "Trigger/WildTrigger.h"
#include "engine/log.h"
#include "engine/physics.h"
#include "engine/random.h"
#include "engine/report.h"
#include "engine/save.h"

using namespace engine;

void EnemyWildManager::Awake() {
    WildTrigger::OnPlayerInWild.Add(this, [this](bool inWild) { SetAutoSpawn(inWild); });
    StateDump::Register(this, "wild", [this] {
        return nlohmann::json{{"running", spawning},
                              {"remainingSpawnTime", remainingSpawnTime},
                              {"dangerShown", dangerWarning && dangerWarning->activeSelf()}};
    });
}

void EnemyWildManager::OnDisable() {
    SaveSpawnTimer();
}

// A quit runs no disable step: the time left is saved here too, or a quit in the wild loses it.
void EnemyWildManager::OnApplicationQuit() {
    SaveSpawnTimer();
}

// The handler captures this, so it has to be taken off the event before the object goes.
void EnemyWildManager::OnDestroy() {
    SaveSpawnTimer();
    WildTrigger::OnPlayerInWild.Remove(this);
}

void EnemyWildManager::SetAutoSpawn(bool request) {
    if (request) {
        StartAutoSpawn();
        return;
    }
    StopAutoSpawn();
    CallOffCatchers();
}

void EnemyWildManager::StartAutoSpawn() {
    // A repeated signal leaves the running countdown as it is instead of drawing a new one.
    if (autoSpawnCoroutine.IsRunning()) return;
    autoSpawnCoroutine = StartCoroutine(AutoSpawnCoroutine());
    spawning = autoSpawnCoroutine.IsRunning();
}

// Clearing the flag makes the next SaveSpawnTimer delete the key, so a countdown stopped this way
// is not resumed: the next start draws a fresh interval.
void EnemyWildManager::StopAutoSpawn() {
    StopCoroutine(autoSpawnCoroutine);
    autoSpawnCoroutine = RoutineHandle();
    spawning = false;
}

void EnemyWildManager::CallOffCatchers() {
    // A stopped warning never reaches its OnSpawnEnemy, and never its own line that hides the
    // marker, which is why the marker is hidden here.
    for (RoutineHandle& warning : warningCoroutines) StopCoroutine(warning);
    warningCoroutines.clear();
    if (GameObject* marker = dangerWarning.Get()) marker->SetActive(false);
    for (const Ref<GameObject>& go : wildEnemyList)
        if (WilEnemydBase* catcher = go ? go->GetComponent<WilEnemydBase>() : nullptr) catcher->CallOff();
}

// Decided by the spawner's own record rather than the routine: leaving the scene stops the
// routine before the disable and destroy steps run, and the time left must survive that.
void EnemyWildManager::SaveSpawnTimer() {
    // With 4.2 s left and the timer running, 4.2 is stored. In the other cases the key is removed,
    // so no stale time is picked up later.
    if (spawning && remainingSpawnTime > 0.0f)
        SaveFiles::Save(SPAWN_TIMER_KEY, remainingSpawnTime);
    else
        SaveFiles::DeleteKey(SPAWN_TIMER_KEY);
}

float EnemyWildManager::DrawInterval() const {
    return Random::Range(minAutoSpawnInterval, maxAutoSpawnInterval);
}

Routine EnemyWildManager::AutoSpawnCoroutine() {
    if (SaveFiles::KeyExists(SPAWN_TIMER_KEY)) {
        remainingSpawnTime = SaveFiles::Load(SPAWN_TIMER_KEY, 0.0f);
        // The stored time is used once; left in place, it would also shorten later countdowns.
        SaveFiles::DeleteKey(SPAWN_TIMER_KEY);
    } else {
        remainingSpawnTime = DrawInterval();
    }
    constexpr float kStep = 0.3f;
    // A stored time of zero or less is replaced by a fresh interval, so a catcher does not come at
    // once.
    float countdown = remainingSpawnTime > 0.0f ? remainingSpawnTime : DrawInterval();
    for (;;) {
        // Short steps keep remainingSpawnTime close to the truth for a save at any moment. From
        // 0.5 the waits are 0.3 and then 0.2, the countdown ends at -0.1 and the spawn follows.
        co_await WaitForSeconds(std::min(kStep, countdown));
        countdown -= kStep;
        remainingSpawnTime = std::max(countdown, 0.0f);
        while (countdown <= 0.0f) {
            remainingSpawnTime = 0.0f;
            SpawnRandomEnemies();
            countdown = DrawInterval();
        }
    }
}

void EnemyWildManager::SpawnRandomEnemies() {
    if (wildEnemyList.empty()) {
        Log::Warning("敌人列表为空！");
        return;
    }
    if (!player) {
        Log::Error("玩家Transform未设置！");
        return;
    }
    // Drops the handles of finished warnings, or the list would grow with each spawn.
    std::erase_if(warningCoroutines, [](const RoutineHandle& h) { return !h.IsRunning(); });
    for (int i = 0; i < spawnCount; ++i)
        warningCoroutines.push_back(StartCoroutine(SpawnEnemyWithWarning(GetRandomSpawnPosition())));
}

// allowedDirections is a set of bits: 5 is Front and Left, so one of those two is picked and then
// turned by up to 30 degrees either way. With no bit set, the whole circle is open.
Vector3 EnemyWildManager::GetRandomSpawnPosition() const {
    Transform* p = player.Get();
    if (!p) return Vector3::zero();
    std::vector<Vector3> directions;
    if (allowedDirections & Front) directions.push_back(p->forward());
    if (allowedDirections & Back) directions.push_back(-p->forward());
    if (allowedDirections & Left) directions.push_back(-p->right());
    if (allowedDirections & Right) directions.push_back(p->right());
    Vector3 direction;
    if (!directions.empty()) {
        Vector3 picked =
            directions[static_cast<size_t>(Random::Range(0, static_cast<int>(directions.size())))];
        direction = Quaternion::AngleAxis(Random::Range(-30.0f, 30.0f), Vector3::up()) * picked;
    } else {
        direction = Quaternion::AngleAxis(Random::Range(0.0f, 360.0f), Vector3::up()) * Vector3::forward();
    }
    Vector3 point = p->position() + direction * Random::Range(minSpawnDistance, maxSpawnDistance);
    RaycastHit hit;
    // The ray starts 10 above the point and is 20 long, so it finds ground up to 10 below it.
    // Without a hit the point keeps its height.
    if (Physics::Raycast(point + Vector3::up() * 10.0f, Vector3::down(), hit, 20.0f)) point.y = hit.point.y;
    return point;
}

// The position is fixed before the wait, so the catcher goes to the marked spot even if the player
// has moved on. The marker is fetched again afterwards because it may have gone in the meantime.
Routine EnemyWildManager::SpawnEnemyWithWarning(Vector3 position) {
    if (GameObject* marker = dangerWarning.Get()) {
        marker->transform()->SetPositionAndRotation({position.x, warningHeight, position.z},
                                                    Quaternion::Euler(90.0f, 0.0f, 0.0f));
        marker->SetActive(true);
    }
    co_await WaitForSeconds(warningDuration);
    if (GameObject* marker = dangerWarning.Get()) marker->SetActive(false);
    OnSpawnEnemy(position);
}

void EnemyWildManager::OnSpawnEnemy(Vector3 position) {
    if (wildEnemyList.empty()) return;
    GameObject* catcher =
        wildEnemyList[static_cast<size_t>(Random::Range(0, static_cast<int>(wildEnemyList.size())))].Get();
    if (!catcher) {
        Log::Warning("[EnemyWildManager] 野外敌人已不存在");
        return;
    }
    // Woken before it is given its point. An object without the component is still activated, with
    // a warning.
    catcher->SetActive(true);
    if (WilEnemydBase* wild = catcher->GetComponent<WilEnemydBase>())
        wild->SetMyPointPosition(position);
    else
        Log::Warning("[EnemyWildManager] 野外敌人缺少 WilEnemydBase: " + catcher->name());
}
