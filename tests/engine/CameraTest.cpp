// The camera: the main camera by tag, screen points to rays and world points to the screen.
#include <gtest/gtest.h>

#include "EngineFixture.h"
#include "engine/camera.h"
#include "engine/input.h"
#include "engine/physics.h"
#include "engine/touch.h"

using engine::Camera;
using engine::GameObject;
using engine::Screen;
using engine::Vector3;

class CameraTest : public EngineTest {
  protected:
    Camera* MakeCamera(const char* tag, Vector3 at) {
        GameObject* go = GameObject::Create("cam");
        go->SetTag(tag);
        go->transform()->SetPosition(at);
        return go->AddComponent<Camera>();
    }
};

TEST_F(CameraTest, TheMainCameraIsTheActiveOneTaggedMainCamera) {
    EXPECT_EQ(Camera::main(), nullptr);
    MakeCamera("Untagged", {});
    Camera* off = MakeCamera("MainCamera", {});
    off->SetEnabled(false);
    Camera* on = MakeCamera("MainCamera", {});
    EXPECT_EQ(Camera::main(), on);
    on->gameObject()->SetActive(false);
    EXPECT_EQ(Camera::main(), nullptr);
}

TEST_F(CameraTest, ScreenCentreLooksForwardAndPointsRoundTrip) {
    Camera* cam = MakeCamera("MainCamera", {0, 10, -10});
    cam->transform()->LookAt({0, 0, 0});
    engine::Ray centre = cam->ScreenPointToRay({Screen::width / 2.0f, Screen::height / 2.0f, 0});
    Vector3 fwd = cam->transform()->forward();
    EXPECT_NEAR(Vector3::Dot(centre.direction, fwd), 1.0f, 1e-5f);
    EXPECT_NEAR(centre.direction.magnitude(), 1.0f, 1e-5f);

    struct Case {
        Vector3 world;
    };
    for (Case c : {Case{{0, 0, 0}}, Case{{3, 1, 2}}, Case{{-4, 0.5f, 6}}}) {
        Vector3 s = cam->WorldToScreenPoint(c.world);
        ASSERT_GT(s.z, 0);
        engine::Ray r = cam->ScreenPointToRay(s);
        // The ray through that screen point passes through the world point.
        Vector3 toPoint = c.world - r.origin;
        float along = Vector3::Dot(toPoint, r.direction);
        EXPECT_NEAR((r.GetPoint(along) - c.world).magnitude(), 0.0f, 1e-3f);
    }
    // A point behind the camera has a negative depth.
    EXPECT_LT(cam->WorldToScreenPoint({0, 20, -20}).z, 0);
}

// Pointer presses: down for their delivery frame only, and reaching the object the main camera's
// ray through the point hits first.
namespace {
struct PressCounter : engine::Component {
    int presses = 0;
    engine::Vector2 at{};
    void OnPointerDown(const engine::PointerEventData& e) override {
        ++presses;
        at = e.position;
    }
};
}  // namespace

TEST_F(CameraTest, APointerPressReachesTheNearestObjectUnderItForOneFrame) {
    using engine::Input;
    Camera* cam = MakeCamera("MainCamera", {0, 0, -10});
    auto box = [](const char* name, Vector3 at) {
        GameObject* go = GameObject::Create(name);
        go->transform()->SetPosition(at);
        go->AddComponent<engine::BoxCollider>();
        return go->AddComponent<PressCounter>();
    };
    PressCounter* near = box("near", {0, 0, 0});
    PressCounter* far = box("far", {0, 0, 5});
    PressCounter* aside = box("aside", {4, 0, 0});

    Input::PressPointer({Screen::width / 2.0f, Screen::height / 2.0f});
    EXPECT_FALSE(Input::GetMouseButtonDown(0));  // delivered at the next frame's start
    Step();
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    EXPECT_FALSE(Input::GetMouseButtonDown(1));
    EXPECT_EQ(near->presses, 1);
    EXPECT_EQ(far->presses, 0);  // hidden behind the near one
    Step();
    EXPECT_FALSE(Input::GetMouseButtonDown(0));

    // Pressed by object, as if the pointer hit it; the press point is where the camera sees it.
    ASSERT_TRUE(Input::PressPointerOn(*aside->gameObject()));
    Step();
    EXPECT_EQ(aside->presses, 1);
    Vector3 seen = cam->WorldToScreenPoint({4, 0, 0});
    EXPECT_NEAR(Input::mousePosition().x, seen.x, 0.01f);
    EXPECT_NEAR(aside->at.y, seen.y, 0.01f);

    // Refused: an inactive object, a point behind the camera, no main camera.
    far->gameObject()->SetActive(false);
    EXPECT_FALSE(Input::PressPointerOn(*far->gameObject()));
    GameObject* behind = GameObject::Create("behind");
    behind->transform()->SetPosition({0, 0, -20});
    EXPECT_FALSE(Input::PressPointerOn(*behind));
    cam->gameObject()->SetActive(false);
    EXPECT_FALSE(Input::PressPointerOn(*near->gameObject()));
    Input::PressPointer({Screen::width / 2.0f, Screen::height / 2.0f});
    Step();  // a press with no camera is still a press, it just hits nothing
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    EXPECT_EQ(near->presses, 1);
}
