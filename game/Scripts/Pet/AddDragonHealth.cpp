#include "Pet/AddDragonHealth.h"

#include <algorithm>

#include "Items/Dragon.h"
#include "engine/physics.h"

using namespace engine;

void AddDragonHealth::Awake() {
    zone = GetComponent<Collider>();
}

Dragon* AddDragonHealth::DragonOf(Collider& other) {
    if (!other.CompareTag("Dragon")) return nullptr;
    return other.GetComponentInParent<Dragon>();
}

int AddDragonHealth::HealingCount() const {
    return static_cast<int>(
        std::count_if(healing.begin(), healing.end(), [](const Healing& h) { return h.dragon; }));
}

bool AddDragonHealth::IsHealing(const Dragon* dragon) const {
    return std::any_of(healing.begin(), healing.end(),
                       [dragon](const Healing& h) { return h.dragon && h.dragon.Get() == dragon; });
}

void AddDragonHealth::OnTriggerEnter(Collider& other) {
    Dragon* dragon = DragonOf(other);
    if (!dragon || IsHealing(dragon)) return;
    std::erase_if(healing, [](const Healing& h) { return !h.dragon; });
    healing.push_back({dragon, &other, {}});
    // The first heal comes inside the start; the routine may have ended by then (a dragon gone at once).
    RoutineHandle routine = StartCoroutine(HealRoutine(dragon, &other));
    for (auto& h : healing)
        if (h.dragon.Get() == dragon) h.routine = routine;
}

void AddDragonHealth::OnTriggerExit(Collider& other) {
    if (Dragon* dragon = DragonOf(other)) StopHealing(dragon);
}

void AddDragonHealth::OnDisable() {
    StopAllHealing();
    StopAllCoroutines();
}

// A collider switched off or carried away raises no exit: the zone looks for itself.
bool AddDragonHealth::StillInside(const Healing& h) const {
    if (!h.dragon || !h.collider) return false;
    if (!h.collider->enabled() || !h.collider->gameObject()->activeInHierarchy()) return false;
    return !zone || zone->bounds().Intersects(h.collider->bounds());
}

Routine AddDragonHealth::HealRoutine(Ref<Dragon> dragon, Ref<Collider> collider) {
    const Healing probe{dragon, collider, {}};
    while (StillInside(probe)) {
        dragon->TriggerAddHealth(healAmount);
        co_await WaitForSeconds(healInterval);
    }
    if (dragon) dragon->TriggerExitHeath();
    std::erase_if(healing, [&](const Healing& h) { return !h.dragon || h.dragon == dragon; });
}

void AddDragonHealth::StopHealing(const Dragon* dragon) {
    auto it = std::find_if(healing.begin(), healing.end(),
                           [dragon](const Healing& h) { return h.dragon.Get() == dragon; });
    if (it == healing.end()) return;
    Healing h = *it;
    healing.erase(it);
    if (h.routine) StopCoroutine(h.routine);
    if (h.dragon) h.dragon->TriggerExitHeath();
}

void AddDragonHealth::StopAllHealing() {
    auto all = std::move(healing);
    healing.clear();
    for (auto& h : all) {
        if (h.routine) StopCoroutine(h.routine);
        if (h.dragon) h.dragon->TriggerExitHeath();
    }
}
