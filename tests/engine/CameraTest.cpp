// The camera: the main camera by tag, screen points to rays and world points to the screen.
#include <gtest/gtest.h>

#include "EngineFixture.h"
#include "engine/camera.h"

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
