#pragma once
// The night wave spawner. Its behaviour comes with the waves issue; these are the members the clock calls.
#include "engine/object.h"
#include "engine/ref.h"

class EnemySpawner : public engine::Component {
  public:
    static inline engine::Ref<EnemySpawner> Instance;
    void StopEnemySpawner() {}
    void StopSpawning() {}
};
