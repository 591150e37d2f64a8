// Scene "Home", the inside of the home stump: the room with its furniture (hidden until unlocked),
// the girl who walks with the stick, the decorative figure, the room and intro cameras, the
// first-start window, the buttons (sleep, leave, delete save, settings), the message feed and the
// services.
#include <string>
#include <utility>

#include "GameScenes.h"
#include "Home/HomeGirl.h"
#include "Home/HomeJoy.h"
#include "HudLayout.h"
#include "Manager/HomeManager.h"
#include "ServiceObjects.h"
#include "UI/HomeUIManager.h"
#include "UI/MessScrollingPromptPanel.h"
#include "engine/animation.h"
#include "engine/camera.h"
#include "engine/object.h"
#include "engine/particles.h"
#include "engine/physics.h"
#include "engine/render.h"
#include "engine/scene.h"
#include "engine/touch.h"
#include "engine/ui.h"

using engine::GameObject;
using engine::Ref;
using engine::Vector3;

namespace {

// The two literals join into one string, so the closing full stop on the second line belongs to
// the last sentence.
constexpr const char* kFirstStartText =
    "欢迎回到家树墩！白天外出挖掘、收集和种下龙蛋，夜晚守护家园。早晨解锁的家具会摆在这里，有了床就可以睡觉"
    "。";

// The bounds' centre is lifted by half the height, so `position` is where the piece's base stands.
// A piece 1.0 high placed at y -1.2 reaches from -1.2 to -0.2.
GameObject* Prop(GameObject* parent, const std::string& name, Vector3 position, Vector3 size) {
    GameObject* go = SceneChild(parent, name);
    go->transform()->SetLocalPosition(position);
    go->AddComponent<engine::MeshRenderer>()->SetLocalBounds({0, size.y * 0.5f, 0}, size);
    return go;
}

// A collider without a renderer, so the wall stops the girl but draws nothing. The box is 1 thick
// around `x`: the walls at -6.5 and 7.5 leave their inner faces at x -6 and x 7.
GameObject* Wall(GameObject* room, const std::string& name, float x) {
    GameObject* wall = SceneChild(room, name);
    wall->transform()->SetLocalPosition({x, 0, 0});
    wall->AddComponent<engine::BoxCollider>()->size = {1.0f, 8.0f, 8.0f};
    return wall;
}

// The position has to be set before LookAt, which works out the turn towards the origin from where
// the object stands at that moment. With `main` false the camera gets no "MainCamera" tag.
GameObject* CameraObject(const std::string& name, Vector3 position, bool main) {
    GameObject* go = GameObject::Create(name);
    if (main) go->SetTag("MainCamera");
    go->transform()->SetPosition(position);
    go->transform()->LookAt(Vector3{0, 0, 0});
    go->AddComponent<engine::Camera>();
    return go;
}

// Takes a finished stick, so BuildControls has to run first. The start position and turn come from
// HomeUIManager's constants, which keeps them the same as the ones that class holds.
HomeJoy* BuildGirl(engine::TouchStick* stick) {
    GameObject* girl = GameObject::Create("女孩");
    girl->transform()->SetPosition(HomeUIManager::kUpPosition);
    girl->transform()->SetLocalEulerAngles(HomeUIManager::kUpRotation);
    auto* body = girl->AddComponent<engine::CharacterController>();
    body->radius = 0.4f;
    body->height = 1.6f;
    // Half of the 1.6 height, so the capsule's bottom rests at the girl's pivot and not 0.8 below
    // it.
    body->center = {0, 0.8f, 0};
    auto* animator = girl->AddComponent<engine::Animator>();
    animator->AddState("idle", 2.0f, true);
    animator->AddState("walk", 1.0f, true);
    auto* joy = girl->AddComponent<HomeJoy>();
    joy->inputMove = stick;
    joy->characterController = body;
    joy->bugAnimator = animator;
    return joy;
}

// Both props start inactive and the fireflies do not play on awake, so the figure begins bare.
// HomeGirl receives the props, the two positions, the two turns and the particle system through
// its fields, and has to be filled here because nothing else in this scene keeps hold of them.
void BuildFigure() {
    GameObject* figure = GameObject::Create("小女孩");
    auto* pose = figure->AddComponent<HomeGirl>();
    for (const char* prop : {"地板", "书"}) {
        GameObject* go = SceneChild(figure, prop);
        go->SetActive(false);
        pose->floorAndBook.emplace_back(go);
    }
    pose->ranPos = {{-2.6f, -1.2f, 1.4f}, {3.1f, -1.0f, 1.8f}};
    pose->ranRot = {{0, 200.0f, 0}, {0, 140.0f, 0}};
    auto* fireflies = SceneChild(figure, "萤火虫")->AddComponent<engine::ParticleSystem>();
    fireflies->main.playOnAwake = false;
    pose->bugparticleSystem = fireflies;
}

// The on-screen controls: the stick and the first-start window.
struct HomeControls {
    // Kept for LayOutHomeHud, which looks up the first-start window under it by name.
    GameObject* root;
    // Handed on to BuildGirl as the source of her movement.
    engine::TouchStick* stick;
};
// Builds objects and click handling only; sizes and places are left to LayOutHomeHud at the end of
// the scene's set-up.
HomeControls BuildControls() {
    GameObject* controls = GameObject::Create("Mobile Controller");
    controls->AddComponent<engine::Canvas>();
    GameObject* stickGo = SceneChild(controls, "Joystick");
    stickGo->AddComponent<engine::RectTransform>();
    auto* stick = stickGo->AddComponent<engine::TouchStick>();
    GameObject* window = SceneChild(controls, "信息窗口");
    window->AddComponent<engine::RectTransform>();
    SceneChild(window, "文字")->AddComponent<engine::Text>()->SetText(kFirstStartText);
    // The handler captures a Ref instead of the raw pointer and tests it at the click, so a window
    // that is gone makes the click do nothing.
    Ref<GameObject> windowRef(window);
    SceneButton(
        window, "关闭",
        [windowRef] {
            if (windowRef) windowRef->SetActive(false);
        },
        "知道了");
    // Hidden from the start; this scene code does not open it. The layout still has to find it by
    // name while it is inactive.
    window->SetActive(false);
    return {controls, stick};
}

// The order matters in three places: the manager exists before the furniture loop fills its list,
// the controls before the girl who needs the stick, and each widget before the layout that finds
// it by name.
void BuildHomeScene() {
    BuildAudioService();
    BuildTransitionService();
    BuildResourceLoader();
    GameObject::Create("Directional Light")->AddComponent<engine::Light>()->SetIntensity(0.8f);

    GameObject* roomCamera = CameraObject("房间相机", {0, 2.0f, -10.0f}, true);
    GameObject* introCamera = CameraObject("开场相机", {0, 6.0f, -16.0f}, false);
    // Leaves the room camera as the one active camera when the scene starts.
    introCamera->SetActive(false);

    GameObject* room = GameObject::Create("房间");
    Wall(room, "左墙", -6.5f);
    Wall(room, "右墙", 7.5f);
    // The names equal those of the furniture reward templates. The order here becomes the order of
    // FurnitureGos: chuang 0, huolu 1, taideng 2, biao 3, so moving a row changes what an index
    // into that list means.
    const std::pair<const char*, Vector3> furniture[] = {
        {"chuang", {5.3f, -1.2f, 0.0f}},
        {"huolu", {-3.5f, -1.2f, 2.0f}},
        {"taideng", {3.6f, -1.2f, 1.5f}},
        {"biao", {0.0f, 2.5f, 3.0f}},
    };
    auto* manager = GameObject::Create("HomeManager")->AddComponent<HomeManager>();
    for (auto& [name, at] : furniture) {
        GameObject* piece = Prop(room, name, at, {1.2f, 1.0f, 1.0f});
        piece->SetActive(false);
        manager->FurnitureGos.emplace_back(piece);
    }
    // Stands on exactly the same spot as huolu, (-3.5, -1.2, 2.0), and would overlap it if both
    // were active. It starts active while huolu starts hidden.
    manager->dengdaizhuangxiu = Prop(room, "等待装修", {-3.5f, -1.2f, 2.0f}, {1.0f, 0.4f, 1.0f});
    // Index 0 is the room camera and index 1 the intro camera.
    manager->camerasGo = {roomCamera, introCamera};

    HomeControls controls = BuildControls();
    HomeJoy* girl = BuildGirl(controls.stick);
    BuildFigure();

    GameObject* canvas = GameObject::Create("Canvas");
    canvas->AddComponent<engine::Canvas>();
    canvas->AddComponent<engine::RectTransform>();
    // Sits on the manager's own object, so the two components share one GameObject and its
    // lifetime.
    auto* ui = manager->gameObject()->AddComponent<HomeUIManager>();
    Ref<HomeUIManager> uiRef(ui);
    Ref<HomeManager> managerRef(manager);
    GameObject* sleep = SceneButton(
        canvas, "睡觉",
        [uiRef] {
            if (uiRef) uiRef->OnClickSleep();
        },
        "睡觉");
    sleep->SetActive(false);
    GameObject* bar = SceneChild(canvas, "睡眠进度");
    bar->AddComponent<engine::RectTransform>();
    ui->slider = bar->AddComponent<engine::Slider>();
    ui->homeJoy = girl;
    ui->sleepBtn = sleep;
    // Relies on SceneButton having given the button a child named "Text" with a Text component:
    // the result of the lookup is used directly.
    ui->sleepText = sleep->transform()->Find("Text")->gameObject()->GetComponent<engine::Text>();
    // The same button that `ui` holds as sleepBtn, so a change made through either component shows
    // in both.
    manager->shuijiaoBtn = sleep;

    GameObject* leave = SceneButton(
        canvas, "出门",
        [uiRef] {
            if (uiRef) uiRef->OnClickOutside();
        },
        "出门");
    GameObject* clear = SceneButton(
        canvas, "删除存档",
        [managerRef] {
            if (managerRef) managerRef->OnClearFile();
        },
        "删除存档");
    GameObject* settings = BuildSettingsPanel(canvas);
    // The sleep button stays out of this list, as it has a field of its own.
    manager->btns = {leave, clear, settings};
    // The message feed, so that the delete button's outcome reaches the player here too.
    GameObject* feed = SceneChild(canvas, "消息提示");
    feed->AddComponent<engine::RectTransform>();
    feed->AddComponent<MessScrollingPromptPanel>()->messageTextPrefab = &HudLayout::MessageLine();
    // Comes last, since it finds the widgets by name and passes over those it does not find: one
    // added after this call, or renamed on one side only, would keep its unplaced rectangle.
    HudLayout::LayOutHomeHud(canvas, controls.root);
}

}  // namespace

// Only hands over the builder; no object of the room is created by this call itself.
void RegisterHomeScene() {
    engine::SceneManager::RegisterScene("Home", BuildHomeScene);
}
