// Scene "Main": the four wild catchers, inactive under the catcher spawner's root until it sends one.
// Each has its model, a solid body (switched off while the girl is caught), a grabbing volume that
// tells the catcher when she walks in, and the point she is held at.
#include <nlohmann/json.hpp>
#include <string>

#include "Enemys/Arm.h"
#include "Enemys/Bird.h"
#include "Enemys/Bottle.h"
#include "Enemys/UFO.h"
#include "MainScene.h"
#include "Manager/EnemyWildManager.h"
#include "ServiceObjects.h"
#include "Trigger/TriggerBase.h"
#include "WorldBuild.h"
#include "engine/log.h"
#include "engine/object.h"
#include "engine/physics.h"
#include "engine/report.h"

using namespace engine;

namespace {

struct Box {
    Vector3 center;
    Vector3 size;
};

// A catcher of kind `Kind` named `name`: model and body `body`, grabbing volume `grab` (local to
// the catcher's root).
template <class Kind>
Kind* Catcher(EnemyWildManager* spawner, const std::string& name, Box body, Box grab, Color color) {
    GameObject* root = SceneChild(spawner->gameObject(), name);
    GameObject* model = SceneChild(root, name + "模型");
    WorldBuild::AddModel(model, name, body.size, body.center, color);
    auto* solid = model->AddComponent<BoxCollider>();
    solid->center = body.center;
    solid->size = body.size;

    GameObject* volume = SceneChild(root, "抓取范围");
    auto* trigger = volume->AddComponent<BoxCollider>();
    trigger->isTrigger = true;
    trigger->center = grab.center;
    trigger->size = grab.size;
    auto* grabber = volume->AddComponent<TriggerBase>();
    grabber->rootGo = root;
    grabber->colliders.emplace_back(solid);

    auto* kind = root->AddComponent<Kind>();
    root->SetActive(false);
    spawner->wildEnemyList.emplace_back(root);
    return kind;
}

Transform* Point(Component* catcher, const std::string& name, Vector3 at) {
    GameObject* go = SceneChild(catcher->gameObject(), name);
    go->transform()->SetLocalPosition(at);
    return go->transform();
}

}  // namespace

void BuildMainCatchers(const MainWildPart& wild) {
    EnemyWildManager* spawner = wild.catcherSpawner.Get();
    if (!spawner) {
        Log::Error("[MainCatchers] 场景中没有 EnemyWildManager，野外敌人未放置");
        return;
    }
    // The arm reaches down from above: its body starts above her head, its grip at her height.
    Arm* arm = Catcher<Arm>(spawner, "机械臂", {{0, 8.0f, 0}, {1.0f, 11.0f, 1.0f}},
                            {{0, 1.25f, 0}, {2.5f, 2.5f, 2.5f}}, Color{0.6f, 0.6f, 0.65f});
    arm->capturedPos = Point(arm, "抓取点", {0, 1.5f, 0});
    // The bird lands on its feet; its claws close round whoever stands before it.
    Bird* bird = Catcher<Bird>(spawner, "大鸟", {{0, 3.2f, 0}, {2.0f, 1.5f, 2.0f}},
                               {{0, 1.25f, 0}, {3.0f, 2.5f, 3.0f}}, Color{0.45f, 0.3f, 0.2f});
    bird->capturedPos = Point(bird, "爪子", {0, 2.3f, 0});
    // The bottle lands upside down over the spot: its glass reaches from the ground to its base,
    // the only solid part, high above her.
    Catcher<Bottle>(spawner, "瓶子", {{0, 6.0f, 0}, {4.0f, 0.5f, 4.0f}},
                    {{0, -0.25f, 0}, {3.6f, 12.5f, 3.6f}}, Color{0.7f, 0.85f, 0.9f, 0.5f});
    // The saucer hovers; its beam reaches down to the ground and draws her up into it.
    UFO* ufo = Catcher<UFO>(spawner, "飞碟", {{0, 0, 0}, {5.0f, 1.5f, 5.0f}},
                            {{0, -6.0f, 0}, {3.0f, 12.0f, 3.0f}}, Color{0.5f, 0.8f, 0.5f});
    ufo->ufoMovePos = Point(ufo, "光束顶端", {0, -3.0f, 0});

    StateDump::Register(spawner->gameObject(), "catchers", &WilEnemydBase::DumpAll);
}
