/*
 * Implements the engine's scalar easing, vector, quaternion and matrix arithmetic as functions
 * without shared state. Angles go in and out in degrees, quaternions are ordered x, y, z, w, and
 * matrices are indexed by row and column and multiply column vectors. Forward is +z, in
 * LookRotation as well as in the projection.
 */
#include "engine/math.h"

namespace engine {

float Mathf::MoveTowards(float cur, float target, float maxDelta) {
    // Landing exactly on the target avoids jitter around it: from 2 towards 10 by 3 gives 5, 8,
    // 10.
    if (std::fabs(target - cur) <= maxDelta) return target;
    return cur + Sign(target - cur) * maxDelta;
}

float Mathf::SmoothDamp(float current, float target, float& velocity, float smoothTime, float deltaTime,
                        float maxSpeed) {
    // Keeps omega finite, at most 20000. The caller must keep velocity between calls, as it
    // carries the motion's state.
    smoothTime = std::max(0.0001f, smoothTime);
    float omega = 2.0f / smoothTime;
    float x = omega * deltaTime;
    float exp = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    float change = current - target;
    float original = target;
    float maxChange = maxSpeed * smoothTime;
    change = Clamp(change, -maxChange, maxChange);
    // Limiting the change and moving the target to match caps the speed; original keeps the real
    // goal for the overshoot test.
    target = current - change;
    float temp = (velocity + omega * change) * deltaTime;
    velocity = (velocity - omega * temp) * exp;
    float output = target + (change + temp) * exp;
    // True once the goal is passed from either side: going 0 to 10 with output 10.2, or 10 to 0
    // with output -0.2. The result then snaps to the goal.
    if ((original - current > 0.0f) == (output > original)) {
        output = original;
        velocity = (output - original) / deltaTime;
    }
    return output;
}

Vector3 Vector3::ClampMagnitude(Vector3 v, float maxLength) {
    float m = v.magnitude();
    // The m > 0 test prevents a division by zero when maxLength is negative and v is zero.
    return m > maxLength && m > 0 ? v * (maxLength / m) : v;
}

float Vector3::Angle(Vector3 a, Vector3 b) {
    float denom = std::sqrt(a.sqrMagnitude() * b.sqrMagnitude());
    if (denom < 1e-15f) return 0.0f;
    // Rounding can push the cosine slightly past 1, where acos returns NaN.
    return std::acos(Mathf::Clamp(Dot(a, b) / denom, -1.0f, 1.0f)) * Mathf::Rad2Deg;
}

Quaternion Quaternion::AngleAxis(float deg, Vector3 axis) {
    Vector3 n = axis.normalized();
    // Quaternions store half the angle: 90 degrees about y gives about (0, 0.707, 0, 0.707).
    float h = deg * Mathf::Deg2Rad * 0.5f;
    float s = std::sin(h);
    return {n.x * s, n.y * s, n.z * s, std::cos(h)};
}

Quaternion Quaternion::Euler(float xDeg, float yDeg, float zDeg) {
    // The rightmost factor acts first: z, then x, then y. eulerAngles depends on this order.
    return AngleAxis(yDeg, Vector3::up()) * AngleAxis(xDeg, Vector3::right()) *
           AngleAxis(zDeg, Vector3::forward());
}

Vector3 Quaternion::eulerAngles() const {
    // Inverse of the y * x * z composition.
    float sinX = 2.0f * (w * x - y * z);
    float ex, ey, ez;
    // Within about 0.8 degrees of straight up or down, y and z turn about the same axis and cannot
    // be told apart. All of the turn goes to y: Euler(90, 30, 10) reads back as (90, 20, 0).
    if (std::fabs(sinX) >= 0.9999f) {
        ex = std::copysign(Mathf::PI / 2, sinX);
        ey = std::atan2(-2.0f * (x * z - w * y), 1.0f - 2.0f * (y * y + z * z));
        ez = 0.0f;
    } else {
        ex = std::asin(sinX);
        ey = std::atan2(2.0f * (x * z + w * y), 1.0f - 2.0f * (x * x + y * y));
        ez = std::atan2(2.0f * (x * y + w * z), 1.0f - 2.0f * (x * x + z * z));
    }
    auto wrap = [](float r) {
        float d = r * Mathf::Rad2Deg;
        d = std::fmod(d, 360.0f);
        if (d < 0) d += 360.0f;
        // Angles lie from 0 up to 360, so -90 reads 270; this line makes a tiny negative angle
        // read 0 instead of almost 360.
        if (d >= 359.9999f) d = 0.0f;
        return d;
    };
    return {wrap(ex), wrap(ey), wrap(ez)};
}

Quaternion Quaternion::normalized() const {
    float m = std::sqrt(x * x + y * y + z * z + w * w);
    if (m < 1e-12f) return identity();
    return {x / m, y / m, z / m, w / m};
}

Quaternion Quaternion::LookRotation(Vector3 forward, Vector3 up) {
    Vector3 f = forward.normalized();
    if (f.sqrMagnitude() < 1e-12f) return identity();
    Vector3 r = Vector3::Cross(up, f);
    if (r.sqrMagnitude() < 1e-12f) {
        // Looking straight along up: pick any perpendicular right.
        r = Vector3::Cross(Vector3::forward(), f);
        // Reached when up and forward both lie along z.
        if (r.sqrMagnitude() < 1e-12f) r = Vector3::right();
    }
    r = r.normalized();
    // Recomputed because up is only a hint and need not be perpendicular to forward.
    Vector3 u = Vector3::Cross(f, r);
    // Rotation matrix with columns r, u, f.
    float m00 = r.x, m01 = u.x, m02 = f.x;
    float m10 = r.y, m11 = u.y, m12 = f.y;
    float m20 = r.z, m21 = u.z, m22 = f.z;
    float trace = m00 + m11 + m22;
    Quaternion q;
    // Each branch divides by a root that is well away from zero for its case. A half turn about y
    // has trace -1, which would make the first divisor 0; the m11 branch gives s = 4 and (0, 1, 0,
    // 0).
    if (trace > 0) {
        float s = std::sqrt(trace + 1.0f) * 2;
        q = {(m21 - m12) / s, (m02 - m20) / s, (m10 - m01) / s, 0.25f * s};
    } else if (m00 > m11 && m00 > m22) {
        float s = std::sqrt(1.0f + m00 - m11 - m22) * 2;
        q = {0.25f * s, (m01 + m10) / s, (m02 + m20) / s, (m21 - m12) / s};
    } else if (m11 > m22) {
        float s = std::sqrt(1.0f + m11 - m00 - m22) * 2;
        q = {(m01 + m10) / s, 0.25f * s, (m12 + m21) / s, (m02 - m20) / s};
    } else {
        float s = std::sqrt(1.0f + m22 - m00 - m11) * 2;
        q = {(m02 + m20) / s, (m12 + m21) / s, 0.25f * s, (m10 - m01) / s};
    }
    return q.normalized();
}

Quaternion Quaternion::Slerp(Quaternion a, Quaternion b, float t) {
    t = Mathf::Clamp01(t);
    float d = Dot(a, b);
    // q and -q are the same rotation; flipping one takes the shorter way round.
    if (d < 0) {
        b = {-b.x, -b.y, -b.z, -b.w};
        d = -d;
    }
    // Under about 3.6 degrees apart, sin(theta) is too small to divide by, and Lerp is nearly
    // identical.
    if (d > 0.9995f) return Lerp(a, b, t);
    float theta = std::acos(d);
    float s = std::sin(theta);
    float wa = std::sin((1 - t) * theta) / s, wb = std::sin(t * theta) / s;
    return Quaternion{a.x * wa + b.x * wb, a.y * wa + b.y * wb, a.z * wa + b.z * wb, a.w * wa + b.w * wb}
        .normalized();
}

Quaternion Quaternion::Lerp(Quaternion a, Quaternion b, float t) {
    t = Mathf::Clamp01(t);
    if (Dot(a, b) < 0) b = {-b.x, -b.y, -b.z, -b.w};
    return Quaternion{a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t,
                      a.w + (b.w - a.w) * t}
        .normalized();
}

float Quaternion::Angle(Quaternion a, Quaternion b) {
    float d = std::min(std::fabs(Dot(a.normalized(), b.normalized())), 1.0f);
    // Rotations closer than about 0.16 degrees count as equal, which lets RotateTowards finish
    // exactly on its goal.
    return d > 0.999999f ? 0.0f : 2.0f * std::acos(d) * Mathf::Rad2Deg;
}

Quaternion Quaternion::RotateTowards(Quaternion from, Quaternion to, float maxDegrees) {
    float angle = Angle(from, to);
    if (angle == 0.0f) return to;
    return Slerp(from, to, std::min(1.0f, maxDegrees / angle));
}

Matrix4x4 Matrix4x4::operator*(const Matrix4x4& o) const {
    Matrix4x4 r;
    for (int row = 0; row < 4; ++row)
        for (int col = 0; col < 4; ++col) {
            float sum = 0.0f;
            // a * b applies b first when it transforms a point.
            for (int k = 0; k < 4; ++k) sum += (*this)(row, k) * o(k, col);
            r(row, col) = sum;
        }
    return r;
}

// Leaves out the bottom row, so it suits affine matrices such as those from TRS, not projections.
Vector3 Matrix4x4::MultiplyPoint3x4(Vector3 p) const {
    const Matrix4x4& a = *this;
    return {a(0, 0) * p.x + a(0, 1) * p.y + a(0, 2) * p.z + a(0, 3),
            a(1, 0) * p.x + a(1, 1) * p.y + a(1, 2) * p.z + a(1, 3),
            a(2, 0) * p.x + a(2, 1) * p.y + a(2, 2) * p.z + a(2, 3)};
}

Vector3 Matrix4x4::MultiplyPoint(Vector3 p) const {
    const Matrix4x4& a = *this;
    Vector3 r = MultiplyPoint3x4(p);
    float w = a(3, 0) * p.x + a(3, 1) * p.y + a(3, 2) * p.z + a(3, 3);
    // Points with w of 0 have no finite image and come back undivided.
    return w != 0.0f ? r / w : r;
}

// Ignores the translation column, as directions have no position.
Vector3 Matrix4x4::MultiplyVector(Vector3 v) const {
    const Matrix4x4& a = *this;
    return {a(0, 0) * v.x + a(0, 1) * v.y + a(0, 2) * v.z, a(1, 0) * v.x + a(1, 1) * v.y + a(1, 2) * v.z,
            a(2, 0) * v.x + a(2, 1) * v.y + a(2, 2) * v.z};
}

Matrix4x4 Matrix4x4::TRS(Vector3 position, Quaternion rotation, Vector3 scale) {
    // The columns are the scaled axes after rotation, so a point is scaled, rotated, then moved.
    // The bottom row is left as the default constructor made it.
    Vector3 axes[3] = {rotation * Vector3{scale.x, 0, 0}, rotation * Vector3{0, scale.y, 0},
                       rotation * Vector3{0, 0, scale.z}};
    Matrix4x4 r;
    for (int col = 0; col < 3; ++col) {
        r(0, col) = axes[col].x;
        r(1, col) = axes[col].y;
        r(2, col) = axes[col].z;
    }
    r(0, 3) = position.x;
    r(1, 3) = position.y;
    r(2, 3) = position.z;
    return r;
}

Matrix4x4 Matrix4x4::Perspective(float fieldOfViewDegrees, float aspect, float zNear, float zFar) {
    float f = 1.0f / std::tan(fieldOfViewDegrees * Mathf::Deg2Rad * 0.5f);
    Matrix4x4 r;
    r(0, 0) = f / aspect;
    r(1, 1) = f;
    // Maps zNear to -1 and zFar to 1 after the divide by w, which equals z: with 1 and 3 the terms
    // are 2 and -3, giving -1/1 and 3/3.
    r(2, 2) = (zFar + zNear) / (zFar - zNear);
    r(2, 3) = -2.0f * zFar * zNear / (zFar - zNear);
    r(3, 2) = 1.0f;
    r(3, 3) = 0.0f;
    return r;
}

}  // namespace engine
