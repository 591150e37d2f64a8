#pragma once
// The heal zone at home: a trigger volume in which every dragon standing there is healed, `healAmount`
// at once and again every `healInterval` seconds. Each dragon has its own healing, started by its own
// entry and stopped by its own exit (or when it is no longer in the volume: carried away, gone).
#include <vector>

#include "engine/object.h"
#include "engine/ref.h"
#include "engine/routine.h"

namespace engine {
class Collider;
}
class Dragon;

class AddDragonHealth : public engine::Component {
  public:
    int healAmount = 5;
    float healInterval = 1.0f;

    void Awake() override;
    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;
    void OnDisable() override;

    int HealingCount() const;
    bool IsHealing(const Dragon* dragon) const;

  private:
    struct Healing {
        engine::Ref<Dragon> dragon;
        engine::Ref<engine::Collider> collider;  // the dragon's collider that entered
        engine::RoutineHandle routine;
    };
    engine::Ref<engine::Collider> zone;
    std::vector<Healing> healing;

    engine::Routine HealRoutine(engine::Ref<Dragon> dragon, engine::Ref<engine::Collider> collider);
    bool StillInside(const Healing& h) const;
    void StopHealing(const Dragon* dragon);
    void StopAllHealing();
    static Dragon* DragonOf(engine::Collider& other);
};
