#pragma once
// Breaks a boss's mesh into flying pieces when it dies, and puts the mesh back for the boss's reuse.
#include "engine/object.h"
#include "engine/ref.h"

namespace engine {
class MeshFracture;
}

class ItemShattered : public engine::Component {
  public:
    engine::Ref<engine::MeshFracture> _fractureGeometry;
    engine::Ref<engine::GameObject> fragmentsRoot;
    engine::Ref<engine::GameObject> enemyMesh;
    float minExplosionForce = 0.5f;
    float maxExplosionForce = 2.0f;
    float explosionRadius = 2.0f;  // kept for the scene; the motion does not use it
    float upwardModifier = 0.5f;   // kept for the scene; the motion does not use it
    float minDrag = 0.5f;
    float maxDrag = 2.0f;
    float minAngularDrag = 0.2f;
    float maxAngularDrag = 1.0f;
    float torqueMultiplier = 0.5f;

    void Awake() override;
    void OnDestroy() override;

    void StartFracture();
    void OnFractureCompleted(bool valid, engine::GameObject* piecesRoot);
    void ResetShatter();

  private:
    int listenerId_ = -1;
};
