// How the game's things look in a window: the kinds of thing its scenes hold, each as a few
// primitives, the rules that tell which object is which kind, the particles' looks, the clips that
// mark a hit, the scenes' grounds, skies and scenery, the action buttons' keys, and the dig cells and
// the bird's taps placed from the game's state. Handed to the engine's presentation when the game
// registers; nothing here changes what the game does.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "Bird/irdSceneManager.h"
#include "Dig/DigManager.h"
#include "DragonTemplates.h"
#include "EnemyTemplates.h"
#include "GameScenes.h"
#include "Items/TreeTriggerMat.h"
#include "MainScene.h"
#include "UI/GameSettingsPanel.h"
#include "WorldTemplates.h"
#include "engine/object.h"
#include "engine/prefs.h"
#include "engine/presentation.h"
#include "engine/scene.h"

using namespace engine;

namespace {

using Parts = std::vector<ShapePart>;

ShapePart Cube(Vector3 at, Vector3 size, Color c, Vector3 euler = {}) {
    return {Primitive::Box, at, size, c, euler};
}
ShapePart Ball(Vector3 at, Vector3 size, Color c, Vector3 euler = {}) {
    return {Primitive::Sphere, at, size, c, euler};
}
ShapePart Rod(Vector3 at, Vector3 size, Color c, Vector3 euler = {}) {
    return {Primitive::Cylinder, at, size, c, euler};
}
ShapePart Spike(Vector3 at, Vector3 size, Color c, Vector3 euler = {}) {
    return {Primitive::Cone, at, size, c, euler};
}
ShapePart Lit(ShapePart p) {
    p.glow = 1.0f;
    return p;
}
ShapePart Faint(ShapePart p, float alpha) {
    p.color.a = alpha;
    return p;
}
// The part and its mirror image across x = 0.
void Pair(Parts& out, ShapePart p) {
    out.push_back(p);
    p.center.x = -p.center.x;
    p.euler.y = -p.euler.y;
    p.euler.z = -p.euler.z;
    out.push_back(p);
}
Parts Moved(Parts parts, Vector3 by, Vector3 scale = {1, 1, 1}) {
    for (ShapePart& p : parts) {
        p.center = Vector3::Scale(p.center, scale) + by;
        p.size = Vector3::Scale(p.size, scale);
    }
    return parts;
}
Look Kind(std::string kind, Parts parts) {
    Look look{std::move(kind), parts.empty() ? Color::white() : parts.front().color, std::move(parts), false};
    return look;
}

// Along a circle of `radius` at height `y`, `count` copies of a part turned to face outwards.
void Ring(Parts& out, int count, float radius, float y, float startDegrees, ShapePart p) {
    for (int i = 0; i < count; ++i) {
        float a = startDegrees + 360.0f * static_cast<float>(i) / static_cast<float>(count);
        float rad = a * Mathf::Deg2Rad;
        ShapePart q = p;
        q.center = Vector3{std::sin(rad) * radius, y, std::cos(rad) * radius} + p.center;
        q.euler.y += a;
        out.push_back(q);
    }
}

// On the surface of an ellipsoid of `size` centred at `centre`, in the direction of `d` (pushed out by
// `out`).
Vector3 OnSurface(Vector3 centre, Vector3 size, Vector3 d, float out = 1.0f) {
    d = d.normalized();
    Vector3 r = size * 0.5f;
    float k = 1.0f / std::sqrt(d.x * d.x / (r.x * r.x) + d.y * d.y / (r.y * r.y) + d.z * d.z / (r.z * r.z));
    return centre + d * (k * out);
}

// ---- People -------------------------------------------------------------------------------------

constexpr Color kSkin{1.0f, 0.84f, 0.72f};
constexpr Color kEyes{0.15f, 0.10f, 0.12f};

struct Clothes {
    Color dress, hair, shoes, accent;
};
constexpr Clothes kGirlClothes{
    {1.0f, 0.42f, 0.68f}, {0.36f, 0.20f, 0.12f}, {0.55f, 0.12f, 0.28f}, {1.0f, 0.95f, 0.95f}};
constexpr Clothes kTalkerClothes{
    {0.32f, 0.62f, 0.95f}, {0.96f, 0.80f, 0.36f}, {0.20f, 0.30f, 0.60f}, {1.0f, 1.0f, 1.0f}};
constexpr Clothes kLittleClothes{
    {0.45f, 0.78f, 0.36f}, {0.85f, 0.42f, 0.16f}, {0.35f, 0.25f, 0.15f}, {1.0f, 0.9f, 0.5f}};

// A rod from one point to another, and its mirror image.
void Limb(Parts& p, Vector3 from, Vector3 to, float thickness) {
    Vector3 d = to - from;
    float length = d.magnitude();
    d = d / length;
    // A rod stands along y: turned about z towards x, then about x towards z.
    Vector3 turn{std::atan2(d.z, d.y) * Mathf::Rad2Deg, 0, -std::asin(d.x) * Mathf::Rad2Deg};
    Pair(p, Rod((from + to) * 0.5f, {thickness, length, thickness}, kSkin, turn));
}

// Her arms, in her 1.7-m frame: hanging at her sides, or, given what she holds, bent with the
// elbows out and up to a hand on either side of it, so that they show from behind her too.
void Arms(Parts& p, const Vector3* held) {
    if (!held) {
        Pair(p, Rod({0.25f, 0.94f, 0.02f}, {0.09f, 0.42f, 0.09f}, kSkin, {0, 0, 12}));
        return;
    }
    const Vector3 shoulder{0.23f, 1.13f, 0.02f}, elbow{0.40f, 1.10f, 0.16f};
    const Vector3 hand{0.19f, held->y - 0.02f, held->z - 0.04f};
    Limb(p, shoulder, elbow, 0.09f);
    Limb(p, elbow, hand, 0.08f);
    Pair(p, Ball(elbow, {0.09f, 0.09f, 0.09f}, kSkin));
    Pair(p, Ball(hand, {0.11f, 0.11f, 0.11f}, kSkin));
}

// A girl of 1.7 m with her feet at the origin, facing +z: legs, a flared dress, arms, a head with
// hair tied in two tails and a bow; `feet` moves her feet, `scale` her size; `shine` is the share
// of her colours that she keeps in the dark. Given `held` (a point in metres from her origin, as
// she stands after `feet` and `scale`), she holds something there in both hands.
Parts Girl(const Clothes& c, float feet, float scale, float shine = 0.0f, const Vector3* held = nullptr) {
    Parts p;
    p.push_back(Spike({0, 0.95f, 0}, {0.80f, 1.10f, 0.80f}, c.dress));     // the dress, flaring down
    p.push_back(Rod({0, 1.05f, 0}, {0.36f, 0.34f, 0.34f}, c.dress));       // its bodice
    p.push_back(Rod({0, 1.21f, 0.01f}, {0.30f, 0.04f, 0.30f}, c.accent));  // collar
    p.push_back(Ball({0, 1.44f, 0}, {0.46f, 0.46f, 0.46f}, kSkin));        // head
    p.push_back(Ball({0, 1.50f, -0.07f}, {0.52f, 0.46f, 0.46f}, c.hair));  // hair over the back
    p.push_back(Ball({0, 1.60f, 0.07f}, {0.44f, 0.18f, 0.34f}, c.hair));   // fringe
    Pair(p, Ball({0.26f, 1.40f, -0.08f}, {0.18f, 0.18f, 0.18f}, c.hair));  // tails
    Pair(p, Spike({0.29f, 1.18f, -0.10f}, {0.15f, 0.36f, 0.15f}, c.hair, {180, 0, 0}));
    Pair(p, Ball({0.08f, 1.68f, -0.02f}, {0.14f, 0.10f, 0.08f}, c.accent));  // bow
    Pair(p, Ball({0.085f, 1.45f, 0.205f}, {0.06f, 0.07f, 0.04f}, kEyes));
    Pair(p, Ball({0.21f, 1.16f, 0}, {0.17f, 0.15f, 0.17f}, c.dress));  // puffed sleeves
    Vector3 hold = held ? (*held - Vector3{0, feet, 0}) / scale : Vector3{};
    Arms(p, held ? &hold : nullptr);
    Pair(p, Rod({0.11f, 0.27f, 0}, {0.12f, 0.44f, 0.12f}, kSkin));  // legs
    Pair(p, Cube({0.11f, 0.05f, 0.04f}, {0.14f, 0.10f, 0.24f}, c.shoes));
    for (ShapePart& part : p) part.glow = shine;
    return Moved(p, {0, feet, 0}, {scale, scale, scale});
}

// ---- Enemies ------------------------------------------------------------------------------------

constexpr Color kMinionBody{0.56f, 0.30f, 0.82f};
constexpr Color kBossBody{0.72f, 0.10f, 0.12f};

// A round purple imp, 1.2 m, feet at the origin, facing +z: one horn, big eyes.
Parts Minion() {
    Parts p;
    p.push_back(Ball({0, 0.56f, 0}, {0.86f, 0.92f, 0.80f}, kMinionBody));
    p.push_back(Ball({0, 0.50f, 0.22f}, {0.52f, 0.54f, 0.36f}, {0.78f, 0.64f, 0.95f}));  // belly
    p.push_back(Spike({0, 1.10f, 0}, {0.20f, 0.36f, 0.20f}, {0.28f, 0.12f, 0.40f}));     // horn
    Pair(p, Ball({0.15f, 0.78f, 0.30f}, {0.22f, 0.22f, 0.14f}, Color::white()));
    Pair(p, Ball({0.15f, 0.78f, 0.37f}, {0.10f, 0.10f, 0.06f}, kEyes));
    Pair(p, Ball({0.20f, 0.07f, 0.06f}, {0.26f, 0.14f, 0.32f}, {0.32f, 0.16f, 0.46f}));  // feet
    Pair(p, Ball({0.44f, 0.52f, 0.04f}, {0.16f, 0.30f, 0.16f}, kMinionBody, {0, 0, 30}));
    return p;
}

// A horned brute, 2.4 m, feet at the origin, facing +z: armoured body, head, long arms, fists.
Parts Boss() {
    const Color dark{0.30f, 0.06f, 0.08f}, bone{0.95f, 0.90f, 0.76f};
    Parts p;
    p.push_back(Rod({0, 1.32f, 0}, {1.50f, 1.30f, 1.20f}, kBossBody));              // body
    p.push_back(Rod({0, 0.86f, 0}, {1.56f, 0.16f, 1.26f}, {0.95f, 0.72f, 0.20f}));  // gold belt
    p.push_back(Cube({0, 2.22f, 0.05f}, {0.92f, 0.78f, 0.84f}, kBossBody));         // head
    p.push_back(Cube({0, 2.05f, 0.44f}, {0.60f, 0.16f, 0.08f}, bone));              // teeth
    Pair(p, Lit(Ball({0.22f, 2.34f, 0.46f}, {0.18f, 0.12f, 0.06f}, {1.0f, 0.85f, 0.1f})));
    Pair(p, Spike({0.38f, 2.85f, 0}, {0.24f, 0.66f, 0.24f}, bone, {0, 0, -28}));  // horns
    Pair(p, Spike({0.78f, 2.08f, 0}, {0.28f, 0.42f, 0.28f}, bone, {0, 0, -55}));  // shoulder spikes
    Pair(p, Rod({0.98f, 1.28f, 0.10f}, {0.36f, 1.10f, 0.36f}, kBossBody, {0, 0, 10}));
    Pair(p, Ball({1.06f, 0.68f, 0.16f}, {0.52f, 0.50f, 0.52f}, dark));  // fists
    Pair(p, Rod({0.40f, 0.36f, 0}, {0.44f, 0.72f, 0.44f}, dark));       // legs
    return p;
}

// ---- Dragons ------------------------------------------------------------------------------------

struct Scales {
    Color body, belly, wing, horn;
};

// A dragon standing on the origin, facing +z, in the box of the ordinary one (1.2 x 1.4 x 1.8):
// body, neck and head with horns, two wings raised, a tail, four legs and spines along its back.
Parts Dragon(const Scales& s) {
    Parts p;
    p.push_back(Ball({0, 0.74f, 0}, {1.00f, 0.90f, 1.40f}, s.body));
    p.push_back(Ball({0, 0.64f, 0.14f}, {0.74f, 0.64f, 1.08f}, s.belly));
    p.push_back(Rod({0, 1.12f, 0.55f}, {0.36f, 0.62f, 0.36f}, s.body, {35, 0, 0}));  // neck
    p.push_back(Ball({0, 1.44f, 0.84f}, {0.60f, 0.50f, 0.70f}, s.body));             // head
    p.push_back(Cube({0, 1.37f, 1.17f}, {0.36f, 0.26f, 0.36f}, s.body));             // snout
    Pair(p, Lit(Ball({0.17f, 1.55f, 1.05f}, {0.10f, 0.10f, 0.08f}, {1.0f, 0.9f, 0.2f})));
    Pair(p, Spike({0.15f, 1.76f, 0.74f}, {0.10f, 0.32f, 0.10f}, s.horn, {-25, 0, 0}));
    // Wings: flat triangles rising outwards from the shoulders.
    Pair(p, Spike({0.80f, 1.26f, -0.05f}, {0.06f, 1.25f, 0.95f}, s.wing, {0, 0, -68}));
    p.push_back(Spike({0, 0.56f, -1.12f}, {0.34f, 1.15f, 0.34f}, s.body, {-100, 0, 0}));  // tail
    for (float z : {-0.36f, 0.0f, 0.36f}) p.push_back(Spike({0, 1.20f, z}, {0.12f, 0.24f, 0.12f}, s.horn));
    Pair(p, Rod({0.34f, 0.22f, 0.40f}, {0.22f, 0.46f, 0.22f}, s.body));
    Pair(p, Rod({0.34f, 0.22f, -0.40f}, {0.22f, 0.46f, 0.22f}, s.body));
    return p;
}

const Scales kOrdinaryScales{
    {0.93f, 0.52f, 0.18f}, {0.98f, 0.88f, 0.60f}, {0.70f, 0.32f, 0.12f}, {0.98f, 0.95f, 0.85f}};
const Scales kRareScales{
    {0.20f, 0.46f, 0.92f}, {0.72f, 0.86f, 1.00f}, {0.14f, 0.28f, 0.72f}, {0.85f, 0.95f, 1.00f}};
const Scales kEpicScales{
    {0.95f, 0.95f, 0.98f}, {1.00f, 0.84f, 0.40f}, {0.95f, 0.66f, 0.18f}, {1.00f, 0.84f, 0.25f}};

// ---- Home and things about it -------------------------------------------------------------------

Parts Stump() {
    const Color bark{0.48f, 0.30f, 0.16f}, wood{0.86f, 0.68f, 0.42f};
    Parts p;
    p.push_back(Rod({0, 1.5f, 0}, {4.0f, 3.0f, 4.0f}, bark));
    p.push_back(Rod({0, 3.03f, 0}, {3.7f, 0.10f, 3.7f}, wood));  // the cut top and its rings
    p.push_back(Rod({0, 3.05f, 0}, {2.5f, 0.10f, 2.5f}, {0.74f, 0.56f, 0.33f}));
    p.push_back(Rod({0, 3.07f, 0}, {1.1f, 0.10f, 1.1f}, wood));
    Ring(p, 5, 1.95f, 0.22f, 20, Ball({}, {0.9f, 0.55f, 1.7f}, bark));  // roots, none before the door
    p.push_back(Cube({0, 0.85f, -1.98f}, {1.10f, 1.70f, 0.14f}, {0.32f, 0.19f, 0.10f}));  // door
    p.push_back(Rod({0, 1.70f, -1.98f}, {1.10f, 0.14f, 1.10f}, {0.32f, 0.19f, 0.10f}, {90, 0, 0}));
    p.push_back(Ball({0.36f, 0.85f, -2.08f}, {0.12f, 0.12f, 0.12f}, {0.95f, 0.78f, 0.25f}));
    // A lit round window beside the door, and a sapling on top.
    p.push_back(Lit(Rod({1.12f, 2.05f, -1.68f}, {0.62f, 0.10f, 0.62f}, {1.0f, 0.85f, 0.45f}, {90, 146, 0})));
    p.push_back(Spike({0.9f, 3.42f, 0.6f}, {0.45f, 0.70f, 0.45f}, {0.30f, 0.66f, 0.25f}));
    return p;
}

// Earth blocks of a metre, centred: ordinary with grass on top, medium with stones, advanced stone
// with crystals.
Parts Block(int level) {
    Parts p;
    if (level == 0) {
        p.push_back(Cube({}, {1, 1, 1}, {0.62f, 0.43f, 0.25f}));
        p.push_back(Cube({0, 0.44f, 0}, {1.04f, 0.16f, 1.04f}, {0.36f, 0.68f, 0.26f}));
    } else if (level == 1) {
        p.push_back(Cube({}, {1, 1, 1}, {0.46f, 0.32f, 0.20f}));
        const Color stone{0.62f, 0.62f, 0.60f};
        p.push_back(Ball({0.30f, 0.15f, -0.45f}, {0.30f, 0.24f, 0.20f}, stone));
        p.push_back(Ball({-0.25f, -0.22f, -0.45f}, {0.24f, 0.20f, 0.18f}, stone));
        p.push_back(Ball({-0.45f, 0.20f, 0.10f}, {0.18f, 0.26f, 0.28f}, stone));
        p.push_back(Ball({0.10f, 0.45f, 0.20f}, {0.30f, 0.16f, 0.26f}, stone));
    } else {
        p.push_back(Cube({}, {1, 1, 1}, {0.40f, 0.38f, 0.44f}));
        p.push_back(Cube({0, 0, 0}, {1.02f, 0.14f, 1.02f}, {0.28f, 0.26f, 0.32f}));
        const Color crystal{0.45f, 0.85f, 1.0f};
        p.push_back(Lit(Spike({0.20f, 0.62f, 0.10f}, {0.20f, 0.34f, 0.20f}, crystal, {0, 0, -12})));
        p.push_back(Lit(Spike({-0.18f, 0.58f, -0.15f}, {0.16f, 0.26f, 0.16f}, crystal, {10, 0, 14})));
        p.push_back(Lit(Spike({0.05f, 0.05f, -0.55f}, {0.16f, 0.24f, 0.16f}, crystal, {-90, 0, 0})));
    }
    return p;
}

// A flower of 0.9 m on the ground, larger than life so that it reads from the view: its heart, five
// round petals tilted up round it, the stem and two leaves.
Parts Flower(Color petals, Color heart) {
    const Color green{0.28f, 0.62f, 0.22f};
    Parts p{Ball({0, 0.82f, 0}, {0.16f, 0.12f, 0.16f}, heart)};
    Ring(p, 5, 0.15f, 0.80f, 0, Ball({}, {0.20f, 0.06f, 0.26f}, petals, {-20, 0, 0}));
    p.push_back(Rod({0, 0.40f, 0}, {0.06f, 0.80f, 0.06f}, green));
    Pair(p, Ball({0.11f, 0.28f, 0}, {0.22f, 0.04f, 0.10f}, green, {0, 0, 25}));
    return p;
}

// A tree of 5 m standing on the origin: a fruit tree with a round crown and apples, a pine of three
// cones, a birch with a white trunk.
Parts FruitTree() {
    const Color leaves{0.26f, 0.60f, 0.20f}, fruit{0.92f, 0.16f, 0.12f};
    Parts p;
    p.push_back(Ball({0, 3.35f, 0}, {2.9f, 2.5f, 2.9f}, leaves));
    p.push_back(Rod({0, 1.2f, 0}, {0.70f, 2.4f, 0.70f}, {0.45f, 0.30f, 0.18f}));
    p.push_back(Ball({0.75f, 2.85f, 0.45f}, {1.7f, 1.5f, 1.7f}, {0.22f, 0.54f, 0.18f}));
    p.push_back(Ball({-0.70f, 2.95f, -0.45f}, {1.7f, 1.5f, 1.7f}, {0.22f, 0.54f, 0.18f}));
    const Vector3 apples[] = {{0.9f, 0.0f, -0.4f},  {-0.8f, 0.3f, 0.5f},   {0.2f, -0.3f, -1.0f},
                              {-0.3f, -0.4f, 1.0f}, {0.6f, 0.6f, 0.6f},    {-0.6f, 0.6f, -0.6f},
                              {1.0f, -0.3f, 0.5f},  {-1.0f, -0.2f, -0.4f}, {0.0f, 0.1f, -1.0f}};
    for (Vector3 d : apples)
        p.push_back(
            Ball(OnSurface({0, 3.35f, 0}, {2.9f, 2.5f, 2.9f}, d, 1.02f), {0.32f, 0.32f, 0.32f}, fruit));
    return p;
}
Parts Pine() {
    const Color needles{0.10f, 0.40f, 0.24f};
    return {Spike({0, 2.0f, 0}, {2.9f, 2.2f, 2.9f}, needles),
            Spike({0, 3.2f, 0}, {2.2f, 1.9f, 2.2f}, needles),
            Spike({0, 4.25f, 0}, {1.5f, 1.5f, 1.5f}, needles),
            Rod({0, 0.6f, 0}, {0.5f, 1.2f, 0.5f}, {0.36f, 0.22f, 0.13f})};
}
Parts Birch() {
    const Color leaves{0.58f, 0.80f, 0.30f}, bark{0.93f, 0.93f, 0.88f}, mark{0.15f, 0.15f, 0.15f};
    return {Ball({0, 3.75f, 0}, {2.1f, 2.7f, 2.1f}, leaves),
            Rod({0, 1.6f, 0}, {0.42f, 3.2f, 0.42f}, bark),
            Ball({0.55f, 3.05f, 0.35f}, {1.4f, 1.6f, 1.4f}, {0.50f, 0.72f, 0.26f}),
            Cube({0, 0.8f, 0}, {0.44f, 0.06f, 0.14f}, mark, {0, 30, 0}),
            Cube({0, 1.6f, 0}, {0.44f, 0.05f, 0.12f}, mark, {0, 110, 0}),
            Cube({0, 2.35f, 0}, {0.44f, 0.06f, 0.14f}, mark, {0, 200, 0})};
}

// ---- Items --------------------------------------------------------------------------------------

Parts Egg() {  // 0.7 x 0.9 x 0.7, centred: a speckled egg
    const Color spot{0.22f, 0.68f, 0.62f};
    const Vector3 shell{0.70f, 0.90f, 0.70f};
    Parts p{Ball({}, shell, {0.97f, 0.93f, 0.80f})};
    const Vector3 spots[] = {{0.8f, 0.2f, -0.5f}, {-0.6f, 0.5f, -0.6f}, {-0.1f, -0.4f, -1.0f},
                             {0.3f, 0.8f, 0.4f},  {-0.9f, -0.1f, 0.3f}, {0.6f, -0.5f, 0.6f},
                             {0.1f, 0.2f, 1.0f}};
    for (Vector3 d : spots) p.push_back(Ball(OnSurface({}, shell, d, 0.97f), {0.11f, 0.11f, 0.11f}, spot));
    return p;
}
Parts Apple() {  // 0.4, centred
    return {Ball({}, {0.38f, 0.35f, 0.38f}, {0.86f, 0.12f, 0.10f}),
            Rod({0, 0.2f, 0}, {0.03f, 0.12f, 0.03f}, {0.40f, 0.25f, 0.12f}),
            Cube({0.06f, 0.23f, 0}, {0.13f, 0.02f, 0.07f}, {0.30f, 0.65f, 0.22f}, {0, 0, -30})};
}
Parts AppleCore() {  // 0.15 x 0.35 x 0.15, centred
    const Color skin{0.86f, 0.12f, 0.10f};
    return {Rod({}, {0.09f, 0.22f, 0.09f}, {0.96f, 0.92f, 0.66f}),
            Ball({0, 0.12f, 0}, {0.17f, 0.09f, 0.17f}, skin),
            Ball({0, -0.12f, 0}, {0.16f, 0.08f, 0.16f}, skin),
            Rod({0, 0.19f, 0}, {0.025f, 0.08f, 0.025f}, {0.40f, 0.25f, 0.12f})};
}
Parts Mushroom() {  // 0.4, centred: a brown cap with white spots on a pale stalk
    const Color cap{0.72f, 0.42f, 0.24f}, pale{0.96f, 0.92f, 0.82f};
    return {Ball({0, 0.06f, 0}, {0.40f, 0.24f, 0.40f}, cap), Rod({0, -0.09f, 0}, {0.14f, 0.22f, 0.14f}, pale),
            Ball({0.08f, 0.16f, 0.05f}, {0.07f, 0.04f, 0.07f}, pale),
            Ball({-0.09f, 0.15f, -0.04f}, {0.06f, 0.04f, 0.06f}, pale),
            Ball({0.0f, 0.17f, -0.1f}, {0.05f, 0.03f, 0.05f}, pale)};
}
Parts MushroomStalk() {  // 0.15 x 0.35 x 0.15, centred: the stalk with a bitten cap
    return {Rod({0, -0.04f, 0}, {0.12f, 0.26f, 0.12f}, {0.96f, 0.92f, 0.82f}),
            Ball({0.02f, 0.11f, 0}, {0.16f, 0.09f, 0.10f}, {0.72f, 0.42f, 0.24f})};
}
Parts Bear() {  // 0.5 x 0.6 x 0.4, centred, facing +z
    const Color fur{0.70f, 0.47f, 0.27f}, tan{0.92f, 0.78f, 0.58f};
    Parts p{Ball({0, -0.08f, 0}, {0.40f, 0.38f, 0.32f}, fur), Ball({0, 0.17f, 0}, {0.30f, 0.28f, 0.28f}, fur),
            Ball({0, 0.13f, 0.14f}, {0.13f, 0.09f, 0.09f}, tan),
            Ball({0, 0.16f, 0.19f}, {0.05f, 0.04f, 0.03f}, kEyes),
            Ball({0, -0.08f, 0.13f}, {0.22f, 0.22f, 0.08f}, tan)};
    Pair(p, Ball({0.11f, 0.30f, 0}, {0.11f, 0.11f, 0.06f}, fur));
    Pair(p, Ball({0.07f, 0.21f, 0.13f}, {0.035f, 0.035f, 0.03f}, kEyes));
    Pair(p, Ball({0.20f, -0.05f, 0.04f}, {0.12f, 0.20f, 0.12f}, fur, {0, 0, 25}));
    Pair(p, Ball({0.12f, -0.25f, 0.08f}, {0.15f, 0.12f, 0.17f}, fur));
    return p;
}
Parts Figure() {  // 0.4 x 1.0 x 0.4, centred: a peg doll in blue with a red hat
    Parts p{Rod({0, -0.15f, 0}, {0.30f, 0.52f, 0.30f}, {0.30f, 0.56f, 0.92f}),
            Ball({0, 0.25f, 0}, {0.27f, 0.27f, 0.27f}, kSkin),
            Spike({0, 0.49f, 0}, {0.30f, 0.26f, 0.30f}, {0.88f, 0.20f, 0.20f}),
            Rod({0, -0.45f, 0}, {0.34f, 0.08f, 0.34f}, {0.45f, 0.30f, 0.18f})};
    Pair(p, Rod({0.18f, -0.08f, 0}, {0.07f, 0.32f, 0.07f}, {0.30f, 0.56f, 0.92f}, {0, 0, 12}));
    Pair(p, Ball({0.06f, 0.27f, 0.12f}, {0.04f, 0.04f, 0.03f}, kEyes));
    return p;
}
// A yellow chick on the ground, facing +z: 0.4 x 0.4 x 0.5 as the game has it, drawn `scale` times
// that so that it reads from the view.
Parts PetBird(float scale) {
    const Color feathers{0.98f, 0.82f, 0.20f}, orange{0.98f, 0.55f, 0.12f};
    Parts p{Ball({0, 0.20f, 0}, {0.34f, 0.30f, 0.40f}, feathers),
            Ball({0, 0.36f, 0.13f}, {0.24f, 0.24f, 0.24f}, feathers),
            Spike({0, 0.35f, 0.28f}, {0.07f, 0.12f, 0.07f}, orange, {90, 0, 0}),
            Cube({0, 0.25f, -0.24f}, {0.12f, 0.04f, 0.16f}, {0.92f, 0.70f, 0.15f}, {-20, 0, 0})};
    Pair(p, Ball({0.065f, 0.39f, 0.23f}, {0.04f, 0.05f, 0.03f}, kEyes));
    Pair(p, Ball({0.17f, 0.22f, -0.02f}, {0.06f, 0.18f, 0.26f}, {0.92f, 0.70f, 0.15f}, {0, 0, 20}));
    Pair(p, Rod({0.06f, 0.04f, 0.02f}, {0.03f, 0.08f, 0.03f}, orange));
    return Moved(p, {}, {scale, scale, scale});
}
Parts Spirit() {  // 0.6 x 0.8 x 0.6 on the ground, facing +z: a glowing drop with little wings
    const Color body{0.72f, 0.93f, 1.0f};
    Parts p{Lit(Ball({0, 0.35f, 0}, {0.50f, 0.52f, 0.50f}, body)),
            Lit(Spike({0, 0.70f, 0}, {0.30f, 0.36f, 0.30f}, body)),
            Lit(Faint(Ball({0, 0.42f, 0}, {0.82f, 0.90f, 0.82f}, {0.55f, 0.85f, 1.0f}), 0.22f))};
    Pair(p, Ball({0.09f, 0.42f, 0.22f}, {0.06f, 0.08f, 0.04f}, kEyes));
    Pair(p, Ball({0.16f, 0.32f, 0.20f}, {0.07f, 0.04f, 0.03f}, {1.0f, 0.6f, 0.7f}));
    Pair(p,
         Faint(Ball({0.30f, 0.46f, -0.06f}, {0.04f, 0.26f, 0.30f}, {0.9f, 0.98f, 1.0f}, {0, 0, 22}), 0.6f));
    return p;
}
Parts Orb() {  // 0.4, centred: a golden ball in its glow
    const Color gold{1.0f, 0.82f, 0.20f};
    return {Lit(Ball({}, {0.36f, 0.36f, 0.36f}, gold)),
            Lit(Faint(Ball({}, {0.60f, 0.60f, 0.60f}, {1.0f, 0.9f, 0.4f}), 0.30f)),
            Lit(Ball({0.07f, 0.08f, -0.12f}, {0.09f, 0.09f, 0.09f}, Color::white()))};
}
Parts Earphones() {  // on top of her head: a band and two glowing cups over her ears
    const Color band{0.18f, 0.18f, 0.22f}, cup{0.25f, 0.95f, 0.95f};
    Parts p{Cube({0, -0.02f, 0}, {0.56f, 0.05f, 0.08f}, band)};
    Pair(p, Cube({0.28f, -0.15f, 0}, {0.04f, 0.26f, 0.07f}, band));
    Pair(p, Lit(Rod({0.30f, -0.30f, 0}, {0.20f, 0.10f, 0.20f}, cup, {0, 0, 90})));
    return p;
}
Parts Loudspeaker() {  // a megaphone held beside her, its bell forwards
    return {Spike({0, 0, 0.05f}, {0.26f, 0.36f, 0.26f}, {0.95f, 0.35f, 0.25f}, {-90, 0, 0}),
            Rod({0, 0, -0.16f}, {0.10f, 0.14f, 0.10f}, {0.2f, 0.2f, 0.22f}, {90, 0, 0}),
            Cube({0, -0.1f, -0.12f}, {0.06f, 0.16f, 0.06f}, {0.2f, 0.2f, 0.22f})};
}
Parts Soul() {  // a glowing wisp
    return {Lit(Ball({}, {0.24f, 0.24f, 0.24f}, {0.80f, 1.0f, 0.96f})),
            Lit(Faint(Ball({}, {0.48f, 0.48f, 0.48f}, {0.45f, 0.95f, 1.0f}), 0.35f)),
            Lit(Faint(Spike({0, 0.2f, 0}, {0.18f, 0.30f, 0.18f}, {0.6f, 1.0f, 0.95f}), 0.7f))};
}
// A shot in the unit box of its projectile (longer along z, its flight): a bright core in a halo
// with a tail behind.
Parts Shot(Color core, Color halo) {
    return {Lit(Ball({0, 0, 0.18f}, {0.85f, 0.85f, 0.45f}, core)),
            Lit(Faint(Ball({0, 0, 0.15f}, {1.5f, 1.5f, 0.75f}, halo), 0.40f)),
            Lit(Faint(Spike({0, 0, -0.30f}, {0.70f, 0.85f, 0.70f}, halo, {-90, 0, 0}), 0.55f))};
}
Parts Coin() {
    return {Lit(Rod({}, {0.30f, 0.05f, 0.30f}, {1.0f, 0.80f, 0.20f}, {90, 0, 0}))};
}
Parts HealPad() {  // the pad on the ground north of the stump
    return {Rod({0, 0.05f, 0}, {3.6f, 0.10f, 3.6f}, {0.55f, 0.85f, 0.58f}),
            Lit(Cube({0, 0.08f, 0}, {2.0f, 0.10f, 0.5f}, {0.92f, 1.0f, 0.92f})),
            Lit(Cube({0, 0.08f, 0}, {0.5f, 0.10f, 2.0f}, {0.92f, 1.0f, 0.92f}))};
}
// The danger marker floats above the spot turned flat (its own z is the world's down): a red sign
// with an exclamation mark, and a faint column down to the ground.
Parts DangerMarker() {
    const Color red{1.0f, 0.18f, 0.12f}, yellow{1.0f, 0.90f, 0.30f};
    return {Lit(Rod({}, {1.6f, 0.06f, 1.6f}, red, {90, 0, 0})),
            Lit(Cube({0, 0, -0.75f}, {0.24f, 0.24f, 0.80f}, yellow)),
            Lit(Ball({0, 0, -0.22f}, {0.26f, 0.26f, 0.26f}, yellow)),
            Lit(Faint(Rod({0, 0, 1.7f}, {1.4f, 3.4f, 1.4f}, red, {90, 0, 0}), 0.22f))};
}
Parts Bulldozer() {  // 6 x 4 x 10 on the ground: body, cabin, tracks and blade
    const Color paint{0.96f, 0.76f, 0.10f}, steel{0.45f, 0.45f, 0.48f};
    Parts p{Cube({0, 1.6f, -0.5f}, {5.2f, 2.0f, 7.0f}, paint),
            Cube({0, 3.6f, -2.0f}, {3.6f, 2.0f, 3.0f}, paint),
            Cube({0, 3.9f, -2.0f}, {3.7f, 1.1f, 3.1f}, {0.22f, 0.32f, 0.45f}),
            Cube({0, 1.0f, 4.4f}, {6.2f, 1.8f, 0.4f}, steel)};
    Pair(p, Cube({2.6f, 0.6f, -0.5f}, {1.1f, 1.2f, 8.0f}, {0.18f, 0.18f, 0.20f}));
    Pair(p, Cube({2.1f, 1.4f, 3.4f}, {0.3f, 0.3f, 1.8f}, steel));
    return p;
}

// Furniture stands on its origin.
Parts Bed() {  // a cabin bed with drawers under the mattress, its head at +x
    const Color wood{0.62f, 0.42f, 0.24f};
    Parts p{Cube({0, 0.55f, 0}, {2.0f, 1.1f, 1.1f}, wood),
            Cube({0, 1.2f, 0}, {1.9f, 0.2f, 1.05f}, {0.96f, 0.96f, 0.93f}),
            Cube({-0.35f, 1.32f, 0}, {1.2f, 0.10f, 1.09f}, {0.95f, 0.55f, 0.66f}),
            Cube({0.68f, 1.36f, 0}, {0.40f, 0.14f, 0.76f}, {0.85f, 0.92f, 1.0f}),
            Cube({0.98f, 1.30f, 0}, {0.12f, 0.90f, 1.12f}, wood)};
    for (float x : {-0.5f, 0.5f})
        p.push_back(Cube({x, 0.55f, -0.56f}, {0.8f, 0.7f, 0.03f}, {0.52f, 0.34f, 0.18f}));
    return p;
}
Parts Stove() {  // an iron stove with its fire showing at the front and a pipe up
    const Color iron{0.24f, 0.24f, 0.27f};
    return {Cube({0, 0.46f, 0}, {0.9f, 0.8f, 0.8f}, iron),
            Cube({0, 0.88f, 0}, {1.0f, 0.08f, 0.9f}, {0.34f, 0.34f, 0.38f}),
            Lit(Cube({0, 0.42f, -0.41f}, {0.5f, 0.34f, 0.04f}, {1.0f, 0.52f, 0.12f})),
            Rod({0.25f, 1.7f, 0.2f}, {0.22f, 1.6f, 0.22f}, iron),
            Cube({0, 0.03f, 0}, {0.8f, 0.06f, 0.7f}, iron)};
}
Parts Lamp() {  // a table lamp with a lit bulb under its shade
    const Color brass{0.85f, 0.66f, 0.30f};
    return {Rod({0, 0.72f, 0}, {0.46f, 0.30f, 0.46f}, {1.0f, 0.92f, 0.70f}),
            Rod({0, 0.03f, 0}, {0.30f, 0.06f, 0.30f}, brass),
            Rod({0, 0.32f, 0}, {0.05f, 0.56f, 0.05f}, brass),
            Lit(Ball({0, 0.62f, 0}, {0.16f, 0.16f, 0.16f}, {1.0f, 0.95f, 0.6f}))};
}
Parts Clock() {  // a round wall clock facing -z
    const Color face{0.98f, 0.97f, 0.92f}, hands{0.1f, 0.1f, 0.12f};
    return {Rod({0, 0.25f, 0}, {0.50f, 0.08f, 0.50f}, face, {90, 0, 0}),
            Rod({0, 0.25f, 0.03f}, {0.58f, 0.06f, 0.58f}, {0.55f, 0.35f, 0.18f}, {90, 0, 0}),
            Cube({0, 0.31f, -0.05f}, {0.03f, 0.16f, 0.02f}, hands),
            Cube({0.06f, 0.25f, -0.05f}, {0.14f, 0.03f, 0.02f}, hands)};
}
Parts Crate() {  // the place waiting for its furniture
    const Color wood{0.70f, 0.52f, 0.30f}, band{0.45f, 0.32f, 0.18f};
    return {Cube({0, 0.2f, 0}, {0.9f, 0.4f, 0.9f}, wood), Cube({0, 0.2f, 0}, {0.94f, 0.08f, 0.94f}, band),
            Cube({0, 0.2f, 0}, {0.12f, 0.42f, 0.94f}, band)};
}
// The room inside the stump: a plank floor at -1.2 with a rug, the back wall with a window and
// panelling, and the two side walls where the room's own walls stand.
Parts Room() {
    const Color plank{0.64f, 0.45f, 0.28f}, wall{0.88f, 0.74f, 0.55f}, side{0.80f, 0.64f, 0.46f};
    // The floor and the side walls reach back past the room's camera, so that no edge shows.
    Parts p{Cube({0.5f, 2.2f, 3.4f}, {14.0f, 7.0f, 0.3f}, wall),
            Cube({0.5f, -1.3f, -3.0f}, {14.0f, 0.2f, 14.0f}, plank),
            Cube({-6.5f, 2.2f, -3.0f}, {1.0f, 7.0f, 14.0f}, side),
            Cube({7.5f, 2.2f, -3.0f}, {1.0f, 7.0f, 14.0f}, side),
            Cube({0.5f, -0.75f, 3.22f}, {14.0f, 0.9f, 0.1f}, {0.55f, 0.36f, 0.20f}),
            Rod({0.2f, -1.19f, 0.6f}, {4.4f, 0.02f, 2.8f}, {0.82f, 0.30f, 0.24f}),
            Cube({-3.0f, 2.6f, 3.22f}, {1.9f, 1.5f, 0.08f}, {0.55f, 0.35f, 0.18f}),
            Lit(Cube({-3.0f, 2.6f, 3.17f}, {1.6f, 1.2f, 0.04f}, {0.62f, 0.84f, 1.0f}))};
    for (float x : {-4.5f, -1.5f, 1.5f, 4.5f})  // the planks' joints
        p.push_back(Cube({x, -1.195f, -3.0f}, {0.05f, 0.02f, 14.0f}, {0.50f, 0.34f, 0.20f}));
    return p;
}

// ---- Catchers -----------------------------------------------------------------------------------

constexpr Color kSteel{0.62f, 0.64f, 0.70f};
constexpr Color kStripe{0.96f, 0.80f, 0.14f};
constexpr Color kBirdBrown{0.50f, 0.33f, 0.20f};

// A mechanical arm reaching down from `top` to a three-fingered claw whose grip is at `grip`.
Parts Arm(float top, float grip) {
    float pole = top - grip - 1.2f;
    Parts p{Rod({0, grip + 1.2f + pole / 2, 0}, {0.5f, pole, 0.5f}, kSteel),
            Ball({0, grip + 1.15f, 0}, {0.8f, 0.8f, 0.8f}, {0.36f, 0.38f, 0.44f}),
            Rod({0, grip + 0.85f, 0}, {0.95f, 0.25f, 0.95f}, {0.36f, 0.38f, 0.44f})};
    for (float y = grip + 3.0f; y < top - 0.5f; y += 3.0f)
        p.push_back(Rod({0, y, 0}, {0.56f, 0.3f, 0.56f}, kStripe));
    Ring(p, 3, 0.42f, grip + 0.3f, 0, Cube({}, {0.16f, 1.1f, 0.26f}, kStripe, {22, 0, 0}));
    return p;
}
// A great brown bird with wings spread, facing `facing` (+1: +z, -1: -z), its claws reaching down
// to `claws` below its body's centre at `body`.
Parts BigBird(float body, float claws, float facing, float size) {
    const Color tan{0.86f, 0.70f, 0.48f}, beak{0.98f, 0.70f, 0.15f};
    float f = facing;
    Parts p{Ball({0, body, 0}, {1.8f, 1.4f, 2.2f}, kBirdBrown),
            Ball({0, body - 0.2f, 0.2f * f}, {1.3f, 1.0f, 1.6f}, tan),
            Ball({0, body + 0.7f, 1.1f * f}, {1.0f, 1.0f, 1.0f}, kBirdBrown),
            Spike({0, body + 0.6f, 1.75f * f}, {0.32f, 0.62f, 0.32f}, beak, {90 * f, 0, 0}),
            Cube({0, body + 0.1f, -1.45f * f}, {0.9f, 0.12f, 1.1f}, {0.36f, 0.22f, 0.13f}, {-15 * f, 0, 0})};
    Pair(p, Ball({0.3f, body + 0.85f, 1.5f * f}, {0.22f, 0.22f, 0.12f}, Color::white()));
    Pair(p, Ball({0.3f, body + 0.85f, 1.57f * f}, {0.10f, 0.10f, 0.06f}, kEyes));
    Pair(p, Ball({1.75f, body + 0.35f, 0}, {2.7f, 0.18f, 1.3f}, {0.40f, 0.25f, 0.15f}, {0, 0, 18}));
    Pair(p, Rod({0.3f, body - claws * 0.5f, 0.2f * f}, {0.12f, claws, 0.12f}, beak));
    Pair(p, Spike({0.3f, body - claws - 0.1f, 0.25f * f}, {0.22f, 0.3f, 0.22f}, {0.25f, 0.20f, 0.15f},
                  {180, 0, 0}));
    return Moved(p, {}, {size, size, size});
}
// An upside-down bottle over the spot: its base high above, the glass down to the ground.
Parts CatchingBottle() {
    const Color glass{0.72f, 0.90f, 0.95f};
    return {Rod({0, 6.0f, 0}, {4.0f, 0.5f, 4.0f}, {0.35f, 0.66f, 0.58f}),
            Faint(Rod({0, 3.75f, 0}, {3.8f, 4.0f, 3.8f}, glass), 0.3f),
            Faint(Ball({0, 1.7f, 0}, {3.8f, 0.8f, 3.8f}, glass), 0.3f),
            Faint(Rod({0, 0.85f, 0}, {2.3f, 1.7f, 2.3f}, glass), 0.3f),
            Faint(Rod({0, 0.07f, 0}, {2.5f, 0.14f, 2.5f}, {0.55f, 0.80f, 0.85f}), 0.6f),
            Lit(Faint(Cube({-1.3f, 3.9f, -1.3f}, {0.12f, 3.0f, 0.05f}, Color::white(), {0, 45, 0}), 0.5f))};
}
// A flying saucer of `width`: hull, rim, glass dome, lights round the rim and its beam `beam` long.
Parts Saucer(float width, float beam) {
    float k = width / 5.0f;
    Parts p{Ball({}, {5.0f * k, 0.9f * k, 5.0f * k}, {0.56f, 0.78f, 0.58f}),
            Rod({}, {5.2f * k, 0.14f * k, 5.2f * k}, {0.36f, 0.46f, 0.40f}),
            Faint(Ball({0, 0.5f * k, 0}, {2.2f * k, 1.6f * k, 2.2f * k}, {0.55f, 0.95f, 0.88f}), 0.6f),
            Lit(Faint(Spike({0, -beam / 2, 0}, {3.0f * k, beam, 3.0f * k}, {1.0f, 0.96f, 0.55f}), 0.22f))};
    for (int i = 0; i < 8; ++i) {
        Color light = i % 2 ? Color{1.0f, 0.35f, 0.85f} : Color{1.0f, 0.92f, 0.30f};
        float a = static_cast<float>(i) * 45.0f * Mathf::Deg2Rad;
        p.push_back(Lit(Ball({std::sin(a) * 2.3f * k, -0.12f * k, std::cos(a) * 2.3f * k},
                             {0.3f * k, 0.3f * k, 0.3f * k}, light)));
    }
    return p;
}
// The bottle of her capture scene, upright and corked, 4 m tall with its middle at the origin.
Parts StandingBottle() {
    const Color glass{0.72f, 0.90f, 0.95f};
    return {
        Faint(Rod({0, -0.6f, 0}, {2.5f, 2.8f, 2.5f}, glass), 0.28f),
        Faint(Ball({0, 0.8f, 0}, {2.5f, 1.2f, 2.5f}, glass), 0.28f),
        Faint(Rod({0, 1.55f, 0}, {0.9f, 0.9f, 0.9f}, glass), 0.32f),
        Rod({0, 2.0f, 0}, {0.76f, 0.45f, 0.76f}, {0.72f, 0.52f, 0.32f}),
        Faint(Rod({0, -1.95f, 0}, {2.56f, 0.12f, 2.56f}, {0.50f, 0.76f, 0.80f}), 0.6f),
        Lit(Faint(Cube({-0.85f, -0.3f, -0.85f}, {0.10f, 2.2f, 0.05f}, Color::white(), {0, 45, 0}), 0.5f))};
}

// ---- The vocabulary -----------------------------------------------------------------------------

std::vector<Look> Looks() {
    std::vector<Look> looks{
        // Her pivot is her body's middle; she stays easy to find in the night's battle.
        Kind("girl", Girl(kGirlClothes, -1.0f, 1.09f, 0.35f)),
        Kind("girl eating", Girl(kGirlClothes, -1.0f, 1.09f, 0.35f, &kMouthPoint)),
        Kind("girl at home", Girl(kGirlClothes, 0.0f, 0.94f)),
        Kind("girl caught", Girl(kGirlClothes, -0.8f, 0.94f)),
        Kind("talking girl", Girl(kTalkerClothes, 0.0f, 0.92f)),
        Kind("little girl", Girl(kLittleClothes, 0.0f, 0.62f)),
        Kind("earphones", Earphones()),
        Kind("loudspeaker", Loudspeaker()),
        Kind("minion", Minion()),
        Kind("boss", Boss()),
        {"boss piece", kBossBody, {}, false},
        Kind("stump", Stump()),
        Kind("ordinary block", Block(0)),
        Kind("medium block", Block(1)),
        Kind("advanced block", Block(2)),
        Kind("egg", Egg()),
        Kind("apple", Apple()),
        Kind("apple core", AppleCore()),
        Kind("mushroom", Mushroom()),
        Kind("mushroom stalk", MushroomStalk()),
        Kind("red flower", Flower({0.93f, 0.20f, 0.26f}, {1.0f, 0.85f, 0.3f})),
        Kind("yellow flower", Flower({1.0f, 0.86f, 0.16f}, {0.85f, 0.45f, 0.1f})),
        Kind("purple flower", Flower({0.66f, 0.36f, 0.92f}, {1.0f, 0.9f, 0.35f})),
        Kind("fruit tree", FruitTree()),
        Kind("pine", Pine()),
        Kind("birch", Birch()),
        Kind("toy bear", Bear()),
        Kind("figure", Figure()),
        Kind("pet bird", PetBird(1.8f)),
        Kind("spirit", Spirit()),
        Kind("tear", {Lit(Ball({}, {0.07f, 0.11f, 0.07f}, {0.45f, 0.75f, 1.0f}))}),
        Kind("orb", Orb()),
        Kind("soul", Soul()),
        Kind("coin", Coin()),
        Kind("heal pad", HealPad()),
        Kind("danger marker", DangerMarker()),
        Kind("arm", Arm(13.5f, 1.5f)),
        Kind("big bird", BigBird(3.3f, 0.9f, 1.0f, 1.0f)),
        Kind("bottle", CatchingBottle()),
        Kind("saucer", Saucer(5.0f, 12.0f)),
        Kind("arm holding her", Moved(Arm(9.0f, 2.35f), {0, -6.0f, 0})),
        Kind("bird holding her", BigBird(0.0f, 0.45f, -1.0f, 1.25f)),
        Kind("bottle holding her", StandingBottle()),
        Kind("saucer drawing her up", Saucer(6.0f, 4.0f)),
        Kind("bulldozer", Bulldozer()),
        Kind("bed", Bed()),
        Kind("stove", Stove()),
        Kind("lamp", Lamp()),
        Kind("clock", Clock()),
        Kind("crate", Crate()),
        Kind("room", Room()),
    };
    // The shots, each in the box of its own renderer: core and halo colours.
    const struct {
        const char* kind;
        Color core, halo;
    } shots[] = {
        {"dragon shot", {1.0f, 0.62f, 0.18f}, {1.0f, 0.32f, 0.08f}},
        {"orb shot", {1.0f, 0.95f, 0.55f}, {1.0f, 0.80f, 0.25f}},
        {"critical shot", {1.0f, 0.85f, 0.98f}, {1.0f, 0.20f, 0.75f}},
    };
    for (const auto& s : shots) {
        looks.push_back(Kind(s.kind, Shot(s.core, s.halo)));
        looks.back().fitsRenderer = true;
    }
    // The dragons by rarity, each in the box of its own body.
    const Scales* scales[] = {&kOrdinaryScales, &kRareScales, &kEpicScales};
    const char* names[] = {"ordinary dragon", "rare dragon", "epic dragon"};
    const Vector3 ordinary = DragonTemplates::Looks().front().bodySize;
    for (size_t i = 0; i < DragonTemplates::Looks().size() && i < 3; ++i) {
        Vector3 body = DragonTemplates::Looks()[i].bodySize;
        Vector3 k{body.x / ordinary.x, body.y / ordinary.y, body.z / ordinary.z};
        looks.push_back(Kind(names[i], Moved(Dragon(*scales[i]), {}, k)));
    }
    return looks;
}

std::vector<KindRule> Rules() {
    using namespace WorldTemplates;
    const std::string minion = std::string(EnemyTemplates::kMinion) + "Mesh";
    const std::string boss = std::string(EnemyTemplates::kBoss) + "Mesh";
    std::vector<KindRule> rules{
        {.kind = "girl eating", .tag = "Player", .holding = "嘴"},
        {.kind = "girl", .tag = "Player"},
        {.kind = "earphones", .name = "耳机"},
        {.kind = "loudspeaker", .name = "喇叭"},
        {.kind = "talking girl", .mesh = "WorldGirl"},
        {.kind = "girl caught", .mesh = "女孩"},
        {.kind = "girl at home", .name = "女孩"},
        {.kind = "little girl", .name = "小女孩"},
        {.kind = "minion", .mesh = minion},
        {.kind = "boss", .mesh = boss},
        {.kind = "boss piece", .name = "Fragment *", .parent = "Model Fragments"},
        {.kind = "stump", .name = "家树墩"},
        {.kind = "ordinary block", .mesh = "普通土块"},
        {.kind = "medium block", .mesh = "中等土块"},
        {.kind = "advanced block", .mesh = "高级土块"},
        {.kind = "egg", .name = "蛋壳"},
        {.kind = "apple core", .mesh = "苹果吃剩"},
        {.kind = "apple", .mesh = "苹果"},
        {.kind = "mushroom stalk", .mesh = "蘑菇吃剩"},
        {.kind = "mushroom", .mesh = "蘑菇"},
        {.kind = "red flower", .mesh = std::string(kRed) + "*"},
        {.kind = "yellow flower", .mesh = std::string(kYellow) + "*"},
        {.kind = "purple flower", .mesh = std::string(kPurple) + "*"},
        {.kind = "fruit tree", .mesh = kFruitTree},
        {.kind = "pine", .mesh = kPine},
        {.kind = "birch", .mesh = kBirch},
        {.kind = "toy bear", .mesh = "玩具熊"},
        {.kind = "figure", .mesh = "小人"},
        {.kind = "pet bird", .mesh = "宠物鸟"},
        {.kind = "spirit", .mesh = "PetSpirit"},
        {.kind = "tear", .mesh = "眼泪"},
        {.kind = "orb", .name = "宝珠"},
        {.kind = "soul", .name = "model", .parent = "灵魂"},
        {.kind = "coin", .name = "SportCoin"},
        {.kind = "heal pad", .name = "治疗台"},
        {.kind = "danger marker", .name = "危险提示"},
        {.kind = "arm", .mesh = "机械臂"},
        {.kind = "big bird", .mesh = "大鸟"},
        {.kind = "bottle", .mesh = "瓶子"},
        {.kind = "saucer", .mesh = "飞碟"},
        {.kind = "arm holding her", .mesh = "机械臂模型"},
        {.kind = "bird holding her", .mesh = "大鸟模型"},
        {.kind = "bottle holding her", .mesh = "瓶子模型"},
        {.kind = "saucer drawing her up", .mesh = "飞碟模型"},
        {.kind = "dragon shot", .name = "bullet", .parent = "龙的子弹*"},
        {.kind = "critical shot", .name = "bullet", .parent = "玩家的子弹暴击攻击"},
        {.kind = "orb shot", .name = "bullet", .parent = "玩家的子弹攻击"},
        {.kind = "bulldozer", .name = "model", .parent = "chache"},
        {.kind = "crate", .name = "等待装修"},
        {.kind = "room", .name = "房间"},
    };
    const char* furniture[][2] = {
        {"bed", "chuang"}, {"stove", "huolu"}, {"lamp", "taideng"}, {"clock", "biao"}};
    for (auto& [kind, name] : furniture) {
        rules.push_back({.kind = kind, .name = name, .parent = "房间"});   // in the home interior
        rules.push_back({.kind = kind, .name = "model", .parent = name});  // the morning's reward
    }
    const char* dragons[] = {"ordinary dragon", "rare dragon", "epic dragon"};
    for (size_t i = 0; i < DragonTemplates::Looks().size() && i < 3; ++i)
        rules.push_back({.kind = dragons[i], .mesh = DragonTemplates::Looks()[i].templateName + "Mesh"});
    return rules;
}

std::vector<ParticleLook> ParticleLooks() {
    return {
        {.system = "HitEffect", .color = {1.0f, 0.78f, 0.30f}, .size = 0.18f, .maxAge = 0.35f, .glow = true},
        {.system = "hitPS", .color = {1.0f, 0.55f, 0.15f}, .size = 0.30f, .maxAge = 0.45f, .glow = true},
        {.system = "爆炸特效", .color = {0.62f, 0.48f, 0.32f}, .size = 0.32f, .maxAge = 0.5f},
        {.system = "土块碎片", .color = {0.58f, 0.42f, 0.26f}, .size = 0.22f, .cube = true},
        {.system = "受击粒子", .color = {0.36f, 0.72f, 0.26f}, .size = 0.18f, .maxAge = 0.45f, .cube = true},
        {.system = "碎屑", .color = {0.96f, 0.90f, 0.70f}, .size = 0.06f, .maxAge = 0.3f, .cube = true},
        {.system = "加血特效", .color = {0.40f, 1.0f, 0.50f}, .size = 0.25f, .maxAge = 0.8f, .glow = true},
        {.system = "萤火虫", .color = {1.0f, 0.95f, 0.40f}, .size = 0.08f, .glow = true},
        {.system = "羽毛", .color = {0.98f, 0.96f, 0.90f}, .size = 0.16f, .maxAge = 0.8f, .cube = true},
        {.system = "金币雨", .color = {1.0f, 0.82f, 0.22f}, .size = 0.15f, .cube = true},
    };
}

std::vector<HitCue> HitCues() {
    return {{"敌人被攻击颜色变化", ""},
            {"玩家碰撞到我", ""},
            {"item被攻击", ""},
            {"被打1", ""},
            {"被打2", ""},
            {"被打3", ""},
            {"玩家被攻击红屏", "stump"}};
}

// Scenes loaded so far: what the shape sources look for is looked for once in each.
int& SceneLoads() {
    static int loads = 0;
    return loads;
}

// The scene's one object of a class, looked for once a scene load.
template <class T>
struct Sought {
    Ref<T> kept;
    int load = -1;
    T* Get() {
        if (!kept && load != SceneLoads()) {
            load = SceneLoads();
            kept = FindObjectOfType<T>();
        }
        return kept.Get();
    }
};

// Clouds of a few white balls.
void Cloud(Parts& out, Vector3 at, float size) {
    const Color white{0.98f, 0.99f, 1.0f};
    out.push_back(Ball(at, Vector3{2.2f, 1.2f, 1.4f} * size, white));
    out.push_back(Ball(at + Vector3{1.2f, -0.2f, 0} * size, Vector3{1.6f, 0.9f, 1.2f} * size, white));
    out.push_back(Ball(at + Vector3{-1.3f, -0.25f, 0.1f} * size, Vector3{1.5f, 0.8f, 1.1f} * size, white));
}

std::vector<SceneLook> Scenes() {
    SceneLook main{.scene = "Main"};
    SceneLook home{.scene = "Home", .ground = false, .fixedSky = true, .sky = {0.20f, 0.13f, 0.08f}};
    // A workshop: a grey floor with a belt, crates and a back wall.
    SceneLook arm{
        .scene = "Arm", .groundColor = {0.36f, 0.38f, 0.42f}, .fixedSky = true, .sky = {0.16f, 0.22f, 0.28f}};
    arm.scenery = {Cube({0, 4.0f, 7.0f}, {60.0f, 10.0f, 0.4f}, {0.30f, 0.36f, 0.42f}),
                   Cube({0, 0.3f, 0.0f}, {12.0f, 0.6f, 2.2f}, {0.20f, 0.20f, 0.22f}),
                   Cube({0, 0.62f, -1.05f}, {12.0f, 0.06f, 0.12f}, kStripe),
                   Cube({0, 0.62f, 1.05f}, {12.0f, 0.06f, 0.12f}, kStripe),
                   Cube({-5.0f, 0.7f, 3.0f}, {1.4f, 1.4f, 1.4f}, {0.70f, 0.52f, 0.30f}),
                   Cube({5.5f, 0.55f, 2.5f}, {1.1f, 1.1f, 1.1f}, {0.70f, 0.52f, 0.30f}),
                   Cube({-5.3f, 1.9f, 3.2f}, {0.9f, 0.9f, 0.9f}, {0.62f, 0.45f, 0.26f}),
                   Lit(Cube({-3.0f, 6.0f, 6.75f}, {3.0f, 1.6f, 0.1f}, {0.55f, 0.75f, 0.95f})),
                   Lit(Cube({3.0f, 6.0f, 6.75f}, {3.0f, 1.6f, 0.1f}, {0.55f, 0.75f, 0.95f}))};
    // High in the sky among clouds, no ground below.
    SceneLook bird{.scene = "Bird", .ground = false, .fixedSky = true, .sky = {0.60f, 0.82f, 1.0f}};
    Cloud(bird.scenery, {-6.0f, 4.5f, 8.0f}, 1.3f);
    Cloud(bird.scenery, {6.5f, -0.5f, 9.0f}, 1.5f);
    Cloud(bird.scenery, {-4.5f, -2.5f, 4.0f}, 1.0f);
    Cloud(bird.scenery, {4.0f, 5.5f, 14.0f}, 1.8f);
    // On a desk: a wooden top before a warm wall, books and a cup.
    SceneLook bottle{.scene = "Bottle",
                     .groundColor = {0.58f, 0.38f, 0.22f},
                     .fixedSky = true,
                     .sky = {0.90f, 0.80f, 0.64f}};
    bottle.scenery = {Cube({-3.6f, 0.25f, 1.8f}, {2.0f, 0.5f, 1.4f}, {0.25f, 0.45f, 0.75f}),
                      Cube({-3.5f, 0.7f, 1.7f}, {1.8f, 0.4f, 1.3f}, {0.80f, 0.30f, 0.25f}),
                      Cube({-3.6f, 1.05f, 1.8f}, {1.6f, 0.3f, 1.2f}, {0.35f, 0.65f, 0.35f}),
                      Rod({3.4f, 0.65f, 2.2f}, {1.1f, 1.3f, 1.1f}, {0.95f, 0.95f, 0.92f}),
                      Rod({3.4f, 1.25f, 2.2f}, {0.95f, 0.1f, 0.95f}, {0.45f, 0.28f, 0.15f}),
                      Cube({0, 4.0f, 9.0f}, {60.0f, 10.0f, 0.3f}, {0.93f, 0.84f, 0.68f})};
    // A meadow at night under the stars and the moon.
    SceneLook ufo{
        .scene = "UFO", .groundColor = {0.10f, 0.22f, 0.14f}, .fixedSky = true, .sky = {0.06f, 0.05f, 0.16f}};
    ufo.scenery = {Lit(Ball({-16.0f, 14.0f, 40.0f}, {5.0f, 5.0f, 5.0f}, {0.98f, 0.96f, 0.82f}))};
    for (int i = 0; i < 24; ++i) {
        float x = static_cast<float>((i * 37) % 60) - 30.0f, y = 6.0f + static_cast<float>((i * 23) % 22);
        ufo.scenery.push_back(Lit(Ball({x, y, 45.0f}, {0.25f, 0.25f, 0.25f}, {1.0f, 1.0f, 0.9f})));
    }
    return {main, home, arm, bird, bottle, ufo};
}

// The dig area's cells as the dig grid holds them: whole cells as soil tiles by their level,
// darkening with every strike, broken ones as holes, and a low border round the area.
void DigCells(std::vector<ShapePart>& out) {
    static Sought<DigManager> grid;
    DigManager* dig = grid.Get();
    if (!dig || !dig->isActiveAndEnabled()) return;
    const Color levels[] = {{0.66f, 0.50f, 0.31f}, {0.55f, 0.40f, 0.27f}, {0.44f, 0.36f, 0.34f}};
    const Color hole{0.16f, 0.11f, 0.07f};
    float tile = dig->blockSize - dig->blockGap;
    for (const DigBlockData* cell : dig->activeBlocks) {
        Vector3 at = cell->worldPosition;
        if (!cell->isAvailable) {
            out.push_back(Cube(at + Vector3{0, 0.03f, 0}, {tile * 0.9f, 0.06f, tile * 0.9f}, hole));
            continue;
        }
        Color c = levels[std::clamp(cell->blockLevel, 0, 2)];
        float struck = cell->requiredHits > 0
                           ? static_cast<float>(cell->currentHits) / static_cast<float>(cell->requiredHits)
                           : 0;
        c = Color::Lerp(c, hole, 0.6f * struck);
        out.push_back(Cube(at + Vector3{0, 0.04f, 0}, {tile, 0.08f, tile}, c));
        if (cell->blockLevel >= 1)  // stones in the deeper ground
            out.push_back(Ball(at + Vector3{0.6f, 0.1f, -0.5f}, {0.35f, 0.16f, 0.3f}, {0.62f, 0.62f, 0.60f}));
    }
    Vector3 c = dig->areaCenter;
    float w = dig->areaWidth, h = dig->areaHeight;
    const Color fence{0.50f, 0.34f, 0.18f};
    out.push_back(Cube(c + Vector3{0, 0.15f, -h / 2}, {w + 0.3f, 0.3f, 0.2f}, fence));
    out.push_back(Cube(c + Vector3{0, 0.15f, h / 2}, {w + 0.3f, 0.3f, 0.2f}, fence));
    out.push_back(Cube(c + Vector3{-w / 2, 0.15f, 0}, {0.2f, 0.3f, h + 0.3f}, fence));
    out.push_back(Cube(c + Vector3{w / 2, 0.15f, 0}, {0.2f, 0.3f, h + 0.3f}, fence));
}

// In scene "Bird", the taps still needed, as a row of lit feathers over the bird; one goes out
// with each tap.
void BirdTaps(std::vector<ShapePart>& out) {
    static Sought<irdSceneManager> scene;
    irdSceneManager* birdScene = scene.Get();
    if (!birdScene || !birdScene->isActiveAndEnabled()) return;
    constexpr int kTaps = 10;
    int left = std::clamp(birdScene->onClickNumber, 0, kTaps);
    for (int i = 0; i < kTaps; ++i) {
        Vector3 at{-2.25f + 0.5f * static_cast<float>(i), 4.3f, 0.0f};
        if (i < left)
            out.push_back(Lit(Ball(at, {0.32f, 0.32f, 0.32f}, {1.0f, 0.84f, 0.25f})));
        else
            out.push_back(Ball(at, {0.18f, 0.18f, 0.18f}, {0.45f, 0.45f, 0.5f}));
    }
}

// The settings panel's chosen graphics level and frame rate, as the stored preferences hold them
// (a frame rate that is not one of the choices stands for the default one).
bool ChosenSetting(const GameObject& button) {
    const Transform* parent = button.transform()->parent();
    if (!parent || parent->gameObject()->name() != "设置面板") return false;
    const std::string& name = button.name();
    if (name == "高画质" || name == "低画质")
        return PlayerPrefs::GetInt(GameSettingsPanel::kGraphicsKey, 1) == (name == "高画质" ? 1 : 2);
    if (name != "30帧" && name != "60帧") return false;
    int rate = PlayerPrefs::GetInt(GameSettingsPanel::kFrameRateKey, GameSettingsPanel::kDefaultFrameRate);
    if (!GameSettingsPanel::IsFrameRateChoice(rate)) rate = GameSettingsPanel::kDefaultFrameRate;
    return rate == (name == "30帧" ? 30 : 60);
}

// The eat panel's mouth, at the left of its button: red lips, shut on a dark line at rest, and
// open on a dark mouth with teeth and tongue for a bite.
std::vector<Icon> MouthIcons() {
    const Color lips{0.86f, 0.20f, 0.28f}, lower{0.98f, 0.48f, 0.54f}, inside{0.30f, 0.04f, 0.08f};
    Icon closed{.sprite = kMouthClosed, .center = {0.3f, 0.5f}, .size = 0.8f};
    closed.parts = {{.size = {0.92f, 0.44f}, .color = lips},
                    {.center = {0, 0.09f}, .size = {0.56f, 0.16f}, .color = lower},
                    {.size = {0.76f, 0.06f}, .color = inside, .round = false}};
    Icon open{.sprite = kMouthOpen, .center = {0.3f, 0.5f}, .size = 0.8f};
    open.parts = {{.size = {0.92f, 0.76f}, .color = lips},
                  {.center = {0, 0.02f}, .size = {0.70f, 0.52f}, .color = inside},
                  {.center = {0, -0.15f}, .size = {0.46f, 0.14f}, .color = Color::white()},
                  {.center = {0, 0.15f}, .size = {0.40f, 0.18f}, .color = {0.95f, 0.45f, 0.52f}}};
    return {closed, open};
}

}  // namespace

void RegisterLooks() {
    Vocabulary v;
    v.title = "家树墩";
    v.playerTag = "Player";
    v.homeTag = "Home";
    v.looks = Looks();
    v.rules = Rules();
    v.particles = ParticleLooks();
    v.hits = HitCues();
    v.scenes = Scenes();
    for (size_t i = 0; i < std::size(kActionButtons); ++i)
        v.actionKeys.push_back({kActionButtons[i], kActionButtonKeys[i]});
    v.escapeHook = "settings";
    v.sliderFill = "Fill";
    v.sliderHandle = "Handle";
    v.chosen = &ChosenSetting;
    v.seeThroughProperty = TreeTriggerMat::kAlphaCutoff;
    v.seeThroughAtLeast = TreeTriggerMat::kCutAway;
    v.sources = {&DigCells, &BirdTaps};
    v.icons = MouthIcons();
    Presentation::Set(std::move(v));
    static const bool counting = [] {
        SceneManager::AddSceneLoadedListener([](const std::string&) { ++SceneLoads(); });
        return true;
    }();
    (void)counting;
}
