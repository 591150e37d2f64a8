// The capture scenes "Arm", "Bird", "Bottle" and "UFO", where a wild catcher takes the girl. Each
// holds the services (so that it can be the first scene), a camera, the girl's figure, the scene's
// controller and its way back to the world: a return button, or in scene "Bird" the bird itself,
// tapped until she is free.
#include <string>

#include "Bird/irdSceneManager.h"
#include "Bottle/BottleScenen.h"
#include "GameScenes.h"
#include "HudLayout.h"
#include "Manager/ArmManager.h"
#include "ServiceObjects.h"
#include "UFO/UFOSceneManager.h"
#include "WorldBuild.h"
#include "engine/animation.h"
#include "engine/camera.h"
#include "engine/object.h"
#include "engine/particles.h"
#include "engine/physics.h"
#include "engine/render.h"
#include "engine/scene.h"
#include "engine/ui.h"

using engine::GameObject;
using engine::Vector3;

namespace {

// A drawn box of `size` centred on its object at `at` under `parent`.
GameObject* Shape(GameObject* parent, const std::string& name, Vector3 at, Vector3 size) {
    GameObject* go = WorldBuild::Child(parent, name, at);
    WorldBuild::AddModel(go, name, size, {}, engine::Color{0.8f, 0.8f, 0.8f});
    return go;
}

// What every capture scene holds: the services, a light, a camera looking at `lookAt`, and the
// display root.
GameObject* BuildCaptureBase(Vector3 cameraAt, Vector3 lookAt) {
    BuildAudioService();
    BuildTransitionService();
    BuildResourceLoader();
    GameObject::Create("Directional Light")->AddComponent<engine::Light>();
    GameObject* cam = GameObject::Create("Main Camera");
    cam->SetTag("MainCamera");
    cam->transform()->SetPosition(cameraAt);
    cam->transform()->LookAt(lookAt);
    cam->AddComponent<engine::Camera>();
    GameObject* canvas = GameObject::Create("Canvas");
    canvas->AddComponent<engine::Canvas>();
    canvas->AddComponent<engine::RectTransform>();
    return canvas;
}

// The return button "Canvas/回家" low in the middle, hidden until its scene's controller shows it.
engine::Button* ReturnButton(GameObject* canvas) {
    GameObject* go = SceneChild(canvas, "回家");
    go->AddComponent<engine::RectTransform>();
    auto* button = go->AddComponent<engine::Button>();
    GameObject* label = SceneChild(go, "Text");
    label->AddComponent<engine::RectTransform>();
    label->AddComponent<engine::Text>()->SetText("回家");
    HudLayout::Pin(go, {0.5f, 0}, {0, 60}, {260, 80});
    HudLayout::ButtonLabel(go, 32);
    go->SetActive(false);
    return button;
}

// A line of text across the top of the scene, on a shade that keeps it readable over the scene.
engine::Text* Caption(GameObject* canvas, const std::string& name) {
    GameObject* go = SceneChild(canvas, name);
    HudLayout::Pin(go, {0.5f, 1}, {0, -40}, {960, 72});
    HudLayout::Backdrop(go, {0.0f, 0.0f, 0.0f, 0.45f});
    auto* text = go->AddComponent<engine::Text>();
    HudLayout::Style(go, 34, {1.0f, 0.95f, 0.80f, 1});
    return text;
}

void BuildArmScene() {
    GameObject* canvas = BuildCaptureBase({0, 3, -9}, {0, 3, 0});
    GameObject* arm = GameObject::Create("机械臂");
    Shape(arm, "机械臂模型", {0, 6, 0}, {1.0f, 6.0f, 1.0f});
    Shape(arm, "女孩", {0, 2, 0}, {0.5f, 1.6f, 0.5f});
    arm->AddComponent<ArmManager>()->btnGoHome = ReturnButton(canvas);
}

void BuildBirdScene() {
    GameObject* canvas = BuildCaptureBase({0, 2, -8}, {0, 2, 0});
    GameObject* bird = GameObject::Create("大鸟");
    bird->transform()->SetPosition({0, 2, 0});
    Shape(bird, "大鸟模型", {0, 0, 0}, {3.0f, 1.5f, 2.0f});
    // The tap target: the only collider in the scene, round the bird's body.
    GameObject* click = SceneChild(bird, irdSceneManager::kTapTarget);
    click->AddComponent<engine::BoxCollider>()->size = Vector3{3.0f, 1.5f, 2.0f};
    auto* reactions = bird->AddComponent<engine::Animation>();
    const char* clips[] = {"被打1", "被打2", "被打3"};
    for (const char* clip : clips) reactions->AddClip(clip, 0.4f);
    reactions->SetPlayAutomatically(false);
    auto* feathers = SceneChild(bird, "羽毛")->AddComponent<engine::ParticleSystem>();
    feathers->main.playOnAwake = false;
    GameObject* girl = Shape(bird, "女孩", {0, -1.4f, 0}, {0.5f, 1.6f, 0.5f});

    auto* manager = GameObject::Create("BirdSceneManager")->AddComponent<irdSceneManager>();
    manager->playerTarget = girl->transform();
    manager->hitAnimation = reactions;
    manager->animationClips.assign(std::begin(clips), std::end(clips));
    manager->hitParticleSystem = feathers;
    manager->countText = Caption(canvas, "次数");
}

void BuildBottleScene() {
    GameObject* canvas = BuildCaptureBase({0, 2, -7}, {0, 1.5f, 0});
    GameObject* bottle = GameObject::Create("瓶子");
    Shape(bottle, "瓶子模型", {0, 2, 0}, {2.5f, 4.0f, 2.5f});
    Shape(bottle, "女孩", {0, 0.8f, 0}, {0.5f, 1.6f, 0.5f});
    engine::Text* caption = Caption(canvas, "文字");
    auto* manager = bottle->AddComponent<BottleScenen>();
    manager->strs = {"糟糕，我被装进瓶子里了！", "瓶子外面的世界看起来好大呀……", "有人能把我放出去吗？"};
    manager->strText = caption;
    manager->btnGo = ReturnButton(canvas)->gameObject();
}

void BuildUFOScene() {
    GameObject* canvas = BuildCaptureBase({0, 3, -9}, {0, 2, 0});
    GameObject* saucer = GameObject::Create("飞碟");
    Shape(saucer, "飞碟模型", {0, 4, 0}, {6.0f, 1.5f, 6.0f});
    GameObject* girl = Shape(saucer, "女孩", {0, 1.5f, 0}, {0.5f, 1.6f, 0.5f});
    auto* manager = saucer->AddComponent<UFOSceneManager>();
    manager->targetPlayer = girl->transform();
    manager->goHomeBtn = ReturnButton(canvas);
}

}  // namespace

void RegisterCaptureScenes() {
    engine::SceneManager::RegisterScene("Arm", BuildArmScene);
    engine::SceneManager::RegisterScene("Bird", BuildBirdScene);
    engine::SceneManager::RegisterScene("Bottle", BuildBottleScene);
    engine::SceneManager::RegisterScene("UFO", BuildUFOScene);
}
