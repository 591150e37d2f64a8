#include "EnemyTemplates.h"

#include "GameScenes.h"
#include "Items/Enemy.h"
#include "Items/ItemShattered.h"
#include "ScriptableObject/AssetSlots.h"
#include "engine/animation.h"
#include "engine/fracture.h"
#include "engine/navigation.h"
#include "engine/object.h"
#include "engine/particles.h"
#include "engine/physics.h"
#include "engine/render.h"
#include "engine/scene.h"
#include "engine/ui.h"

using namespace engine;

namespace {

void AddAnimatorStates(Animator* animator) {
    animator->AddState("Idle", 1.0f, true);
    animator->AddState("Walk", 1.0f, true);
    animator->AddState("Attack1", 0.8f);
    animator->AddState("Attack2", 0.8f);
    animator->AddState("Attack3", 0.9f);
    animator->AddState("被鸟攻击", 0.5f);
    animator->AddState("卷曲", 1.0f);
    animator->AddState("Death", 1.2f);
}

// The shared body of both kinds: collider tagged "Enemy", agent, animator, hit clips, bar, hit effect.
Enemy* BuildBody(GameObject* root, float radius, float height) {
    root->SetTag("Enemy");
    root->SetLayer(LayerMask::NameToLayer("Enemy"));
    auto* collider = root->AddComponent<CapsuleCollider>();
    collider->center = Vector3{0.0f, height * 0.5f, 0.0f};
    collider->radius = radius;
    collider->height = height;
    root->AddComponent<NavMeshAgent>();

    GameObject* model = GameObject::Create("Model", root->transform());
    model->AddComponent<SkinnedMeshRenderer>()->SetSharedMesh(
        Mesh::Create(root->name() + "Mesh", Vector3{radius * 2.0f, height, radius * 2.0f},
                     Vector3{0.0f, height * 0.5f, 0.0f}, MeshShape::Capsule));
    auto* animator = model->AddComponent<Animator>();
    AddAnimatorStates(animator);
    auto* hitColor = model->AddComponent<Animation>();
    hitColor->AddClip("敌人被攻击颜色变化", 0.3f);
    GameObject* scaleRoot = GameObject::Create("HitScale", root->transform());
    auto* hitSize = scaleRoot->AddComponent<Animation>();
    hitSize->AddClip("敌人被攻击缩放", 0.2f);

    GameObject* canvas = GameObject::Create("HealthCanvas", root->transform());
    canvas->transform()->SetLocalPosition(Vector3{0.0f, height + 0.4f, 0.0f});
    canvas->AddComponent<Canvas>();
    GameObject* image = GameObject::Create("Image", canvas->transform());
    image->AddComponent<Image>();
    GameObject* value = GameObject::Create("value", image->transform());
    value->AddComponent<Image>()->SetColor(Color::red());

    GameObject* hit = GameObject::Create("HitEffect", root->transform());
    hit->transform()->SetLocalPosition(Vector3{0.0f, height * 0.6f, 0.3f});
    auto* fx = hit->AddComponent<ParticleSystem>();

    auto* enemy = root->AddComponent<Enemy>();
    enemy->healthCanvas = canvas;
    enemy->hitEffect = fx;
    enemy->hitColorAnimation = hitColor;
    enemy->hitSizeAnimation = hitSize;
    enemy->deathAnimations = {"Death"};
    return enemy;
}

// A placed dragon's pivot stands 2.906 m above the ground the enemies walk on, and the enemies measure
// the straight-line distance to it: their reach covers that height with a step or two to spare, so
// that they strike a dragon from beside its body instead of walking under it. Walls and the home they
// strike from that far too.
constexpr float kMinionAttackRange = 3.5f;  // a dragon from 1.95 m aside
constexpr float kBossAttackRange = 3.8f;    // from 2.45 m aside, its own 0.8-m body between

}  // namespace

void RegisterEnemyTemplates() {
    Templates::Register(EnemyTemplates::kMinion, &EnemyTemplates::BuildMinion, "", AssetSlots::kEnemy);
    Templates::Register(EnemyTemplates::kBoss, &EnemyTemplates::BuildBoss, "", AssetSlots::kEnemy);
}

GameObject* EnemyTemplates::BuildMinion() {
    GameObject* root = GameObject::Create(kMinion);
    Enemy* enemy = BuildBody(root, 0.4f, 1.2f);
    enemy->enemyType = "Soldiers";
    enemy->attackRange = kMinionAttackRange;
    return root;
}

GameObject* EnemyTemplates::BuildBoss() {
    GameObject* root = GameObject::Create(kBoss);
    Enemy* enemy = BuildBody(root, 0.8f, 2.4f);
    enemy->enemyType = "Boss";
    enemy->moveSpeed = 2.2f;
    enemy->attackRange = kBossAttackRange;
    enemy->stoppingDistance = 2.3f;

    // The breakable mesh and its driver, among the children.
    GameObject* mesh = root->transform()->Find("Model")->gameObject();
    auto* fracture = mesh->AddComponent<MeshFracture>();
    GameObject* shatterObject = GameObject::Create("Shatter", root->transform());
    auto* shattered = shatterObject->AddComponent<ItemShattered>();
    shattered->_fractureGeometry = fracture;
    shattered->enemyMesh = mesh;
    return root;
}
