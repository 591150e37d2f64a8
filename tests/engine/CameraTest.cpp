// The camera: the main camera by tag, screen points to rays and world points to the screen.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "EngineFixture.h"
#include "engine/camera.h"
#include "engine/input.h"
#include "engine/physics.h"
#include "engine/touch.h"

using namespace engine;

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

namespace {

constexpr Vector2 kScreen{1280, 720};

void ExpectNear(Vector3 a, Vector3 b, float tolerance, const std::string& what) {
    for (int i = 0; i < 3; ++i) EXPECT_NEAR(a[i], b[i], tolerance) << what << " axis " << i;
}

// The screen centre looks straight ahead; a world point maps to the screen and back onto the ray
// through that screen point, whatever the pose; the frustum edge sits at half the field of view.
TEST_F(CameraTest, ScreenPointsAndWorldPointsAgreeForAnyPose) {
    struct Case {
        Vector3 position, euler;
        float fov;
    };
    const Case cases[] = {
        {{0, 0, 0}, {0, 0, 0}, 60}, {{3, 8, -10}, {35, 20, 0}, 50}, {{-4, 2, 6}, {10, 200, 0}, 75}};
    for (const auto& c : cases) {
        CameraView view;
        view.position = c.position;
        view.rotation = Quaternion::Euler(c.euler);
        view.fieldOfView = c.fov;
        Ray centre = view.ScreenPointToRay(kScreen * 0.5f, kScreen);
        ExpectNear(centre.direction, view.rotation * Vector3::forward(), 1e-4f, "centre ray");
        EXPECT_NEAR(Vector3::Distance(centre.origin, c.position), view.nearClipPlane, 1e-4f);

        Vector3 world = c.position + view.rotation * Vector3{1.5f, -0.7f, 9.0f};
        Vector3 screen = view.WorldToScreenPoint(world, kScreen);
        EXPECT_NEAR(screen.z, 9.0f, 1e-3f);
        Ray back = view.ScreenPointToRay({screen.x, screen.y}, kScreen);
        Vector3 toWorld = (world - back.origin).normalized();
        ExpectNear(back.direction, toWorld, 1e-4f, "round trip");

        // The top edge of the screen is half the vertical field of view above the view direction.
        Ray top = view.ScreenPointToRay({kScreen.x * 0.5f, kScreen.y}, kScreen);
        float up = Vector3::Angle(top.direction, centre.direction);
        EXPECT_NEAR(up, c.fov * 0.5f, 0.05f);
    }
}

// Screen y grows upwards, x to the right; a point behind the camera has a negative depth.
TEST_F(CameraTest, ScreenAxesAndPointsBehind) {
    CameraView view = CameraView::LookingAt({0, 10, -10}, {0, 0, 0});
    Vector3 origin = view.WorldToScreenPoint({0, 0, 0}, kScreen);
    EXPECT_NEAR(origin.x, 640, 0.01f);
    EXPECT_NEAR(origin.y, 360, 0.01f);
    EXPECT_GT(view.WorldToScreenPoint({2, 0, 0}, kScreen).x, origin.x);
    EXPECT_GT(view.WorldToScreenPoint({0, 2, 0}, kScreen).y, origin.y);
    EXPECT_GT(view.WorldToScreenPoint({0, 0, 2}, kScreen).y, origin.y);  // farther along the ground
    EXPECT_LT(view.WorldToScreenPoint({0, 20, -20}, kScreen).z, 0.0f);
    // Pixels per unit: 720 px cover 2 * depth * tan(30°) units at a 60° field of view.
    EXPECT_NEAR(view.PixelsPerUnitAt(10, kScreen), 720.0f / (20.0f * std::tan(Mathf::PI / 6)), 1e-3f);
}

// The projection and the view matrix put a point at the same place as WorldToScreenPoint, with
// depths from near to far mapping to -1..1.
TEST_F(CameraTest, MatricesAgreeWithTheScreenMapping) {
    CameraView view = CameraView::LookingAt({5, 6, -8}, {0, 1, 0}, 55);
    view.nearClipPlane = 0.5f;
    view.farClipPlane = 200.0f;
    Matrix4x4 clip = view.projectionMatrix(kScreen.x / kScreen.y) * view.worldToCameraMatrix();
    Vector3 world{1, 2, 3};
    Vector3 ndc = clip.MultiplyPoint(world);
    Vector3 screen = view.WorldToScreenPoint(world, kScreen);
    EXPECT_NEAR((ndc.x + 1) * 0.5f * kScreen.x, screen.x, 0.01f);
    EXPECT_NEAR((ndc.y + 1) * 0.5f * kScreen.y, screen.y, 0.01f);
    Vector3 forward = view.rotation * Vector3::forward();
    EXPECT_NEAR(clip.MultiplyPoint(view.position + forward * 0.5f).z, -1.0f, 1e-4f);
    EXPECT_NEAR(clip.MultiplyPoint(view.position + forward * 200.0f).z, 1.0f, 1e-3f);
}

// The component's view follows its object and uses the Screen's size.
TEST_F(CameraTest, ComponentViewFollowsItsObject) {
    Camera* cam = MakeCamera("MainCamera", {0, 5, -5});
    cam->transform()->LookAt(Vector3{0, 0, 0});
    cam->fieldOfView = 45;
    engine::CameraView v = cam->view();
    EXPECT_EQ(v.position, (Vector3{0, 5, -5}));
    EXPECT_EQ(v.fieldOfView, 45.0f);
    Vector3 p = cam->WorldToScreenPoint({0, 0, 0});
    EXPECT_NEAR(p.x, Screen::width * 0.5f, 0.01f);
    EXPECT_NEAR(p.y, Screen::height * 0.5f, 0.01f);
    engine::Ray r = cam->ScreenPointToRay(p);
    ExpectNear(r.direction, Vector3{0, -1, 1}.normalized(), 1e-4f, "main camera ray");
}

}  // namespace
