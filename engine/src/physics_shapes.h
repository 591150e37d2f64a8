#pragma once
// Engine-internal: overlap, penetration and ray tests between world shapes.
#include "engine/physics.h"

namespace engine::shapes {

// Penetration of `a` into `b`: `normal` points from b towards a (the way to push a out), `depth`
// is positive when they overlap and negative (about the gap) when apart.
bool Penetration(const WorldShape& a, const WorldShape& b, Vector3& normal, float& depth);
// First hit of the ray origin + t * dir (dir normalised) with t in [0, maxT].
bool Ray(const WorldShape& s, Vector3 origin, Vector3 dir, float maxT, float& t, Vector3& normal);
bool Contains(const WorldShape& s, Vector3 p);
Vector3 ClosestPoint(const WorldShape& s, Vector3 p);
Bounds AabbOf(const WorldShape& s);
WorldShape Translated(WorldShape s, Vector3 d);
WorldShape Sphere(Vector3 c, float r);

}  // namespace engine::shapes
