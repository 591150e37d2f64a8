/*
 * Checks the scalar, rotation and random helpers against fixed values, without the engine fixture.
 * Float results are mostly compared within a tolerance, while integer rounding and repeated random
 * streams must match exactly. The random stream is global state, so each test that uses it first
 * seeds it with InitState, and Loop::ResetWorld puts it back to its starting point.
 */
#include <gtest/gtest.h>

#include <regex>
#include <set>

#include "engine/loop.h"
#include "engine/math.h"
#include "engine/random.h"

using namespace engine;

namespace {

// Compares each axis on its own, so eps bounds the error per component, not the length of the
// difference.
void ExpectNear(Vector3 a, Vector3 b, float eps = 1e-3f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}

TEST(Mathf, RoundToIntHalvesGoToEven) {
    struct Case {
        float in;
        int out;
    };
    // Ties go to the even neighbour: 0.5 gives 0, 1.5 and 2.5 both give 2, and -1.5 gives -2. The
    // last two rows are no ties and go to the nearest.
    for (Case c :
         {Case{0.5f, 0}, {1.5f, 2}, {2.5f, 2}, {3.5f, 4}, {-0.5f, 0}, {-1.5f, -2}, {2.4f, 2}, {2.6f, 3}}) {
        EXPECT_EQ(Mathf::RoundToInt(c.in), c.out) << c.in;
    }
    EXPECT_EQ(Mathf::FloorToInt(-0.5f), -1);
    EXPECT_EQ(Mathf::CeilToInt(0.1f), 1);
}

TEST(Mathf, ConversionsToIntHoldWithinItsRange) {
    struct Case {
        float in;
        int floor, ceil, round;
    };
    // Out-of-range values stop at the nearer int limit and NaN gives 0, where a plain cast would
    // be undefined. 2147483520 is the largest float below 2^31, so it must pass unchanged.
    for (Case c : {Case{1e19f, INT32_MAX, INT32_MAX, INT32_MAX},
                   {-1e19f, INT32_MIN, INT32_MIN, INT32_MIN},
                   {2147483648.0f, INT32_MAX, INT32_MAX, INT32_MAX},
                   {-2147483648.0f, INT32_MIN, INT32_MIN, INT32_MIN},
                   {INFINITY, INT32_MAX, INT32_MAX, INT32_MAX},
                   {-INFINITY, INT32_MIN, INT32_MIN, INT32_MIN},
                   {NAN, 0, 0, 0},
                   {2147483520.0f, 2147483520, 2147483520, 2147483520},
                   {-7.5f, -8, -7, -8}}) {
        EXPECT_EQ(Mathf::FloorToInt(c.in), c.floor) << c.in;
        EXPECT_EQ(Mathf::CeilToInt(c.in), c.ceil) << c.in;
        EXPECT_EQ(Mathf::RoundToInt(c.in), c.round) << c.in;
    }
}

TEST(Mathf, ClampLerpAndSmoothDamp) {
    EXPECT_EQ(Mathf::Clamp(5, 0, 3), 3);
    EXPECT_FLOAT_EQ(Mathf::Clamp01(-2.0f), 0.0f);
    EXPECT_FLOAT_EQ(Mathf::Lerp(0, 10, 2.0f), 10.0f);  // t clamped
    float v = 0, x = 0;
    // v carries the velocity from call to call. 600 steps of 1/60 s make 10 s, long against the
    // 0.3 s smoothing time, so x has settled.
    for (int i = 0; i < 600; ++i) x = Mathf::SmoothDamp(x, 10.0f, v, 0.3f, 1.0f / 60.0f);
    EXPECT_NEAR(x, 10.0f, 1e-3f);
    Color c = Color::Lerp(Color(0, 0, 0, 0), Color(1, 0.5f, 0.2f, 1), 0.5f);
    EXPECT_FLOAT_EQ(c.g, 0.25f);
    EXPECT_FLOAT_EQ(c.a, 0.5f);
}

TEST(Quaternion, EulerRoundTripsAndRotatesLeftHanded) {
    ExpectNear(Quaternion::Euler(0, 90, 0) * Vector3::forward(), Vector3::right());
    ExpectNear(Quaternion::Euler(90, 0, 0) * Vector3::forward(), Vector3::down());
    ExpectNear(Quaternion::Euler(0, 0, 90) * Vector3::right(), Vector3::up());
    // Angles come back between 0 and 360: 270 and 350 must not return as -90 and -10.
    for (Vector3 e : {Vector3{10, 20, 30}, Vector3{0, 270, 0}, Vector3{45, 0, 350}}) {
        ExpectNear(Quaternion::Euler(e).eulerAngles(), e, 1e-2f);
    }
}

TEST(Quaternion, LookRotationSlerpAndAngle) {
    // The direction has length √2, so it need not be normalized by the caller.
    Quaternion q = Quaternion::LookRotation(Vector3{1, 0, 1});
    ExpectNear(q * Vector3::forward(), Vector3{1, 0, 1}.normalized());
    EXPECT_NEAR(Quaternion::Angle(Quaternion::identity(), Quaternion::Euler(0, 90, 0)), 90.0f, 1e-2f);
    Quaternion half = Quaternion::Slerp(Quaternion::identity(), Quaternion::Euler(0, 90, 0), 0.5f);
    EXPECT_NEAR(half.eulerAngles().y, 45.0f, 1e-2f);
    ExpectNear(Quaternion::AngleAxis(180, Vector3::up()) * Vector3::forward(), Vector3::back());
    EXPECT_NEAR(Vector3::Angle(Vector3::forward(), Vector3::right()), 90.0f, 1e-3f);
}

TEST(Random, RangesFollowTheirBounds) {
    Random::InitState(3);
    std::set<int> seen;
    for (int i = 0; i < 2000; ++i) {
        // The int range leaves out its upper bound, while the float one may reach it.
        int v = Random::Range(0, 3);
        ASSERT_GE(v, 0);
        ASSERT_LT(v, 3);
        seen.insert(v);
        float f = Random::Range(1.0f, 2.0f);
        ASSERT_GE(f, 1.0f);
        ASSERT_LE(f, 2.0f);
        ASSERT_LE(Random::insideUnitCircle().magnitude(), 1.0f);
        ASSERT_LE(Random::insideUnitSphere().magnitude(), 1.0f);
    }
    EXPECT_EQ(seen.size(), 3u);
    EXPECT_EQ(Random::Range(5, 5), 5);
    // Equal or reversed bounds give the first argument.
    EXPECT_EQ(Random::Range(5, 2), 5);
}

TEST(Random, SeedRepeatsTheStreamAndGuidsAreStandard) {
    Random::InitState(42);
    int a = Random::Range(0, 1000000);
    std::string g = Random::NewGuid();
    // The same seed replays the same draws in the same order, and the guid comes from that stream
    // too.
    Random::InitState(42);
    EXPECT_EQ(Random::Range(0, 1000000), a);
    EXPECT_EQ(Random::NewGuid(), g);
    // The fixed 4 is the version digit of a random UUID, and [89ab] its variant.
    EXPECT_TRUE(std::regex_match(
        g, std::regex("[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}")))
        << g;
    EXPECT_NE(Random::NewGuid(), Random::NewGuid());
}

// A world reset forgets the seed and the draws made since: the stream starts as in a fresh process.
TEST(Random, AWorldResetStartsTheStreamOfAFreshProcess) {
    Random::InitState(42);
    Random::NewGuid();
    Loop::ResetWorld();
    const std::string start = Random::NewGuid();
    EXPECT_NE(Random::Seed(), 42u);
    Random::InitState(7);
    // Another seed and another number of draws than before the first reset, so neither may
    // influence the stream after the second.
    for (int i = 0; i < 5; ++i) Random::Range(0, 10);
    Loop::ResetWorld();
    EXPECT_EQ(Random::NewGuid(), start);
}

}  // namespace
