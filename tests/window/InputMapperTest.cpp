// Keyboard, pointers and fingers turned into the game's controls.
#include "EngineFixture.h"
#include "InputMapper.h"
#include "SceneView.h"
#include "ScriptInput.h"
#include "engine/camera.h"
#include "engine/input.h"
#include "engine/loop.h"
#include "engine/physics.h"
#include "engine/report.h"
#include "engine/scene.h"
#include "engine/touch.h"
#include "engine/ui.h"

using namespace engine;
using namespace window;

namespace {

constexpr Vector2 kScreen{1280, 720};

class Counter : public Component {
  public:
    int downs = 0;
    void OnPointerDown(const PointerEventData&) override { ++downs; }
};

class InputMapperTest : public EngineTest {
  protected:
    void SetUp() override {
        EngineTest::SetUp();
        canvas = GameObject::Create("Canvas");
        canvas->AddComponent<Canvas>();
    }
    void TearDown() override {
        ScriptHooks::Set("settings", nullptr);
        Application::ClearQuitRequest();
        EngineTest::TearDown();
    }
    TouchStick* AddStick() {
        auto* s = GameObject::Create("摇杆", canvas->transform())->AddComponent<TouchStick>();
        s->SetDeadZone(0.0f);
        return s;
    }
    TouchButton* AddActionButton(const char* name, int* presses) {
        auto* b = GameObject::Create(name, canvas->transform())->AddComponent<TouchButton>();
        b->onPointerDown.AddListener([presses](int) { ++*presses; });
        return b;
    }
    Button* AddButton(Vector2 center, int* clicks) {
        GameObject* go = GameObject::Create("按钮", canvas->transform());
        auto* rt = go->AddComponent<RectTransform>();
        rt->SetAnchorMin({0, 0});
        rt->SetAnchorMax({0, 0});
        rt->SetAnchoredPosition({center.x, kScreen.y - center.y});
        rt->SetSizeDelta({200, 80});
        auto* b = go->AddComponent<Button>();
        b->onClick.AddListener([clicks] { ++*clicks; });
        return b;
    }
    void Refresh() {
        CameraView view = CurrentView().view;
        input.SetInterface(LayOutInterface(kScreen, view), view, kScreen);
    }
    static Vector2 CentreOf(const Component* c, const UiFrame& f) {
        for (auto& t : f.targets)
            if (t.control.Get() == c) return t.rect.center();
        return {-1, -1};
    }
    GameObject* canvas = nullptr;
    InputMapper input;
};

// WASD and the arrows drive the active stick at full tilt, diagonals normalised; letting go of the
// keys lifts the finger.
TEST_F(InputMapperTest, DirectionKeysDriveTheStick) {
    TouchStick* stick = AddStick();
    struct Case {
        std::vector<const char*> keys;
        Vector2 direction;
    };
    const float d = 0.70710678f;
    const Case cases[] = {{{"W"}, {0, 1}},     {{"Down"}, {0, -1}},  {{"A"}, {-1, 0}},
                          {{"Right"}, {1, 0}}, {{"W", "D"}, {d, d}}, {{"S", "Left"}, {-d, -d}},
                          {{"A", "D"}, {0, 0}}};
    for (const auto& c : cases) {
        for (auto* k : c.keys) input.KeyDown(k);
        input.BeginFrame();
        EXPECT_NEAR(stick->direction().x, c.direction.x, 1e-4f) << c.keys[0];
        EXPECT_NEAR(stick->direction().y, c.direction.y, 1e-4f) << c.keys[0];
        EXPECT_EQ(stick->isFingerDown(), c.direction != Vector2{}) << c.keys[0];
        for (auto* k : c.keys) input.KeyUp(k);
        input.BeginFrame();
        EXPECT_FALSE(stick->isFingerDown());
        EXPECT_EQ(stick->direction(), Vector2{});
    }
}

// The five keys press the action buttons by name while held; a repeat while held presses nothing,
// an inactive (cooling) button ignores the key; every key also reaches the engine's keys.
TEST_F(InputMapperTest, ActionKeysPressTheActionButtonsByName) {
    int attack = 0, look = 0, home = 0;
    TouchButton* attackButton = AddActionButton("攻击1", &attack);
    AddActionButton("观察", &look);
    TouchButton* homeButton = AddActionButton("回家", &home);
    input.KeyDown("J");
    EXPECT_EQ(attack, 1);
    EXPECT_TRUE(attackButton->pressed());
    EXPECT_TRUE(input.Holds(attackButton));
    input.KeyDown("J");
    EXPECT_EQ(attack, 1);
    input.KeyUp("J");
    EXPECT_FALSE(attackButton->pressed());
    input.KeyDown("K");
    input.KeyUp("K");
    homeButton->SetActivated(false);
    input.KeyDown("I");
    input.KeyUp("I");
    EXPECT_EQ(look, 1);
    EXPECT_EQ(home, 0);
    EXPECT_EQ(attack, 1);

    input.KeyDown("N");
    Step();
    EXPECT_TRUE(Input::GetKeyDown("N"));
}

// Esc opens the settings through their hook; with no settings panel it quits.
TEST_F(InputMapperTest, EscapeOpensTheSettingsElseQuits) {
    input.KeyDown("Escape");
    input.KeyUp("Escape");
    EXPECT_TRUE(Application::quitRequested());
    Application::ClearQuitRequest();
    int opened = 0;
    ScriptHooks::Set("settings", [&](std::string_view) {
        ++opened;
        return true;
    });
    input.KeyDown("Escape");
    EXPECT_EQ(opened, 1);
    EXPECT_FALSE(Application::quitRequested());
}

// Scene Main's settings panel: Esc opens and closes it, and the game goes on.
TEST_F(InputMapperTest, EscapeTogglesSceneMainsSettingsPanel) {
    LogCapture quiet;
    ASSERT_TRUE(SceneManager::LoadScene("Main"));
    Step();
    GameObject* hud = GameObject::Find("Canvas");
    ASSERT_NE(hud, nullptr);
    Transform* found = hud->transform()->Find("设置/设置面板");
    ASSERT_NE(found, nullptr);
    GameObject* panel = found->gameObject();
    EXPECT_FALSE(panel->activeSelf());
    input.KeyDown("Escape");
    input.KeyUp("Escape");
    EXPECT_TRUE(panel->activeSelf());
    input.KeyDown("Escape");
    EXPECT_FALSE(panel->activeSelf());
    EXPECT_FALSE(Application::quitRequested());
}

// A click is a press and a release over the same button; a release elsewhere, or a button that
// is not interactable, gives none. Presses the interface takes are not the engine's pointer's.
TEST_F(InputMapperTest, PointerClicksInterfaceButtons) {
    int clicks = 0;
    Button* button = AddButton({300, 200}, &clicks);
    Refresh();
    input.PointerDown(0, {300, 200});
    EXPECT_TRUE(input.Holds(button));
    input.PointerUp(0, {310, 205});
    EXPECT_EQ(clicks, 1);
    input.PointerDown(0, {300, 200});
    input.PointerUp(0, {900, 600});
    EXPECT_EQ(clicks, 1);
    button->SetInteractable(false);
    input.PointerDown(0, {300, 200});
    Step();
    EXPECT_FALSE(Input::GetMouseButtonDown(0));
    input.PointerUp(0, {300, 200});
    EXPECT_EQ(clicks, 1);
}

// A finger on the stick drags it (screen up is the stick's up) while another finger presses an
// action button; lifting each lets go of its own control only.
TEST_F(InputMapperTest, FingersHoldTheStickAndTheButtonsApart) {
    TouchStick* stick = AddStick();
    int presses = 0;
    TouchButton* attack = AddActionButton("攻击1", &presses);
    Refresh();
    Vector2 s = CentreOf(stick, input.interface());
    Vector2 a = CentreOf(attack, input.interface());
    input.PointerDown(1, s + Vector2{40, 0});
    EXPECT_GT(stick->direction().x, 0.3f);
    input.PointerMove(1, s + Vector2{0, -60});
    EXPECT_NEAR(stick->direction().x, 0.0f, 1e-4f);
    EXPECT_GT(stick->direction().y, 0.5f);
    input.PointerDown(2, a);
    EXPECT_EQ(presses, 1);
    EXPECT_TRUE(attack->pressed());
    // Keys leave a stick held by a finger alone.
    input.KeyDown("A");
    input.BeginFrame();
    EXPECT_GT(stick->direction().y, 0.5f);
    input.KeyUp("A");
    input.PointerUp(2, a);
    EXPECT_FALSE(attack->pressed());
    EXPECT_TRUE(stick->isFingerDown());
    input.PointerUp(1, s);
    EXPECT_FALSE(stick->isFingerDown());
}

TEST_F(InputMapperTest, PointerDragsSliders) {
    GameObject* go = GameObject::Create("音量", canvas->transform());
    auto* rt = go->AddComponent<RectTransform>();
    rt->SetSizeDelta({400, 40});
    auto* slider = go->AddComponent<Slider>();
    float heard = -1;
    slider->onValueChanged.AddListener([&](float v) { heard = v; });
    Refresh();
    input.PointerDown(0, {540, 360});  // a quarter along the 400-pixel track centred on the screen
    EXPECT_NEAR(slider->value(), 0.25f, 1e-3f);
    input.PointerMove(0, {900, 360});
    EXPECT_FLOAT_EQ(slider->value(), 1.0f);
    EXPECT_FLOAT_EQ(heard, 1.0f);
    input.PointerUp(0, {900, 360});
}

// A press on no control is the engine's pointer press: at the next frame it reaches the object
// under it through the main camera's ray; an image over it keeps the press for the interface.
TEST_F(InputMapperTest, PressOnTheWorldReachesTheObjectUnderThePointer) {
    GameObject* bird = GameObject::Create("click");
    bird->transform()->SetPosition({0, 1, 0});
    bird->AddComponent<BoxCollider>();
    auto* heard = bird->AddComponent<Counter>();
    GameObject* cam = GameObject::Create("Main Camera");
    cam->SetTag("MainCamera");
    cam->transform()->SetPosition({0, 6, -8});
    cam->transform()->LookAt(Vector3{0, 1, 0});
    cam->AddComponent<Camera>();
    Refresh();
    Vector3 p = Camera::main()->WorldToScreenPoint({0, 1, 0});
    Vector2 at{p.x, kScreen.y - p.y};
    input.PointerDown(0, at);
    input.PointerUp(0, at);
    EXPECT_EQ(heard->downs, 0);  // delivered at the frame's input step
    Step();
    EXPECT_EQ(heard->downs, 1);
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    EXPECT_NEAR(Input::mousePosition().y, p.y, 0.01f);  // the engine's screen points run from the bottom
    input.PointerDown(0, {5, 5});
    Step();
    EXPECT_EQ(heard->downs, 1);

    GameObject* cover = GameObject::Create("cover", canvas->transform());
    auto* rt = cover->AddComponent<RectTransform>();
    rt->SetAnchorMin({0, 0});
    rt->SetAnchorMax({1, 1});
    rt->SetSizeDelta({0, 0});
    cover->AddComponent<Image>();
    Refresh();
    input.PointerDown(0, at);
    input.PointerUp(0, at);
    Step();
    EXPECT_EQ(heard->downs, 1);
    EXPECT_FALSE(Input::GetMouseButtonDown(0));
}

// Headless, the script's click is laid out against the Screen's size like the window's.
TEST_F(InputMapperTest, HeadlessClicksHitTheSameButtons) {
    int clicks = 0;
    AddButton({300, 200}, &clicks);
    HeadlessInput headless;
    EXPECT_TRUE(headless.Click({300, 200}));
    EXPECT_TRUE(headless.Click({700, 200}));
    EXPECT_EQ(clicks, 1);
    TouchStick* stick = AddStick();
    headless.KeyDown("D");
    headless.BeginFrame();
    EXPECT_GT(stick->direction().x, 0.9f);
    headless.KeyUp("D");
    headless.BeginFrame();
    EXPECT_FALSE(stick->isFingerDown());
}

}  // namespace
