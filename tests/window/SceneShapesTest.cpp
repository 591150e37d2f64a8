// What the window draws of the scene and from where: roles and their colours, the shapes of
// renderers and colliders, the lights, and the view when the scene has no camera.
#include <cmath>

#include "EnemyTemplates.h"
#include "EngineFixture.h"
#include "Roles.h"
#include "SceneShapes.h"
#include "SceneView.h"
#include "engine/camera.h"
#include "engine/physics.h"
#include "engine/render.h"
#include "engine/scene.h"

using namespace engine;
using namespace window;

namespace {
using SceneShapesTest = EngineTest;

GameObject* Make(const char* name, const char* tag = "Untagged", const char* layer = "Default",
                 GameObject* parent = nullptr) {
    GameObject* go = GameObject::Create(name, parent ? parent->transform() : nullptr);
    go->SetTag(tag);
    go->SetLayer(LayerMask::NameToLayer(layer));
    return go;
}

std::vector<ShapeInstance> Shapes() {
    std::vector<ShapeInstance> out;
    CollectShapes(out);
    out.erase(out.begin());  // the ground plane, always first
    return out;
}

float Difference(Color a, Color b) {
    return std::fabs(a.r - b.r) + std::fabs(a.g - b.g) + std::fabs(a.b - b.b);
}

TEST_F(SceneShapesTest, RolesComeFromTagNameAndLayerOfTheObjectOrItsParents) {
    struct Case {
        const char* name;
        const char* tag;
        const char* layer;
        Role role;
    };
    const Case cases[] = {
        {"girl", "Player", "Default", Role::Player},
        {"小兵", "Enemy", "Enemy", Role::Minion},
        {"首领(Clone)", "Enemy", "Enemy", Role::Boss},
        {"wolf", "Enemy", "Enemy", Role::Enemy},
        {"家树墩", "Untagged", "Default", Role::Home},
        {"家被攻击目标", "Home", "Home", Role::Home},
        {"普通土块", "Wall", "Interaction", Role::Wall},
        {"龙", "Dragon", "Default", Role::Dragon},
        {"宝珠", "Untagged", "Default", Role::Orb},
        {"苹果", "Untagged", "Interaction", Role::Item},
        {"tree", "TreeTrigger", "Default", Role::Tree},
        {"宠物鸟", "Pet", "Interaction", Role::Pet},
        {"Directional Light", "Untagged", "Default", Role::Other},
    };
    for (const auto& c : cases) EXPECT_EQ(RoleOf(*Make(c.name, c.tag, c.layer)), c.role) << c.name;

    // A model under a boss is the boss; an item carried by the player stays an item.
    GameObject* model = Make("Model", "Untagged", "Default", Make("首领", "Enemy"));
    EXPECT_EQ(RoleOf(*model), Role::Boss);
    GameObject* carried = Make("蘑菇", "Untagged", "Interaction", Make("girl", "Player"));
    EXPECT_EQ(RoleOf(*carried), Role::Item);

    // Every role looks different from every other and from the grass.
    for (int a = 0; a <= static_cast<int>(Role::Pet); ++a) {
        EXPECT_GT(Difference(RoleColor(static_cast<Role>(a)), kGroundColor), 0.25f)
            << RoleName(static_cast<Role>(a));
        for (int b = a + 1; b <= static_cast<int>(Role::Pet); ++b)
            EXPECT_GT(Difference(RoleColor(static_cast<Role>(a)), RoleColor(static_cast<Role>(b))), 0.25f)
                << RoleName(static_cast<Role>(a)) << " / " << RoleName(static_cast<Role>(b));
    }
}

// A box collider alone is drawn as its box; the unit cube's corners land on the box's corners.
TEST_F(SceneShapesTest, ColliderOfAnObjectWithoutRenderersIsDrawnAsItsShape) {
    GameObject* wall = Make("普通土块", "Wall", "Interaction");
    wall->transform()->SetPosition({4, 0, 2});
    wall->transform()->SetEulerAngles({0, 90, 0});
    wall->transform()->SetLocalScale({2, 1, 1});
    auto* box = wall->AddComponent<BoxCollider>();
    box->center = {0, 0.5f, 0};
    box->size = {1, 1, 3};
    auto shapes = Shapes();
    ASSERT_EQ(shapes.size(), 1u);
    EXPECT_EQ(shapes[0].mesh, MeshKind::Box);
    EXPECT_EQ(shapes[0].color, RoleColor(Role::Wall));
    // The unit cube's +x corner goes through the scale and the turn: 2 m along world -z.
    Vector3 centre = shapes[0].model.MultiplyPoint3x4({0, 0, 0});
    Vector3 alongX = shapes[0].model.MultiplyVector({1, 0, 0});
    EXPECT_NEAR(Vector3::Distance(centre, {4, 0.5f, 2}), 0.0f, 1e-4f);
    EXPECT_NEAR(alongX.magnitude(), 2.0f, 1e-4f);
    EXPECT_NEAR(std::fabs(alongX.z), 2.0f, 1e-4f);
    EXPECT_NEAR(shapes[0].model.MultiplyVector({0, 0, 1}).magnitude(), 3.0f, 1e-4f);
}

// The minion template: its capsule-shaped renderer is drawn (a cylinder between two spheres) in
// the minion's colour, and its own capsule collider is not drawn again.
TEST_F(SceneShapesTest, RendererShapesWinOverTheColliderOfTheSameObject) {
    const Template* minion = Templates::Find(EnemyTemplates::kMinion);
    ASSERT_NE(minion, nullptr);
    Instantiate(*minion, Vector3{1, 0, 1}, Quaternion::identity());
    auto shapes = Shapes();
    ASSERT_EQ(shapes.size(), 3u);
    EXPECT_EQ(shapes[0].mesh, MeshKind::Cylinder);
    EXPECT_EQ(shapes[1].mesh, MeshKind::Sphere);
    EXPECT_EQ(shapes[2].mesh, MeshKind::Sphere);
    for (auto& s : shapes) EXPECT_EQ(s.color, RoleColor(Role::Minion));
    // Spheres at the ends: 0.4 m round caps of a 1.2 m body standing on the ground.
    float low = shapes[1].model.MultiplyPoint3x4({}).y, high = shapes[2].model.MultiplyPoint3x4({}).y;
    EXPECT_NEAR(std::min(low, high), 0.4f, 1e-4f);
    EXPECT_NEAR(std::max(low, high), 0.8f, 1e-4f);
    EXPECT_NEAR(shapes[1].model.MultiplyVector({1, 0, 0}).magnitude(), 0.8f, 1e-4f);
}

TEST_F(SceneShapesTest, HiddenTriggersCutAwayTreesAndMaterialColours) {
    GameObject* area = Make("家里区域");
    area->AddComponent<BoxCollider>()->isTrigger = true;  // a volume that stands for nothing
    GameObject* tree = Make("树", "TreeTrigger");
    tree->AddComponent<BoxCollider>()->isTrigger = true;
    GameObject* off = Make("off");
    off->AddComponent<SphereCollider>();
    off->SetActive(false);
    Make("disabled")->AddComponent<SphereCollider>()->SetEnabled(false);
    auto shapes = Shapes();
    ASSERT_EQ(shapes.size(), 1u);
    EXPECT_EQ(shapes[0].color, RoleColor(Role::Tree));

    Loop::ResetWorld();
    auto* painted = Make("painted", "Dragon")->AddComponent<MeshRenderer>();
    painted->SetLocalBounds({}, {1, 1, 1}, MeshShape::Sphere);
    auto look = Material::Create("scales");
    look->SetColor(Color{0.1f, 0.2f, 0.9f});
    painted->SetSharedMaterial(look);
    auto* plain = Make("plain", "Dragon")->AddComponent<MeshRenderer>();
    plain->SetLocalBounds({}, {1, 1, 1});
    plain->SetSharedMaterial(Material::Create("no colour"));
    auto* foliage = Make("crown")->AddComponent<MeshRenderer>();
    foliage->SetLocalBounds({}, {3, 3, 3});
    auto leaves = Material::Create("leaves");
    leaves->SetFloat("_AlphaCutoff", 1.0f);  // cut away in front of the camera
    foliage->SetSharedMaterial(leaves);
    Make("nothing")->AddComponent<MeshRenderer>();  // no size: nothing to draw
    shapes = Shapes();
    ASSERT_EQ(shapes.size(), 2u);
    EXPECT_EQ(shapes[0].mesh, MeshKind::Sphere);
    EXPECT_EQ(shapes[0].color, (Color{0.1f, 0.2f, 0.9f}));
    EXPECT_EQ(shapes[1].color, RoleColor(Role::Dragon));
}

// The ground lies at y 0 unless a still renderer stands lower (an interior's floor); falling
// bodies do not drag it down.
TEST_F(SceneShapesTest, GroundLiesAtZeroOrUnderTheLowestStillRenderer) {
    auto groundY = [] {
        std::vector<ShapeInstance> out;
        CollectShapes(out);
        EXPECT_EQ(out[0].mesh, MeshKind::Ground);
        return out[0].model.MultiplyPoint3x4({}).y;
    };
    auto* tall = Make("stump")->AddComponent<MeshRenderer>();
    tall->SetLocalBounds({0, 1.5f, 0}, {4, 3, 4});
    EXPECT_NEAR(groundY(), 0.0f, 0.06f);
    GameObject* falling = Make("apple");
    falling->transform()->SetPosition({0, -30, 0});
    falling->AddComponent<Rigidbody>();
    Make("model", "Untagged", "Default", falling)
        ->AddComponent<MeshRenderer>()
        ->SetLocalBounds({}, {1, 1, 1});
    EXPECT_NEAR(groundY(), 0.0f, 0.06f);
    GameObject* bed = Make("chuang");
    bed->transform()->SetPosition({5, -1.2f, 0});
    bed->AddComponent<MeshRenderer>()->SetLocalBounds({0, 0.5f, 0}, {2, 1, 1});
    EXPECT_NEAR(groundY(), -1.2f, 0.06f);
    // The ground's own collider, reaching no higher than the ground, is not drawn; a rock on it is.
    GameObject* floor = Make("Ground");
    floor->transform()->SetPosition({0, -6.2f, 0});
    floor->AddComponent<BoxCollider>()->size = {400, 10, 400};
    Make("rock")->AddComponent<SphereCollider>();
    std::vector<ShapeInstance> out;
    CollectShapes(out);
    ASSERT_EQ(out.size(), 5u);  // ground, stump, apple, bed, rock
    EXPECT_EQ(out[4].mesh, MeshKind::Sphere);
}

// A flat renderer (a ground of no height) keeps a sliver of height, so that its faces can be lit.
TEST_F(SceneShapesTest, FlatRenderersKeepAThickness) {
    Make("Ground")->AddComponent<MeshRenderer>()->SetLocalBounds({}, {200, 0, 200});
    auto shapes = Shapes();
    ASSERT_EQ(shapes.size(), 1u);
    float up = shapes[0].model.MultiplyVector({0, 1, 0}).magnitude();
    EXPECT_GT(up, 0.0f);
    EXPECT_LT(up, 0.01f);
}

// A capsule collider lying along x is drawn lying along x.
TEST_F(SceneShapesTest, CapsuleCollidersFollowTheirAxis) {
    auto* capsule = Make("log", "Enemy")->AddComponent<CapsuleCollider>();
    capsule->direction = 0;
    capsule->radius = 0.5f;
    capsule->height = 4.0f;
    auto shapes = Shapes();
    ASSERT_EQ(shapes.size(), 3u);
    Vector3 axis = shapes[0].model.MultiplyVector({0, 1, 0});
    EXPECT_NEAR(std::fabs(axis.x), 3.0f, 1e-4f);  // the cylinder between the caps
    EXPECT_NEAR(std::fabs(shapes[1].model.MultiplyPoint3x4({}).x), 1.5f, 1e-4f);
}

// Shapes wholly outside the view are left out; one touching its edge, or the ground round the
// camera, stays.
TEST_F(SceneShapesTest, ShapesOutsideTheViewAreLeftOut) {
    CameraView view = CameraView::LookingAt({0, 0, -10}, {0, 0, 0}, 60);
    auto at = [](Vector3 p, float size = 1.0f) {
        return ShapeInstance{MeshKind::Box, Matrix4x4::TRS(p, {}, {size, size, size}), Color::white()};
    };
    // At 10 m the view reaches tan(30°)·10 ≈ 5.8 m up and down, 16/9 of that sideways (10.3 m).
    std::vector<ShapeInstance> shapes = {at({0, 0, 0}),    at({10.0f, 0, 0}), at({12.0f, 0, 0}),
                                         at({0, 6.2f, 0}), at({0, 7.5f, 0}),  at({0, 0, -10.5f}),
                                         at({0, 0, -12}),  at({0, 0, 2000}),  at({30, 0, 0}, 400.0f)};
    CullToView(shapes, view, 16.0f / 9.0f);
    std::vector<Vector3> kept;
    for (auto& s : shapes) kept.push_back({s.model(0, 3), s.model(1, 3), s.model(2, 3)});
    std::vector<Vector3> want = {{0, 0, 0}, {10, 0, 0}, {0, 6.2f, 0}, {0, 0, -10.5f}, {30, 0, 0}};
    EXPECT_EQ(kept, want);
}

// The sun's strength sets day and night: a dark sky when it is off, a bright one by day; a scene
// without a sun still gets soft light; point lights are passed on.
TEST_F(SceneShapesTest, LightsGiveDayAndNight) {
    SceneLights none = CollectLights();
    EXPECT_GT(none.sunColor.r, 0.5f);
    GameObject* sunObject = Make("Directional Light");
    sunObject->transform()->SetEulerAngles({90, 0, 0});
    auto* sun = sunObject->AddComponent<Light>();
    sun->SetIntensity(1.2f);
    SceneLights day = CollectLights();
    EXPECT_NEAR(day.sunDirection.y, -1.0f, 1e-4f);
    sun->SetIntensity(0.0f);
    sun->SetColor({0, 0, 1});
    auto* lamp = Make("lamp")->AddComponent<Light>();
    lamp->SetType(LightType::Point);
    lamp->SetRange(6);
    SceneLights night = CollectLights();
    EXPECT_EQ(night.sunColor, (Color{0, 0, 0, 0}));
    EXPECT_LT(night.sky.r + night.sky.g + night.sky.b, 0.5f * (day.sky.r + day.sky.g + day.sky.b));
    ASSERT_EQ(night.points.size(), 1u);
    EXPECT_EQ(night.points[0].range, 6.0f);
}

// Without a main camera the view looks at the home, follows the player once there is one, and a
// camera tagged "MainCamera" takes over from both.
TEST_F(SceneShapesTest, ViewFollowsThePlayerElseLooksAtTheHomeUnlessTheSceneHasACamera) {
    constexpr Vector2 screen{1280, 720};
    auto centred = [&](const SceneView& v, Vector3 p) {
        Vector3 s = v.view.WorldToScreenPoint(p, screen);
        return std::fabs(s.x - 640) < 0.5f && std::fabs(s.y - 360) < 0.5f && s.z > 0;
    };
    EXPECT_EQ(CurrentView().source, "origin");
    GameObject* home = Make("家树墩");
    home->transform()->SetPosition({5, 0, 5});
    SceneView v = CurrentView();
    EXPECT_EQ(v.source, "Home");
    EXPECT_TRUE(centred(v, Vector3{5, 0, 5} + kLookAtHeight));

    GameObject* girl = Make("girl", "Player");
    girl->transform()->SetPosition({-3, 0, 8});
    v = CurrentView();
    EXPECT_EQ(v.source, "Player");
    EXPECT_EQ(v.view.position, (Vector3{-3, 0, 8} + kFollowOffset));
    EXPECT_TRUE(centred(v, Vector3{-3, 0, 8} + kLookAtHeight));
    // Behind and above: the player's screen-up (world +z) runs up the screen.
    EXPECT_GT(v.view.WorldToScreenPoint({-3, 0, 10}, screen).y, 360.0f);

    GameObject* cam = Make("Main Camera", "MainCamera");
    cam->AddComponent<Camera>()->fieldOfView = 40;
    cam->transform()->SetPosition({0, 30, 0});
    v = CurrentView();
    EXPECT_EQ(v.source, "MainCamera");
    EXPECT_EQ(v.view.position, (Vector3{0, 30, 0}));
    EXPECT_EQ(v.view.fieldOfView, 40.0f);
}

}  // namespace
