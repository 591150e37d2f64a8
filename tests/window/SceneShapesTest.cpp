// What the window draws of the scene and from where: the game's kinds and their looks over every
// scene and template, the girl whatever she carries, hits, see-through trees, particles, the dig
// cells and the scenes' grounds; the plain shapes of renderers and colliders of no kind; the
// lights; and the view when the scene has no camera.
#include <cmath>
#include <set>

#include "Dig/DigManager.h"
#include "DragonTemplates.h"
#include "EnemyTemplates.h"
#include "EngineFixture.h"
#include "SceneShapes.h"
#include "SceneView.h"
#include "ScriptableObject/GameAssets.h"
#include "WorldTemplates.h"
#include "engine/animation.h"
#include "engine/camera.h"
#include "engine/fracture.h"
#include "engine/particles.h"
#include "engine/physics.h"
#include "engine/presentation.h"
#include "engine/render.h"
#include "engine/scene.h"

using namespace engine;
using namespace window;

namespace {

class SceneShapesTest : public EngineTest {
  protected:
    void SetUp() override {
        EngineTest::SetUp();
        GameAssets::LoadFrom(GameAssets::DefaultDirectory());
    }
};

GameObject* Make(const char* name, const char* tag = "Untagged", const char* layer = "Default",
                 GameObject* parent = nullptr) {
    GameObject* go = GameObject::Create(name, parent ? parent->transform() : nullptr);
    go->SetTag(tag);
    go->SetLayer(LayerMask::NameToLayer(layer));
    return go;
}

std::vector<ShapeInstance> AllShapes() {
    std::vector<ShapeInstance> out;
    CollectShapes(out);
    return out;
}

// The shapes but the ground plane, which comes first where the scene has one.
std::vector<ShapeInstance> Shapes() {
    std::vector<ShapeInstance> out = AllShapes();
    if (!out.empty() && out[0].mesh == MeshKind::Ground) out.erase(out.begin());
    return out;
}

float Difference(Color a, Color b) {
    return std::fabs(a.r - b.r) + std::fabs(a.g - b.g) + std::fabs(a.b - b.b);
}

std::string KindOf(const GameObject& go) {
    const Look* look = Presentation::LookOf(go);
    return look ? look->kind : "";
}

// How far a look reaches up from its origin, and down.
float Top(const Look& look) {
    float top = -1e9f;
    for (const ShapePart& p : look.parts) top = std::max(top, p.center.y + p.size.y * 0.5f);
    return top;
}

// Flat and wide: the meadow and its plots, drawn as their own renderers.
bool Ground(const Renderer& r) {
    Vector3 size = r.localBounds().size;
    return size.y <= 0.1f && size.x >= 10.0f;
}

// The templates the game makes at run time, by name.
std::vector<std::string> TemplateNames() {
    using namespace WorldTemplates;
    std::vector<std::string> names = {EnemyTemplates::kMinion,
                                      EnemyTemplates::kBoss,
                                      DragonTemplates::kEgg,
                                      "普通土块",
                                      "中等土块",
                                      "高级土块",
                                      "苹果",
                                      "蘑菇",
                                      "宠物鸟",
                                      kFruitTree,
                                      kPine,
                                      kBirch,
                                      kRedFlower,
                                      kYellowFlower,
                                      kPurpleFlower,
                                      kRed,
                                      kYellow,
                                      kPurple,
                                      kPetSpirit,
                                      "玩家的子弹攻击",
                                      "玩家的子弹暴击攻击",
                                      "灵魂",
                                      "土块碎片",
                                      "chuang",
                                      "huolu",
                                      "taideng",
                                      "biao",
                                      "chache"};
    for (const DragonLook& d : DragonTemplates::Looks()) names.push_back(d.templateName);
    for (int level = 1; level <= 5; ++level) names.push_back("龙的子弹" + std::to_string(level));
    return names;
}

// Every scene and template of the game: each object drawn by a renderer (but the grounds) has a
// kind, and every kind of the vocabulary is some object's, so that no rule names a thing that
// does not exist.
TEST_F(SceneShapesTest, EveryThingTheGameShowsHasAKindAndEveryKindIsUsed) {
    LogCapture quiet;
    std::set<std::string> used;
    auto survey = [&](const std::string& where) {
        for (GameObject* go : AllGameObjects()) {
            if (go->IsDestroyed()) continue;
            std::string kind = KindOf(*go);
            if (!kind.empty()) used.insert(kind);
            if (!kind.empty() || !go->activeInHierarchy()) continue;
            bool covered = false;  // a look above it draws it (a model under its root)
            for (const Transform* t = go->transform()->parent(); t && !covered; t = t->parent())
                covered = !KindOf(*t->gameObject()).empty();
            for (const Renderer* r : go->GetComponents<Renderer>())
                if (r->enabled() && !Ground(*r) && !covered)
                    ADD_FAILURE() << where << ": " << go->name() << " is drawn but is no kind";
        }
    };
    for (const char* scene : {"Main", "Home", "Arm", "Bird", "Bottle", "UFO"}) {
        ASSERT_TRUE(SceneManager::LoadScene(scene));
        Step(3);
        survey(scene);
    }
    // The girl of scene "Main" with something at her mouth.
    ASSERT_TRUE(SceneManager::LoadScene("Main"));
    Step(3);
    Instantiate("苹果", Vector3{}, Quaternion::identity(),
                GameObject::FindWithTag("Player")->transform()->Find("嘴"));
    survey("Main, eating");
    Loop::ResetWorld();
    float x = 0;
    for (const std::string& name : TemplateNames()) {
        ASSERT_NE(Instantiate(name, Vector3{x += 5.0f, 0, 0}, Quaternion::identity()), nullptr) << name;
    }
    // A boss breaks into pieces.
    GameObject* boss = Instantiate(EnemyTemplates::kBoss, Vector3{0, 0, 20}, Quaternion::identity());
    boss->GetComponentInChildren<MeshFracture>()->Fracture();
    Step(5);
    survey("templates");
    for (const Look& look : Presentation::Get().looks)
        EXPECT_TRUE(used.count(look.kind)) << look.kind << " unused";
}

// The kinds told apart: the two girls, minion and boss, the dragons by rarity, each in its own
// colour and size.
TEST_F(SceneShapesTest, KindsAreToldApartByColourAndSize) {
    auto look = [](const char* kind) {
        const Look* l = Presentation::Find(kind);
        EXPECT_NE(l, nullptr) << kind;
        return l ? *l : Look{};
    };
    EXPECT_GT(Difference(look("girl").color, look("talking girl").color), 0.5f);
    EXPECT_GT(Top(look("boss")), 1.8f * Top(look("minion")));
    EXPECT_GT(look("boss").parts.size(), look("minion").parts.size());
    const char* dragons[] = {"ordinary dragon", "rare dragon", "epic dragon"};
    for (int a = 0; a < 3; ++a) {
        EXPECT_GT(Difference(look(dragons[a]).color, kGroundColor), 0.3f) << dragons[a];
        for (int b = a + 1; b < 3; ++b) {
            EXPECT_GT(Difference(look(dragons[a]).color, look(dragons[b]).color), 0.5f);
            EXPECT_GT(Top(look(dragons[b])), Top(look(dragons[a])) * 1.05f) << dragons[b];
        }
    }
    // Each of the three levels of earth block and each colour of flower its own.
    const char* blocks[] = {"ordinary block", "medium block", "advanced block"};
    const char* flowers[] = {"red flower", "yellow flower", "purple flower"};
    for (int a = 0; a < 3; ++a)
        for (int b = a + 1; b < 3; ++b) {
            EXPECT_GT(Difference(look(blocks[a]).color, look(blocks[b]).color), 0.15f);
            EXPECT_GT(Difference(look(flowers[a]).parts[1].color, look(flowers[b]).parts[1].color), 0.4f);
        }
}

// The girl is drawn as her own shape whatever hangs under her: an item on her stack, a food at her
// mouth (held up in both hands while it is there), the battle's earphones; and those are drawn as
// their own kinds.
TEST_F(SceneShapesTest, TheGirlIsDrawnWhateverSheCarriesOrWears) {
    LogCapture quiet;
    ASSERT_TRUE(SceneManager::LoadScene("Main"));
    Step(3);
    GameObject* girl = GameObject::FindWithTag("Player");
    ASSERT_NE(girl, nullptr);
    const Look* her = Presentation::Find("girl");
    ASSERT_NE(her, nullptr);
    auto drawnNearHer = [&](Color c) {
        int n = 0;
        for (const ShapeInstance& s : Shapes()) {
            Vector3 at{s.model(0, 3), s.model(1, 3), s.model(2, 3)};
            n += s.color == c && Vector3::Distance(at, girl->transform()->position()) < 1.5f;
        }
        return n;
    };
    int alone = drawnNearHer(her->color);
    EXPECT_GT(alone, 1);
    Transform* stack = girl->transform()->Find("背包");
    Transform* mouth = girl->transform()->Find("嘴");
    ASSERT_TRUE(stack && mouth);
    GameObject* block = Instantiate("普通土块", Vector3{}, Quaternion::identity(), stack);
    GameObject* apple = Instantiate("苹果", Vector3{}, Quaternion::identity(), mouth);
    girl->transform()->Find("耳机")->gameObject()->SetActive(true);
    EXPECT_EQ(drawnNearHer(her->color), alone);
    EXPECT_GT(drawnNearHer(Presentation::Find("earphones")->color), 0);
    EXPECT_EQ(KindOf(*block->transform()->Find("Model")->gameObject()), "ordinary block");
    EXPECT_EQ(KindOf(*apple->transform()->Find("完整")->gameObject()), "apple");
    EXPECT_EQ(KindOf(*girl), "girl eating");
    DestroyImmediate(apple);
    EXPECT_EQ(KindOf(*girl), "girl");
}

// A hit clip lights what it plays on; a tree seen through is drawn faint; particles show as discs
// facing the view, or tumbling cubes, in their look's colour, and only while young enough.
TEST_F(SceneShapesTest, HitsFlashSeenThroughTreesFadeAndParticlesShow) {
    LogCapture quiet;
    GameObject* minion = Instantiate(EnemyTemplates::kMinion, Vector3{}, Quaternion::identity());
    auto brightest = [] {
        float glow = 0;
        for (const ShapeInstance& s : Shapes())
            if (!s.billboard) glow = std::max(glow, s.glow);
        return glow;
    };
    EXPECT_EQ(brightest(), 0.0f);
    minion->transform()->Find("Model")->GetComponent<Animation>()->Play("敌人被攻击颜色变化");
    EXPECT_GT(brightest(), 0.9f);
    Step(30);  // the clip is over
    EXPECT_EQ(brightest(), 0.0f);
    DestroyImmediate(minion);

    GameObject* tree = Instantiate(WorldTemplates::kPine, Vector3{}, Quaternion::identity());
    auto faintest = [] {
        float a = 1;
        for (const ShapeInstance& s : Shapes()) a = std::min(a, s.color.a);
        return a;
    };
    EXPECT_EQ(faintest(), 1.0f);
    tree->transform()->Find("Model")->GetComponent<Renderer>()->sharedMaterial()->SetFloat("_AlphaCutoff",
                                                                                           1.0f);
    EXPECT_LT(faintest(), 0.5f);
    DestroyImmediate(tree);

    auto* sparks = Make("HitEffect")->AddComponent<ParticleSystem>();
    auto* debris = Make("土块碎片")->AddComponent<ParticleSystem>();
    for (ParticleSystem* ps : {sparks, debris}) {
        ps->main.playOnAwake = false;
        ps->emission.rateOverTime = 0;
        ps->Emit(5);
    }
    auto count = [](MeshKind mesh, bool billboard) {
        int n = 0;
        for (const ShapeInstance& s : Shapes()) n += s.mesh == mesh && s.billboard == billboard;
        return n;
    };
    EXPECT_EQ(count(MeshKind::Disc, true), 5);
    EXPECT_EQ(count(MeshKind::Box, false), 5);
    EXPECT_EQ(Shapes()[0].color, Presentation::Particles(*sparks->gameObject())->color);
    Step(30);  // half a second: older than the sparks are shown, still debris
    EXPECT_EQ(count(MeshKind::Disc, true), 0);
    EXPECT_EQ(count(MeshKind::Box, false), 5);
}

// Scene "Main" shows its dig cells, and a broken one as a dark hole, and not the walls along the
// meadow's edges (40 m high, under the meadow's object); the home interior has no ground plane and
// its own sky.
TEST_F(SceneShapesTest, DigCellsAndTheScenesGroundsAndSkies) {
    LogCapture quiet;
    ASSERT_TRUE(SceneManager::LoadScene("Main"));
    Step(3);
    auto* dig = FindObjectOfType<DigManager>();
    ASSERT_NE(dig, nullptr);
    DigBlockData* cell = dig->activeBlocks.at(0);
    auto tileAt = [&](Vector3 p) {
        for (const ShapeInstance& s : Shapes()) {
            Vector3 at{s.model(0, 3), s.model(1, 3), s.model(2, 3)};
            if (s.mesh == MeshKind::Box && std::fabs(at.x - p.x) < 0.01f && std::fabs(at.z - p.z) < 0.01f &&
                s.model.MultiplyVector({1, 0, 0}).magnitude() > 2.0f)
                return s.color;
        }
        return Color::clear();
    };
    int tiles = 0;
    for (const DigBlockData* c : dig->activeBlocks) tiles += tileAt(c->worldPosition).a > 0;
    EXPECT_EQ(tiles, dig->GetTotalBlocks());
    for (const ShapeInstance& s : Shapes()) EXPECT_LT(s.model.MultiplyVector({0, 1, 0}).magnitude(), 20.0f);
    Color whole = tileAt(cell->worldPosition);
    while (cell->isAvailable) dig->TakeDamage(cell->worldPosition, 1);
    Color hole = tileAt(cell->worldPosition);
    EXPECT_LT(hole.r + hole.g + hole.b, 0.5f * (whole.r + whole.g + whole.b));
    EXPECT_EQ(AllShapes()[0].mesh, MeshKind::Ground);

    ASSERT_TRUE(SceneManager::LoadScene("Home"));
    Step(3);
    for (const ShapeInstance& s : AllShapes()) EXPECT_NE(s.mesh, MeshKind::Ground);
    const SceneLook* home = Presentation::Scene("Home");
    ASSERT_NE(home, nullptr);
    EXPECT_EQ(CollectLights().sky, home->sky);
}

// An object of no kind: a box collider alone is drawn as its box; the unit cube's corners land on
// the box's corners.
TEST_F(SceneShapesTest, ColliderOfAnObjectWithoutRenderersIsDrawnAsItsShape) {
    GameObject* crate = Make("crate of no kind");
    crate->transform()->SetPosition({4, 0, 2});
    crate->transform()->SetEulerAngles({0, 90, 0});
    crate->transform()->SetLocalScale({2, 1, 1});
    auto* box = crate->AddComponent<BoxCollider>();
    box->center = {0, 0.5f, 0};
    box->size = {1, 1, 3};
    auto shapes = Shapes();
    ASSERT_EQ(shapes.size(), 1u);
    EXPECT_EQ(shapes[0].mesh, MeshKind::Box);
    EXPECT_EQ(shapes[0].color, kPlainColor);
    // The unit cube's +x corner goes through the scale and the turn: 2 m along world -z.
    Vector3 centre = shapes[0].model.MultiplyPoint3x4({0, 0, 0});
    Vector3 alongX = shapes[0].model.MultiplyVector({1, 0, 0});
    EXPECT_NEAR(Vector3::Distance(centre, {4, 0.5f, 2}), 0.0f, 1e-4f);
    EXPECT_NEAR(alongX.magnitude(), 2.0f, 1e-4f);
    EXPECT_NEAR(std::fabs(alongX.z), 2.0f, 1e-4f);
    EXPECT_NEAR(shapes[0].model.MultiplyVector({0, 0, 1}).magnitude(), 3.0f, 1e-4f);
}

// A capsule-shaped renderer is drawn as a cylinder between two spheres, and its object's own
// collider is not drawn again.
TEST_F(SceneShapesTest, RendererShapesWinOverTheColliderOfTheSameObject) {
    GameObject* post = Make("post");
    post->transform()->SetPosition({1, 0, 1});
    post->AddComponent<CapsuleCollider>()->height = 1.2f;
    post->AddComponent<MeshRenderer>()->SetLocalBounds({0, 0.6f, 0}, {0.8f, 1.2f, 0.8f}, MeshShape::Capsule);
    auto shapes = Shapes();
    ASSERT_EQ(shapes.size(), 3u);
    EXPECT_EQ(shapes[0].mesh, MeshKind::Cylinder);
    EXPECT_EQ(shapes[1].mesh, MeshKind::Sphere);
    EXPECT_EQ(shapes[2].mesh, MeshKind::Sphere);
    // Spheres at the ends: 0.4 m round caps of a 1.2 m body standing on the ground.
    float low = shapes[1].model.MultiplyPoint3x4({}).y, high = shapes[2].model.MultiplyPoint3x4({}).y;
    EXPECT_NEAR(std::min(low, high), 0.4f, 1e-4f);
    EXPECT_NEAR(std::max(low, high), 0.8f, 1e-4f);
    EXPECT_NEAR(shapes[1].model.MultiplyVector({1, 0, 0}).magnitude(), 0.8f, 1e-4f);
}

TEST_F(SceneShapesTest, TriggersAndSwitchedOffThingsAreHiddenMaterialsGiveColours) {
    Make("area")->AddComponent<BoxCollider>()->isTrigger = true;
    GameObject* off = Make("off");
    off->AddComponent<SphereCollider>();
    off->SetActive(false);
    Make("disabled")->AddComponent<SphereCollider>()->SetEnabled(false);
    EXPECT_TRUE(Shapes().empty());

    auto* painted = Make("painted")->AddComponent<MeshRenderer>();
    painted->SetLocalBounds({}, {1, 1, 1}, MeshShape::Sphere);
    auto look = Material::Create("scales");
    look->SetColor(Color{0.1f, 0.2f, 0.9f});
    painted->SetSharedMaterial(look);
    auto* plain = Make("plain")->AddComponent<MeshRenderer>();
    plain->SetLocalBounds({}, {1, 1, 1});
    plain->SetSharedMaterial(Material::Create("no colour"));
    Make("nothing")->AddComponent<MeshRenderer>();  // no size: nothing to draw
    auto shapes = Shapes();
    ASSERT_EQ(shapes.size(), 2u);
    EXPECT_EQ(shapes[0].mesh, MeshKind::Sphere);
    EXPECT_EQ(shapes[0].color, (Color{0.1f, 0.2f, 0.9f}));
    EXPECT_EQ(shapes[1].color, kPlainColor);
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
    auto* tall = Make("tower")->AddComponent<MeshRenderer>();
    tall->SetLocalBounds({0, 1.5f, 0}, {4, 3, 4});
    EXPECT_NEAR(groundY(), 0.0f, 0.06f);
    GameObject* falling = Make("ball");
    falling->transform()->SetPosition({0, -30, 0});
    falling->AddComponent<Rigidbody>();
    Make("model", "Untagged", "Default", falling)
        ->AddComponent<MeshRenderer>()
        ->SetLocalBounds({}, {1, 1, 1});
    EXPECT_NEAR(groundY(), 0.0f, 0.06f);
    GameObject* bench = Make("bench");
    bench->transform()->SetPosition({5, -1.2f, 0});
    bench->AddComponent<MeshRenderer>()->SetLocalBounds({0, 0.5f, 0}, {2, 1, 1});
    EXPECT_NEAR(groundY(), -1.2f, 0.06f);
    // The ground's own collider, reaching no higher than the ground, is not drawn; a rock on it is.
    GameObject* floor = Make("Floor");
    floor->transform()->SetPosition({0, -6.2f, 0});
    floor->AddComponent<BoxCollider>()->size = {400, 10, 400};
    Make("rock")->AddComponent<SphereCollider>();
    std::vector<ShapeInstance> out;
    CollectShapes(out);
    ASSERT_EQ(out.size(), 5u);  // ground, tower, ball, bench, rock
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
    auto* capsule = Make("log")->AddComponent<CapsuleCollider>();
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

// Without a main camera the view looks at the object with the home tag, follows the one with the
// player tag once there is one, and a camera tagged "MainCamera" takes over from both.
TEST_F(SceneShapesTest, ViewFollowsThePlayerElseLooksAtTheHomeUnlessTheSceneHasACamera) {
    constexpr Vector2 screen{1280, 720};
    const Vocabulary& words = Presentation::Get();
    auto centred = [&](const SceneView& v, Vector3 p) {
        Vector3 s = v.view.WorldToScreenPoint(p, screen);
        return std::fabs(s.x - 640) < 0.5f && std::fabs(s.y - 360) < 0.5f && s.z > 0;
    };
    EXPECT_EQ(CurrentView().source, "origin");
    GameObject* home = Make("home", words.homeTag.c_str());
    home->transform()->SetPosition({5, 0, 5});
    SceneView v = CurrentView();
    EXPECT_EQ(v.source, words.homeTag);
    EXPECT_TRUE(centred(v, Vector3{5, 0, 5} + kLookAtHeight));

    GameObject* girl = Make("girl", words.playerTag.c_str());
    girl->transform()->SetPosition({-3, 0, 8});
    v = CurrentView();
    EXPECT_EQ(v.source, words.playerTag);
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
