/*
 * Geometry for spheres, capsules and rotated boxes: bounds, containment, closest points,
 * penetration and ray hits. Spheres and capsules are both handled as a segment with a radius, so
 * Penetration needs just three cases: round with round, round with box, and box with box. Its
 * normal points from the second shape towards the first, so moving the first by normal * depth
 * parts them, and a negative depth means a gap. Ray expects a unit direction and reports distances
 * along it. The functions keep no state between calls.
 */
#include "physics_shapes.h"

#include <algorithm>
#include <cmath>

namespace engine::shapes {

namespace {
using Kind = WorldShape::Kind;
// Points on the surface, or less than this far beneath it, do not count as contained, so a ray
// starting on a surface is still tested against that shape.
constexpr float kInsideEps = 1e-5f;

bool Round(const WorldShape& s) {
    return s.kind != Kind::Box;
}
// Spheres are capsules whose segment is a point.
void Segment(const WorldShape& s, Vector3& a, Vector3& b) {
    if (s.kind == Kind::Sphere)
        a = b = s.center;
    else {
        a = s.a;
        b = s.b;
    }
}
Vector3 ClosestOnSegment(Vector3 a, Vector3 b, Vector3 p) {
    Vector3 ab = b - a;
    float len2 = ab.sqrMagnitude();
    // A segment of almost no length would divide by zero below; either end will do.
    if (len2 < 1e-12f) return a;
    float t = Mathf::Clamp01(Vector3::Dot(p - a, ab) / len2);
    return a + ab * t;
}
// Closest points between segments p1q1 and p2q2.
void ClosestSegmentSegment(Vector3 p1, Vector3 q1, Vector3 p2, Vector3 q2, Vector3& c1, Vector3& c2) {
    Vector3 d1 = q1 - p1, d2 = q2 - p2, r = p1 - p2;
    float a = d1.sqrMagnitude(), e = d2.sqrMagnitude(), f = Vector3::Dot(d2, r);
    float s = 0, t = 0;
    if (a <= 1e-12f && e <= 1e-12f) {
        c1 = p1;
        c2 = p2;
        return;
    }
    if (a <= 1e-12f) {
        t = Mathf::Clamp01(f / e);
    } else {
        float c = Vector3::Dot(d1, r);
        if (e <= 1e-12f) {
            s = Mathf::Clamp01(-c / a);
        } else {
            // Solve for s on the endless lines, clamp it, derive t from it, and if t leaves 0..1
            // clamp t and solve s again. For (0,0,0)-(2,0,0) and (3,1,0)-(3,3,0), s clamps from
            // 1.5 to 1, t from -0.5 to 0, and s stays 1: the points are (2,0,0) and (3,1,0).
            float b = Vector3::Dot(d1, d2), denom = a * e - b * b;
            // Parallel segments have no single answer and a denominator near zero, so s starts
            // from 0.
            s = denom > 1e-12f ? Mathf::Clamp01((b * f - c * e) / denom) : 0.0f;
            t = (b * s + f) / e;
            if (t < 0) {
                t = 0;
                s = Mathf::Clamp01(-c / a);
            } else if (t > 1) {
                t = 1;
                s = Mathf::Clamp01((b - c) / a);
            }
        }
    }
    c1 = p1 + d1 * s;
    c2 = p2 + d2 * t;
}
// In the box's own frame it is centred on the origin and spans -halfExtents to +halfExtents on
// each axis.
Vector3 ToLocal(const WorldShape& box, Vector3 p) {
    return Quaternion::Inverse(box.rotation) * (p - box.center);
}
// A point already inside comes back unchanged, which RoundBox uses to recognise an axis that
// reaches into the box.
Vector3 ClampToBox(Vector3 l, Vector3 h) {
    return {Mathf::Clamp(l.x, -h.x, h.x), Mathf::Clamp(l.y, -h.y, h.y), Mathf::Clamp(l.z, -h.z, h.z)};
}
Vector3 Axis(const WorldShape& box, int i) {
    return box.rotation * (i == 0 ? Vector3::right() : (i == 1 ? Vector3::up() : Vector3::forward()));
}

// Round shape (segment + radius) against a box.
bool RoundBox(const WorldShape& r, const WorldShape& box, Vector3& n, float& depth) {
    Vector3 a, b;
    Segment(r, a, b);
    Vector3 la = ToLocal(box, a), h = box.halfExtents;
    Vector3 lb = r.kind == Kind::Sphere ? la : ToLocal(box, b);  // a sphere's ends are one point
    auto gap = [&](float t) {
        Vector3 p = la + (lb - la) * t;
        return (p - ClampToBox(p, h)).sqrMagnitude();
    };
    // The squared gap is convex along the segment: a ternary search finds its least point.
    float lo = 0.0f, hi = 1.0f;
    // For a sphere both ends agree, so the search is skipped and any t gives the same point.
    if ((lb - la).sqrMagnitude() > 1e-12f) {
        // Each round keeps two thirds of the range, so 30 rounds leave about 5e-6 of the segment's
        // length.
        for (int i = 0; i < 30; ++i) {
            float m1 = lo + (hi - lo) / 3.0f, m2 = hi - (hi - lo) / 3.0f;
            if (gap(m1) <= gap(m2))
                hi = m2;
            else
                lo = m1;
        }
    }
    float t = (lo + hi) * 0.5f;
    Vector3 p = la + (lb - la) * t;
    Vector3 c = ClampToBox(p, h);
    Vector3 d = p - c;
    float dist = d.magnitude();
    if (dist > 1e-6f) {
        n = box.rotation * (d / dist);
        // With radius 0.5, a distance of 0.3 gives depth 0.2 and a distance of 0.7 gives -0.2. The
        // depth is written on a miss too, because ResolveContacts accepts small gaps as contacts.
        depth = r.radius - dist;
        return depth > 0.0f;
    }
    // The segment reaches inside: leave through the face that needs the shortest push.
    float best = INFINITY;
    for (int i = 0; i < 3; ++i) {
        // The whole segment has to clear the face, so the end farthest from it counts. With half
        // extent 1 and ends at 0.2 and 0.6, leaving by the plus face takes 0.8 and by the minus
        // face 1.6.
        float plus = h[i] - std::min(la[i], lb[i]);
        float minus = h[i] + std::max(la[i], lb[i]);
        if (plus < best) {
            best = plus;
            n = Axis(box, i);
        }
        if (minus < best) {
            best = minus;
            n = -Axis(box, i);
        }
    }
    // Once the segment is out, the radius still has to follow.
    depth = best + r.radius;
    return true;
}

bool BoxBox(const WorldShape& A, const WorldShape& B, Vector3& n, float& depth) {
    Vector3 ua[3] = {Axis(A, 0), Axis(A, 1), Axis(A, 2)};
    Vector3 ub[3] = {Axis(B, 0), Axis(B, 1), Axis(B, 2)};
    Vector3 d = B.center - A.center;
    float best = INFINITY;
    Vector3 bestAxis = Vector3::up();
    // Separating axis test: both boxes are projected onto L and the axis with the least overlap is
    // kept. There is no early exit on a negative overlap, so separated boxes still yield a normal
    // and a gap.
    auto test = [&](Vector3 L, float bias) {
        float len = L.magnitude();
        // Parallel edges have a cross product near zero, which gives no direction to test.
        if (len < 1e-5f) return;
        L = L / len;
        float pa = 0, pb = 0;
        for (int k = 0; k < 3; ++k) {
            pa += std::fabs(Vector3::Dot(ua[k], L)) * A.halfExtents[k];
            pb += std::fabs(Vector3::Dot(ub[k], L)) * B.halfExtents[k];
        }
        float dist = Vector3::Dot(d, L);
        // Two boxes of half extent 1 whose centres lie 1.5 apart along L overlap by 1 + 1 - 1.5 =
        // 0.5.
        float overlap = pa + pb - std::fabs(dist);
        // Face axes win near ties with edge axes, which keeps resting boxes steady.
        if (overlap + bias < best) {
            best = overlap + bias;
            // d runs from A to B, so the axis is turned to point from B to A.
            bestAxis = dist > 0 ? -L : L;
        }
    };
    for (int i = 0; i < 3; ++i) test(ua[i], 0.0f);
    for (int i = 0; i < 3; ++i) test(ub[i], 0.0f);
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) test(Vector3::Cross(ua[i], ub[j]), 1e-4f);
    n = bestAxis;
    depth = best;
    return depth > 0.0f;
}

bool RaySphere(Vector3 c, float r, Vector3 o, Vector3 dir, float& t) {
    // Solves t * t + 2 * b * t + cc = 0, which holds only for a unit dir. A sphere of radius 1
    // centred 5 ahead has b = -5, cc = 24 and disc = 1, so t = 4.
    Vector3 m = o - c;
    float b = Vector3::Dot(m, dir), cc = m.sqrMagnitude() - r * r;
    // The origin is outside and the ray leads away from the centre.
    if (cc > 0 && b > 0) return false;
    float disc = b * b - cc;
    if (disc < 0) return false;
    // From inside the sphere the near root is negative, and the hit is placed at the origin.
    t = std::max(0.0f, -b - std::sqrt(disc));
    return true;
}
}  // namespace

WorldShape Sphere(Vector3 c, float r) {
    WorldShape s;
    s.kind = Kind::Sphere;
    s.center = c;
    s.radius = r;
    return s;
}

WorldShape Translated(WorldShape s, Vector3 d) {
    // The capsule's ends are stored in world space apart from the centre, so they must move along
    // with it.
    s.center += d;
    s.a += d;
    s.b += d;
    return s;
}

Bounds AabbOf(const WorldShape& s) {
    if (s.kind == Kind::Sphere) return {s.center, Vector3::one() * (2 * s.radius)};
    if (s.kind == Kind::Capsule) {
        Vector3 r{s.radius, s.radius, s.radius};
        return Bounds::FromMinMax(Vector3::Min(s.a, s.b) - r, Vector3::Max(s.a, s.b) + r);
    }
    // Each half axis adds its absolute part to every world axis. A cube of half extent 1 turned 45
    // degrees about y reaches about 1.414 along x and z.
    Vector3 e{};
    for (int i = 0; i < 3; ++i) {
        Vector3 ax = Axis(s, i) * s.halfExtents[i];
        e += Vector3{std::fabs(ax.x), std::fabs(ax.y), std::fabs(ax.z)};
    }
    return {s.center, e * 2.0f};
}

bool Contains(const WorldShape& s, Vector3 p) {
    if (s.kind == Kind::Box) {
        Vector3 l = ToLocal(s, p), h = s.halfExtents;
        return std::fabs(l.x) < h.x - kInsideEps && std::fabs(l.y) < h.y - kInsideEps &&
               std::fabs(l.z) < h.z - kInsideEps;
    }
    Vector3 a, b;
    Segment(s, a, b);
    return (p - ClosestOnSegment(a, b, p)).magnitude() < s.radius - kInsideEps;
}

Vector3 ClosestPoint(const WorldShape& s, Vector3 p) {
    if (s.kind == Kind::Box) return s.center + s.rotation * ClampToBox(ToLocal(s, p), s.halfExtents);
    Vector3 a, b;
    Segment(s, a, b);
    Vector3 q = ClosestOnSegment(a, b, p);
    Vector3 d = p - q;
    float m = d.magnitude();
    // A point inside is its own closest point; returning it early also avoids dividing by a zero
    // distance.
    return m <= s.radius ? p : q + d * (s.radius / m);
}

bool Penetration(const WorldShape& a, const WorldShape& b, Vector3& n, float& depth) {
    if (Round(a) && Round(b)) {
        Vector3 a0, a1, b0, b1, ca, cb;
        Segment(a, a0, a1);
        Segment(b, b0, b1);
        ClosestSegmentSegment(a0, a1, b0, b1, ca, cb);
        Vector3 d = ca - cb;
        float dist = d.magnitude();
        // When the two closest points coincide there is no direction between them, so up stands
        // in.
        n = dist > 1e-6f ? d / dist : Vector3::up();
        depth = a.radius + b.radius - dist;
        return depth > 0.0f;
    }
    if (Round(a)) return RoundBox(a, b, n, depth);
    if (Round(b)) {
        // RoundBox gives the normal from box to round shape; here the box comes first, so it is
        // flipped.
        bool hit = RoundBox(b, a, n, depth);
        n = -n;
        return hit;
    }
    return BoxBox(a, b, n, depth);
}

bool Ray(const WorldShape& s, Vector3 o, Vector3 dir, float maxT, float& t, Vector3& normal) {
    if (s.kind == Kind::Sphere) {
        if (!RaySphere(s.center, s.radius, o, dir, t) || t > maxT) return false;
        normal = (o + dir * t - s.center).normalized();
        return true;
    }
    if (s.kind == Kind::Box) {
        // Slab test in the box's frame: the ray is inside the box where its spans between the
        // three pairs of faces overlap. With half extent 1, a ray from x = -5 along +x has the
        // span 4 to 6 and enters at 4 through the minus face.
        Vector3 lo = ToLocal(s, o), ld = Quaternion::Inverse(s.rotation) * dir, h = s.halfExtents;
        float tmin = 0.0f, tmax = maxT;
        int axis = -1;
        float sign = 0.0f;
        for (int i = 0; i < 3; ++i) {
            if (std::fabs(ld[i]) < 1e-9f) {
                // A ray parallel to these faces either stays between them or misses.
                if (lo[i] < -h[i] || lo[i] > h[i]) return false;
                continue;
            }
            float t1 = (-h[i] - lo[i]) / ld[i], t2 = (h[i] - lo[i]) / ld[i];
            float s1 = -1.0f;
            if (t1 > t2) {
                std::swap(t1, t2);
                s1 = 1.0f;
            }
            // If no face is entered after the start, axis stays -1 and the result is t = 0 with a
            // zero normal.
            if (t1 > tmin) {
                tmin = t1;
                axis = i;
                sign = s1;
            }
            tmax = std::min(tmax, t2);
            if (tmin > tmax) return false;
        }
        t = tmin;
        Vector3 ln{};
        if (axis >= 0) ln[axis] = sign;
        normal = s.rotation * ln;
        return true;
    }
    // Capsule: the side cylinder, then the two end spheres.
    bool found = false;
    float best = maxT;
    Vector3 ab = s.b - s.a;
    float len2 = ab.sqrMagnitude();
    if (len2 > 1e-12f) {
        Vector3 axis = ab / std::sqrt(len2);
        Vector3 m = o - s.a;
        // Removing the parts along the axis leaves a ray against a circle. A ray parallel to the
        // axis has qa near zero and is left to the end spheres.
        Vector3 dp = dir - axis * Vector3::Dot(dir, axis), mp = m - axis * Vector3::Dot(m, axis);
        float qa = dp.sqrMagnitude(), qb = Vector3::Dot(mp, dp), qc = mp.sqrMagnitude() - s.radius * s.radius;
        if (qa > 1e-12f) {
            float disc = qb * qb - qa * qc;
            if (disc >= 0) {
                float tc = std::max(0.0f, (-qb - std::sqrt(disc)) / qa);
                float along = Vector3::Dot(o + dir * tc - s.a, axis);
                // Only hits between the two ends belong to the side; squaring compares against the
                // length without another root.
                if (along >= 0 && along * along <= len2 && tc <= best) {
                    best = tc;
                    found = true;
                }
            }
        }
    }
    // A sphere's inner half lies within the capsule, so taking the least distance keeps the hit on
    // the outer surface.
    for (Vector3 c : {s.a, s.b}) {
        float ts;
        if (RaySphere(c, s.radius, o, dir, ts) && ts <= best) {
            best = ts;
            found = true;
        }
    }
    if (!found) return false;
    t = best;
    Vector3 p = o + dir * t;
    // Measuring from the nearest point of the segment gives the right normal for both the side and
    // the round ends.
    normal = (p - ClosestOnSegment(s.a, s.b, p)).normalized();
    return true;
}

}  // namespace engine::shapes
