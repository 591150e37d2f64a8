#include "Pet/PetBirdGetEnemyTrigger.h"

#include "Items/Enemy.h"
#include "Pet/PetBird.h"
#include "engine/log.h"
#include "engine/physics.h"

using namespace engine;

void PetBirdGetEnemyTrigger::Awake() {
    if (!petBird) petBird = GetComponentInParent<PetBird>(true);
    if (!petBird) Log::Error("[PetBirdGetEnemyTrigger] 未找到PetBird组件，请检查配置！");
}

void PetBirdGetEnemyTrigger::OnTriggerEnter(Collider& other) {
    if (!other.CompareTag("Enemy")) return;
    auto* enemy = other.GetComponent<Enemy>();
    if (!enemy) {
        Log::Warning("[PetBirdGetEnemyTrigger] 对象 " + other.gameObject()->name() +
                     " 有Enemy标签但没有Enemy组件！");
        return;
    }
    if (!petBird) {
        Log::Error("[PetBirdGetEnemyTrigger] petBird为空，无法添加敌人！");
        return;
    }
    if (!enemy->OnDeath() && enemy->gameObject()->activeInHierarchy()) petBird->AddEnemyToList(enemy);
}

void PetBirdGetEnemyTrigger::OnTriggerExit(Collider& other) {
    if (!other.CompareTag("Enemy") || !petBird) return;
    if (auto* enemy = other.GetComponent<Enemy>()) petBird->RemoveEnemyFromList(enemy);
}
