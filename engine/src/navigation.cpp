/*
 * Moves agents in straight lines over a walkable region made of level discs and rectangles.
 * Enabled surfaces put their areas in one shared list, and each frame an agent finds its spot on
 * that region, steps towards its destination and is pulled back to the nearest allowed point.
 * There is no route search around gaps, so an agent that makes no headway at an edge ends its path
 * there.
 */
#include "engine/navigation.h"

#include <algorithm>

#include "engine/loop.h"
#include "engine/time.h"
#include "facilities.h"
#include "registry.h"

namespace engine {

namespace {
struct Areas {
    // Keeps counting through ClearAreas, so a surface with an outdated id can never remove
    // another's area.
    int nextId = 1;
    std::vector<std::pair<int, NavMeshArea>> list;  // in the order they were added
};
Areas& A() {
    static Areas a;
    return a;
}
Registry<NavMeshAgent>& Agents() {
    static Registry<NavMeshAgent> r;
    return r;
}
}  // namespace

void detail::InstallNavigation() {
    Loop::AddSystem(
        Phase::Advance, 5,
        [] {
            float dt = Time::deltaTime;
            Agents().ForEach([dt](NavMeshAgent& a) { a.Advance(dt); });
        },
        [] { NavMesh::ClearAreas(); });
}

namespace {

Vector3 Flat(Vector3 v) {
    return {v.x, 0.0f, v.z};
}
}  // namespace

// ---- Areas ----
Vector3 NavMeshArea::ClosestPoint(Vector3 p) const {
    // A positive radius makes a disc, otherwise size is a rectangle with size.y along z. The
    // result takes the area's height: for radius 2 at the origin, (3,5,4) gives (1.2,0,1.6).
    if (radius > 0.0f) {
        Vector3 d = Flat(p - center);
        float m = d.magnitude();
        if (m > radius) d = d * (radius / m);
        return {center.x + d.x, center.y, center.z + d.z};
    }
    float hx = std::fabs(size.x) * 0.5f, hz = std::fabs(size.y) * 0.5f;
    return {Mathf::Clamp(p.x, center.x - hx, center.x + hx), center.y,
            Mathf::Clamp(p.z, center.z - hz, center.z + hz)};
}

int NavMesh::AddArea(const NavMeshArea& area) {
    int id = A().nextId++;
    A().list.emplace_back(id, area);
    return id;
}
void NavMesh::RemoveArea(int id) {
    auto& l = A().list;
    l.erase(std::remove_if(l.begin(), l.end(), [id](const auto& e) { return e.first == id; }), l.end());
}
void NavMesh::ClearAreas() {
    A().list.clear();
}
int NavMesh::areaCount() {
    return static_cast<int>(A().list.size());
}

bool NavMesh::SamplePosition(Vector3 source, NavMeshHit& hit, float maxDistance, int areaMask) {
    NavMeshHit best;
    for (const auto& [id, area] : A().list) {
        // The area number is a bit position in the mask, so area 3 is tested with 8; numbers
        // outside 0 to 31 have no bit and are skipped.
        if (area.area < 0 || area.area > 31 || !(areaMask & (1 << area.area))) continue;
        Vector3 p = area.ClosestPoint(source);
        float d = Vector3::Distance(p, source);
        if (d < best.distance) {  // the first of equal distances wins
            best.position = p;
            best.distance = d;
            best.mask = 1 << area.area;
            best.hit = true;
        }
    }
    // Written as a negated <= so that a NaN limit also fails; hit is then reset so no old result
    // remains in it.
    if (!best.hit || !(best.distance <= maxDistance)) {
        hit = NavMeshHit{};
        return false;
    }
    hit = best;
    return true;
}

// ---- Surfaces ----
void NavMeshSurface::OnEnable() {
    // The offset is in world axes and ignores the object's rotation and scale. The area is a copy,
    // so moving the object has no effect until Rebuild.
    Vector3 c = transform()->position() + center;
    id_ = NavMesh::AddArea(radius > 0.0f ? NavMeshArea::Disc(c, radius, area)
                                         : NavMeshArea::Rectangle(c, size, area));
}
void NavMeshSurface::OnDisable() {
    if (id_ >= 0) NavMesh::RemoveArea(id_);
    id_ = -1;
}
void NavMeshSurface::Rebuild() {
    // A surface that is not registered needs nothing, as OnEnable will read the current values.
    if (id_ < 0) return;
    OnDisable();
    OnEnable();
}

// ---- Agents ----
NavMeshAgent::NavMeshAgent() {
    Agents().Add(this);
}
NavMeshAgent::~NavMeshAgent() {
    Agents().Remove(this);
}

namespace {
// The agent's spot on the walkable region, when it stands on it: within its radius sideways and
// its height up or down.
bool Spot(const NavMeshAgent& a, Vector3& spot) {
    if (!a.isActiveAndEnabled()) return false;
    Vector3 p = a.transform()->position();
    NavMeshHit hit;
    if (!NavMesh::SamplePosition(p, hit, INFINITY, a.areaMask)) return false;
    Vector3 d = hit.position - p;
    // The floor of 0.01 lets agents with zero radius or height still stand on the region despite
    // rounding.
    if (Flat(d).magnitude() > std::max(a.radius, 0.01f) || std::fabs(d.y) > std::max(a.height, 0.01f))
        return false;
    spot = hit.position;
    return true;
}
}  // namespace

bool NavMeshAgent::isOnNavMesh() const {
    Vector3 spot;
    return Spot(*this, spot);
}

bool NavMeshAgent::SetDestination(Vector3 target) {
    NavMeshHit hit;
    if (!isOnNavMesh() || !NavMesh::SamplePosition(target, hit, INFINITY, areaMask)) return false;
    // The target is snapped to the region however far away it lies. On failure the earlier path is
    // kept.
    destination_ = hit.position;
    hasPath_ = true;
    return true;
}

void NavMeshAgent::ResetPath() {
    hasPath_ = false;
    velocity_ = Vector3::zero();
    currentSpeed_ = 0.0f;
}

float NavMeshAgent::remainingDistance() const {
    Vector3 spot;
    // No path also reads as 0, so a zero distance alone does not prove arrival.
    if (!hasPath_) return 0.0f;
    if (!Spot(*this, spot)) spot = transform()->position();
    return Vector3::Distance(spot, destination_);
}

void NavMeshAgent::OnDisable() {
    ResetPath();
}  // a disabled agent leaves the mesh and its path

void NavMeshAgent::Advance(float dt) {
    Vector3 here;
    if (dt <= 0.0f) return;  // a halted clock holds agents where they are
    // The path is kept here, so an agent moves on once it is released or back on the region.
    if (!Spot(*this, here) || !hasPath_ || isStopped) {
        velocity_ = Vector3::zero();
        currentSpeed_ = 0.0f;
        return;
    }
    Vector3 toGo = destination_ - here;
    float dist = toGo.magnitude();
    float left = dist - std::max(stoppingDistance, 0.0f);
    // Arrival leaves hasPath_ set, and remainingDistance then stays at about stoppingDistance or
    // less.
    if (left <= 1e-4f) {
        velocity_ = Vector3::zero();
        currentSpeed_ = 0.0f;
        return;
    }
    float target = std::max(speed, 0.0f);
    // The highest speed from which the agent can still stop in the distance left: acceleration 8
    // with 1 unit left allows 4.
    if (autoBraking) target = std::min(target, std::sqrt(2.0f * std::max(acceleration, 0.0f) * left));
    currentSpeed_ =
        acceleration > 0.0f ? Mathf::MoveTowards(currentSpeed_, target, acceleration * dt) : target;
    // Capped so that a long frame cannot carry the agent past its stopping point.
    float step = std::min(currentSpeed_ * dt, left);
    Vector3 dir = toGo / dist;
    NavMeshHit hit;
    Vector3 next = here + dir * step;
    if (NavMesh::SamplePosition(next, hit, INFINITY, areaMask)) next = hit.position;  // stays on the region
    if (Vector3::Distance(next, here) < step * 0.01f) {
        // The straight way is barred by the region's edge: the path ends here, as a partial path
        // does, so that callers waiting for the arrival go on.
        destination_ = here;
        velocity_ = Vector3::zero();
        currentSpeed_ = 0.0f;
        return;
    }
    Transform* t = transform();
    float offset = t->position().y - here.y;  // the object may stand above the surface
    t->SetPosition({next.x, next.y + offset, next.z});
    // Taken from the real displacement, so it can be lower than currentSpeed_ when the edge
    // deflects the step.
    velocity_ = (next - here) / dt;
    Vector3 face = Flat(dir);
    // Purely vertical movement has no heading, so the rotation stays.
    if (updateRotation && face.sqrMagnitude() > 1e-8f)
        t->SetRotation(
            Quaternion::RotateTowards(t->rotation(), Quaternion::LookRotation(face), angularSpeed * dt));
}

}  // namespace engine
