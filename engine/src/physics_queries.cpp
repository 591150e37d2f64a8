/*
 * Answers ray casts and sphere overlaps from the world's grid of entries. Each query first syncs
 * the entries with the scene, then gathers candidates from the grid, filters them by liveness,
 * layer mask and trigger flag, and only then runs the exact shape test. The static Physics
 * functions forward to the one world, and particle paths take the same route through Linecast.
 */
#include <algorithm>
#include <cmath>

#include "engine/particles.h"
#include "physics_shapes.h"
#include "physics_world.h"

// Ray casts and sphere overlaps.
namespace engine {

// Particle paths meet solid colliders as ray casts along each step of their flight.
void InstallParticleQuery() {
    ParticleSystem::SetCollisionQuery([](Vector3 from, Vector3 to, int mask, ParticleHit& hit) {
        RaycastHit h;
        if (!Physics::Linecast(from, to, h, mask)) return false;
        hit = {h.collider->gameObject(), h.point, h.normal};
        return true;
    });
}

// ---- Queries ----
bool PhysicsWorld::Raycast(Vector3 origin, Vector3 dir, float maxDistance, int mask, RaycastHit& out) {
    float len = dir.magnitude();
    // The negated comparisons also reject NaN, and the one sum catches a non-finite part in the
    // origin or length. An infinite maxDistance is accepted.
    if (!(len >= 1e-9f) || !(maxDistance >= 0.0f) || !std::isfinite(origin.x + origin.y + origin.z + len))
        return false;
    dir = dir / len;
    Sync();
    float best = maxDistance;
    bool found = false;
    // A collider can be listed in several cells; a fresh stamp per query lets each entry be tested
    // once.
    uint32_t stamp = ++stamp_;
    auto test = [&](int slot) {
        Entry& e = entries_[slot];
        if (e.stamp == stamp) return;
        e.stamp = stamp;
        if (!Live(e) || e.c->isTrigger || !(mask & (1 << Layer(e)))) return;
        // A ray that starts inside a collider passes out of it without a hit.
        if (shapes::Contains(e.shape, origin)) return;
        float t;
        Vector3 n;
        // The best distance so far is the limit, so farther hits drop out here and equal ones go
        // on to the tie rule.
        if (!shapes::Ray(e.shape, origin, dir, best, t, n)) return;
        if (found && t == best && e.id > out.collider->GetInstanceID()) return;  // ties: the older collider
        best = t;
        found = true;
        out = {e.c, origin + dir * t, t, n};
    };
    for (size_t i = 0; i < big_.size(); ++i) test(big_[i]);
    // Walk the grid cells along the ray (x, z) in order, stopping once a hit lies before the next cell.
    int cx = CellOf(origin.x), cz = CellOf(origin.z);
    float dx = dir.x, dz = dir.z;
    int stepX = dx > 0 ? 1 : -1, stepZ = dz > 0 ? 1 : -1;
    // Distance along the ray to the first cell border on one axis. From cell 2 the border is 3 *
    // kCell going up and 2 * kCell going down. A ray parallel to the axis gets infinity, so that
    // axis is not stepped.
    auto firstT = [](float o, float d, int cell, int step) {
        if (std::fabs(d) < 1e-9f) return INFINITY;
        float boundary = (cell + (step > 0 ? 1 : 0)) * kCell;
        return (boundary - o) / d;
    };
    float tX = firstT(origin.x, dx, cx, stepX), tZ = firstT(origin.z, dz, cz, stepZ);
    float dtX = std::fabs(dx) < 1e-9f ? INFINITY : kCell / std::fabs(dx);
    float dtZ = std::fabs(dz) < 1e-9f ? INFINITY : kCell / std::fabs(dz);
    // Cells beyond every occupied cell hold nothing: the walk ends there even for unbounded rays.
    int minX = minX_, maxX = maxX_, minZ = minZ_, maxZ = maxZ_;
    float tCell = 0.0f;
    while (tCell <= best) {
        auto it = cells_.find(Key(cx, cz));
        if (it != cells_.end())
            for (size_t k = 0; k < it->second.size(); ++k) test(it->second[k]);
        float next = std::min(tX, tZ);
        // A collider reaching over several cells can be hit beyond this one, and a later cell may
        // hold something nearer, so a hit ends the walk only when it lies before the next border.
        if (found && best <= next) break;
        // A vertical ray crosses no border: its one cell is enough.
        if (!std::isfinite(next)) break;
        if (tX < tZ) {
            cx += stepX;
            tX += dtX;
        } else {
            cz += stepZ;
            tZ += dtZ;
        }
        tCell = next;
        // The test depends on direction, so a ray starting outside the occupied range but heading
        // towards it keeps walking.
        if ((stepX > 0 ? cx > maxX : cx < minX) || (stepZ > 0 ? cz > maxZ : cz < minZ)) break;
    }
    return found;
}

std::vector<Collider*> PhysicsWorld::OverlapSphere(Vector3 c, float r, int mask, bool withTriggers) {
    std::vector<Collider*> out;
    if (!(r >= 0.0f) || !std::isfinite(c.x + c.y + c.z + r)) return out;
    Sync();
    WorldShape probe = shapes::Sphere(c, r);
    Bounds box = shapes::AabbOf(probe);
    std::vector<const Entry*> hits;
    Candidates(box, [&](int, Entry& e) {
        if (!Live(e) || (e.c->isTrigger && !withTriggers) || !(mask & (1 << Layer(e))) ||
            !e.box.Intersects(box))
            return;
        Vector3 n;
        float depth;
        shapes::Penetration(probe, e.shape, n, depth);
        // Depth is compared here instead of using the returned bool, so bare touching counts:
        // radii 1 and 1 at distance 2 give depth 0, a hit.
        if (depth >= 0.0f) hits.push_back(&e);
    });
    // Ordering by id keeps the result independent of the order of the grid's cells.
    std::sort(hits.begin(), hits.end(), [](const Entry* a, const Entry* b) { return a->id < b->id; });
    out.reserve(hits.size());
    for (auto* e : hits) out.push_back(e->c);
    return out;
}

// ---- Physics ----
bool Physics::Raycast(Vector3 origin, Vector3 direction, RaycastHit& hit, float maxDistance, int layerMask) {
    return PhysicsWorld::Get().Raycast(origin, direction, maxDistance, layerMask, hit);
}
bool Physics::Raycast(Vector3 origin, Vector3 direction, float maxDistance, int layerMask) {
    RaycastHit hit;
    return Raycast(origin, direction, hit, maxDistance, layerMask);
}
bool Physics::Linecast(Vector3 from, Vector3 to, RaycastHit& hit, int layerMask) {
    // The raw difference serves as direction, since the world's Raycast normalizes it; its length
    // is the limit. Equal end points give no hit.
    Vector3 d = to - from;
    return Raycast(from, d, hit, d.magnitude(), layerMask);
}
std::vector<Collider*> Physics::OverlapSphere(Vector3 center, float radius, int layerMask,
                                              QueryTriggerInteraction triggers) {
    return PhysicsWorld::Get().OverlapSphere(center, radius, layerMask,
                                             triggers == QueryTriggerInteraction::Collide);
}
std::vector<Rigidbody*> Physics::BodiesBelow(float height) {
    std::vector<Rigidbody*> out;
    // The body's position decides, not its colliders' extent, and a body exactly at the height is
    // left out.
    for (Rigidbody* b : Bodies().items())
        if (PhysicsWorld::BodyLive(b) && b->position().y < height) out.push_back(b);
    return out;
}
void Physics::SyncTransforms() {
    PhysicsWorld::Get().Sync(true);
}
size_t Physics::GridCellCount() {
    return PhysicsWorld::Get().CellCount();
}

}  // namespace engine
