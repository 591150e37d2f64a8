/*
 * Supplies the value types the engine computes with, as small structs copied freely, with most of
 * the simple arithmetic written inline here and the heavier routines only declared. Scalar helpers
 * come first because the vector and colour blends call them to hold their factor within 0 to 1.
 * Vectors feed the quaternion code, which rotates a vector through cross products, and poses end
 * up in column-stored matrices. Nothing here keeps state between calls, so results depend on the
 * arguments alone. Equality is exact per component throughout, with no tolerance for rounding.
 */
#pragma once
// Vectors, quaternions, colours and scalar helpers. World space: y up, z forward, left-handed.
#include <algorithm>
#include <cmath>
#include <cstdint>

namespace engine {

struct Mathf {
    static constexpr float PI = 3.14159265358979f;
    static constexpr float Deg2Rad = PI / 180.0f;
    static constexpr float Rad2Deg = 180.0f / PI;
    static constexpr float Epsilon = 1e-6f;
    // Not a number fails both comparisons and comes back unchanged, so Clamp01 and the Lerps built
    // on it pass it on.
    static float Clamp(float v, float lo, float hi) { return v < lo ? lo : (v > hi ? hi : v); }
    static int Clamp(int v, int lo, int hi) { return v < lo ? lo : (v > hi ? hi : v); }
    // a + b and a - b held within int's range: a count read from a save or an asset may sit at
    // the limit, and one more must not wrap it round.
    static int AddClamped(int a, int b) { return ClampToInt(static_cast<int64_t>(a) + b); }
    // Widening a to 64 bits first makes the subtraction exact: SubClamped(0, INT32_MIN) computes
    // 2147483648, which is then held to 2147483647.
    static int SubClamped(int a, int b) { return ClampToInt(static_cast<int64_t>(a) - b); }
    static int ClampToInt(int64_t v) {
        return static_cast<int>(std::clamp<int64_t>(v, INT32_MIN, INT32_MAX));
    }
    static float Clamp01(float v) { return Clamp(v, 0.0f, 1.0f); }
    // A t outside 0 to 1 gives an end value, so this never overshoots; LerpUnclamped extrapolates
    // instead, e.g. from 0 to 10 at t = 1.5 it gives 15.
    static float Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }
    static float LerpUnclamped(float a, float b, float t) { return a + (b - a) * t; }
    static float MoveTowards(float cur, float target, float maxDelta);
    static float SmoothDamp(float current, float target, float& velocity, float smoothTime, float deltaTime,
                            float maxSpeed = INFINITY);
    // Halves round to the even neighbour, as the scenes' tuning tables expect. The three conversions
    // hold the result within int's range (not a number gives 0): a world position or a product of
    // saved values may lie beyond it, and converting such a float to int directly is undefined.
    static int RoundToInt(float v) { return ToIntClamped(std::nearbyint(v)); }
    // Floors before converting, since a bare conversion cuts towards zero: -0.5 becomes -1 here,
    // not 0.
    static int FloorToInt(float v) { return ToIntClamped(std::floor(v)); }
    static int CeilToInt(float v) { return ToIntClamped(std::ceil(v)); }
    // Expects a value already rounded by the caller; a fraction left in it would be cut towards
    // zero by the final cast.
    static int ToIntClamped(float whole) {
        // Only not a number differs from itself. It must be caught first, because it would fail
        // both range tests below and reach the cast.
        if (!(whole == whole)) return 0;
        // The bound is 2 to the power 31, which a float holds exactly, while INT32_MAX is not
        // representable as a float; hence >= against the first value that no longer fits.
        if (whole >= 2147483648.0f) return INT32_MAX;
        // Strictly less, because -2147483648 itself fits in an int and converts normally.
        if (whole < -2147483648.0f) return INT32_MIN;
        return static_cast<int>(whole);
    }
    // Wraps t into the range from 0 to length, negative values included: Repeat(-1, 3) floors
    // -0.33 to -1 and gives -1 + 3 = 2. The clamp catches rounding that would land just outside.
    // The length must be above zero, as it divides t.
    static float Repeat(float t, float length) {
        return Clamp(t - std::floor(t / length) * length, 0.0f, length);
    }
    // Zero counts as positive, so the result is never 0 and can be used as a factor without losing
    // the value.
    static float Sign(float v) { return v >= 0.0f ? 1.0f : -1.0f; }
};

struct Vector2 {
    float x = 0, y = 0;
    constexpr Vector2() = default;
    constexpr Vector2(float x_, float y_) : x(x_), y(y_) {}
    Vector2 operator+(Vector2 o) const { return {x + o.x, y + o.y}; }
    Vector2 operator-(Vector2 o) const { return {x - o.x, y - o.y}; }
    Vector2 operator-() const { return {-x, -y}; }
    Vector2 operator*(float s) const { return {x * s, y * s}; }
    Vector2 operator/(float s) const { return {x / s, y / s}; }
    Vector2& operator+=(Vector2 o) {
        x += o.x;
        y += o.y;
        return *this;
    }
    Vector2& operator-=(Vector2 o) {
        x -= o.x;
        y -= o.y;
        return *this;
    }
    bool operator==(const Vector2&) const = default;
    float magnitude() const { return std::sqrt(x * x + y * y); }
    // Spares the square root; compare it with a squared distance.
    float sqrMagnitude() const { return x * x + y * y; }
    Vector2 normalized() const {
        float m = magnitude();
        // A vector of length 1e-5 or less gives the zero vector instead of a division by almost
        // nothing, so callers must not assume a unit result. (3, 4) has length 5 and gives (0.6,
        // 0.8).
        return m > 1e-5f ? *this / m : Vector2{};
    }
    static float Distance(Vector2 a, Vector2 b) { return (a - b).magnitude(); }
    static float Dot(Vector2 a, Vector2 b) { return a.x * b.x + a.y * b.y; }
    static Vector2 Lerp(Vector2 a, Vector2 b, float t) {
        t = Mathf::Clamp01(t);
        return a + (b - a) * t;
    }
    static constexpr Vector2 zero() { return {0, 0}; }
    static constexpr Vector2 one() { return {1, 1}; }
};
inline Vector2 operator*(float s, Vector2 v) {
    return v * s;
}

// Sums and differences are plain int arithmetic, without the clamping of AddClamped, so callers
// keep the components in range.
struct Vector2Int {
    int x = 0, y = 0;
    constexpr Vector2Int() = default;
    constexpr Vector2Int(int x_, int y_) : x(x_), y(y_) {}
    Vector2Int operator+(Vector2Int o) const { return {x + o.x, y + o.y}; }
    Vector2Int operator-(Vector2Int o) const { return {x - o.x, y - o.y}; }
    bool operator==(const Vector2Int&) const = default;
    // Orders by x, then by y, so (1, 9) comes before (2, 0); this lets the type serve as a key in
    // ordered containers.
    auto operator<=>(const Vector2Int&) const = default;
};

struct Vector3 {
    float x = 0, y = 0, z = 0;
    constexpr Vector3() = default;
    constexpr Vector3(float x_, float y_, float z_) : x(x_), y(y_), z(z_) {}
    Vector3 operator+(Vector3 o) const { return {x + o.x, y + o.y, z + o.z}; }
    Vector3 operator-(Vector3 o) const { return {x - o.x, y - o.y, z - o.z}; }
    Vector3 operator-() const { return {-x, -y, -z}; }
    Vector3 operator*(float s) const { return {x * s, y * s, z * s}; }
    Vector3 operator/(float s) const { return {x / s, y / s, z / s}; }
    Vector3& operator+=(Vector3 o) {
        x += o.x;
        y += o.y;
        z += o.z;
        return *this;
    }
    Vector3& operator-=(Vector3 o) {
        x -= o.x;
        y -= o.y;
        z -= o.z;
        return *this;
    }
    Vector3& operator*=(float s) {
        x *= s;
        y *= s;
        z *= s;
        return *this;
    }
    bool operator==(const Vector3&) const = default;
    // Any index other than 0 or 1 reads z; there is no range check.
    float operator[](int i) const { return i == 0 ? x : (i == 1 ? y : z); }
    float& operator[](int i) { return i == 0 ? x : (i == 1 ? y : z); }
    float magnitude() const { return std::sqrt(x * x + y * y + z * z); }
    float sqrMagnitude() const { return x * x + y * y + z * z; }
    Vector3 normalized() const {
        float m = magnitude();
        return m > 1e-5f ? *this / m : Vector3{};
    }
    static float Dot(Vector3 a, Vector3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
    // The order of the arguments matters, as swapping them negates the result. Right (1, 0, 0)
    // crossed with up (0, 1, 0) gives forward (0, 0, 1).
    static Vector3 Cross(Vector3 a, Vector3 b) {
        return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
    }
    static Vector3 Scale(Vector3 a, Vector3 b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
    static float Distance(Vector3 a, Vector3 b) { return (a - b).magnitude(); }
    static Vector3 Lerp(Vector3 a, Vector3 b, float t) {
        t = Mathf::Clamp01(t);
        return a + (b - a) * t;
    }
    static Vector3 LerpUnclamped(Vector3 a, Vector3 b, float t) { return a + (b - a) * t; }
    static Vector3 ClampMagnitude(Vector3 v, float maxLength);
    static float Angle(Vector3 a, Vector3 b);
    // Taken per component, so the result may equal neither input: (1, 5, 0) and (2, 3, 0) give (1,
    // 3, 0). With Max it yields the corners of a box around points.
    static Vector3 Min(Vector3 a, Vector3 b) {
        return {std::min(a.x, b.x), std::min(a.y, b.y), std::min(a.z, b.z)};
    }
    static Vector3 Max(Vector3 a, Vector3 b) {
        return {std::max(a.x, b.x), std::max(a.y, b.y), std::max(a.z, b.z)};
    }
    static constexpr Vector3 zero() { return {0, 0, 0}; }
    static constexpr Vector3 one() { return {1, 1, 1}; }
    static constexpr Vector3 up() { return {0, 1, 0}; }
    static constexpr Vector3 down() { return {0, -1, 0}; }
    static constexpr Vector3 forward() { return {0, 0, 1}; }
    static constexpr Vector3 back() { return {0, 0, -1}; }
    static constexpr Vector3 right() { return {1, 0, 0}; }
    static constexpr Vector3 left() { return {-1, 0, 0}; }
};
inline Vector3 operator*(float s, Vector3 v) {
    return v * s;
}

// A rotation with vector part x, y, z and scalar part w; the default turns nothing. Rotating a
// vector and Inverse both rely on unit length.
struct Quaternion {
    float x = 0, y = 0, z = 0, w = 1;
    constexpr Quaternion() = default;
    constexpr Quaternion(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}
    static constexpr Quaternion identity() { return {0, 0, 0, 1}; }
    // Inline: the physics step rotates vectors many times a step.
    Quaternion operator*(const Quaternion& q) const {
        // The product turns by q first and by the left operand second, so a child's rotation goes
        // on the right of its parent's. Swapping the operands generally gives another rotation.
        return {w * q.x + x * q.w + y * q.z - z * q.y, w * q.y + y * q.w + z * q.x - x * q.z,
                w * q.z + z * q.w + x * q.y - y * q.x, w * q.w - x * q.x - y * q.y - z * q.z};
    }
    // Rotates v without building a matrix. For 90 degrees about y (y = w = 0.7071) and v = (0, 0,
    // 1), t is (1.414, 0, 0), t * w adds (1, 0, 0) and the last cross product adds (0, 0, -1),
    // giving (1, 0, 0).
    Vector3 operator*(Vector3 v) const {
        Vector3 u{x, y, z};
        Vector3 t = Vector3::Cross(u, v) * 2.0f;
        return v + t * w + Vector3::Cross(u, t);
    }
    // Compares components, not rotations: q and its negation turn vectors alike but are unequal
    // here.
    bool operator==(const Quaternion&) const = default;
    // Euler angles in degrees, applied z, then x, then y.
    static Quaternion Euler(float xDeg, float yDeg, float zDeg);
    static Quaternion Euler(Vector3 e) { return Euler(e.x, e.y, e.z); }
    Vector3 eulerAngles() const;  // each in [0, 360)
    static Quaternion AngleAxis(float deg, Vector3 axis);
    static Quaternion LookRotation(Vector3 forward, Vector3 up = Vector3::up());
    static Quaternion Slerp(Quaternion a, Quaternion b, float t);
    static Quaternion Lerp(Quaternion a, Quaternion b, float t);
    static Quaternion RotateTowards(Quaternion from, Quaternion to, float maxDegrees);
    // Flips the vector part only, which undoes the rotation just for a unit quaternion, since
    // nothing is divided by the length.
    static Quaternion Inverse(Quaternion q) { return {-q.x, -q.y, -q.z, q.w}; }
    static float Dot(Quaternion a, Quaternion b) { return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w; }
    static float Angle(Quaternion a, Quaternion b);
    Quaternion normalized() const;
};

// A 4x4 matrix stored column by column (m[column * 4 + row]), the layout graphics interfaces take.
struct Matrix4x4 {
    // Starts as the identity. Element (row 0, column 3) sits at m[12], not m[3].
    float m[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
    float operator()(int row, int column) const { return m[column * 4 + row]; }
    float& operator()(int row, int column) { return m[column * 4 + row]; }
    Matrix4x4 operator*(const Matrix4x4& o) const;
    Vector3 MultiplyPoint(Vector3 p) const;  // with the divide by w
    Vector3 MultiplyPoint3x4(Vector3 p) const;
    Vector3 MultiplyVector(Vector3 v) const;
    static Matrix4x4 identity() { return {}; }
    // Scale, then rotation, then translation: the local-to-world matrix of a pose.
    static Matrix4x4 TRS(Vector3 position, Quaternion rotation, Vector3 scale);
    // Projection of a view looking along +z (y up, left-handed): depths from zNear to zFar map to -1..1.
    static Matrix4x4 Perspective(float fieldOfViewDegrees, float aspect, float zNear, float zFar);
};

struct Color {
    float r = 0, g = 0, b = 0, a = 1;
    constexpr Color() = default;
    constexpr Color(float r_, float g_, float b_, float a_ = 1.0f) : r(r_), g(g_), b(b_), a(a_) {}
    bool operator==(const Color&) const = default;
    // Scales alpha along with the colour and clamps nothing: white times 0.5 is also half
    // transparent, and factors above 1 can take channels past 1.
    Color operator*(float s) const { return {r * s, g * s, b * s, a * s}; }
    static Color Lerp(Color x, Color y, float t) {
        t = Mathf::Clamp01(t);
        return {x.r + (y.r - x.r) * t, x.g + (y.g - x.g) * t, x.b + (y.b - x.b) * t, x.a + (y.a - x.a) * t};
    }
    static constexpr Color white() { return {1, 1, 1, 1}; }
    static constexpr Color black() { return {0, 0, 0, 1}; }
    static constexpr Color red() { return {1, 0, 0, 1}; }
    static constexpr Color green() { return {0, 1, 0, 1}; }
    static constexpr Color yellow() { return {1, 0.92f, 0.016f, 1}; }
    // Differs from a default Color, which is black too but opaque with alpha 1.
    static constexpr Color clear() { return {0, 0, 0, 0}; }
};

}  // namespace engine
