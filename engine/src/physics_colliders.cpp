#include <algorithm>
#include <cmath>

#include "physics_shapes.h"
#include "physics_world.h"

// Colliders and the broadphase: the physics world's table of colliders, its grid and the poses it
// keeps, and the colliders' own shapes.
namespace engine {

void PhysicsWorld::Add(Collider* c) {
    int slot;
    if (!free_.empty()) {
        slot = free_.back();
        free_.pop_back();
    } else {
        slot = static_cast<int>(entries_.size());
        entries_.emplace_back();
    }
    Entry& e = entries_[slot];
    e = Entry{};
    e.c = c;
    e.id = c->GetInstanceID();
    c->slot_ = slot;
    ++structure_;
}

void PhysicsWorld::Remove(Collider* c) {
    if (c->slot_ < 0) return;
    Unlink(c->slot_);
    entries_[c->slot_] = Entry{};
    free_.push_back(c->slot_);
    c->slot_ = -1;
    ++structure_;
}

void PhysicsWorld::Sync(bool force) {
    bool full = force || structureSeen_ != structure_;
    if (!full && poseSeen_ == Transform::poseVersion) return;
    bool many = Transform::TakeMoved(moved_);
    if (full) {
        FullSync(force);
    } else {
        bool rebind = hierarchySeen_ != Transform::hierarchyVersion;
        // Many moved transforms and few colliders: one look at every collider is cheaper.
        if (many || moved_.size() > entries_.size())
            PoseMovedChains(rebind);
        else
            for (Transform* t : moved_)
                if (t) PoseUnder(t, rebind);
        if (bindingsChanged_) ListMovers();
    }
    moved_.clear();
    Transform::movedLimit = entries_.size();  // more moved than colliders: the list is not needed
    poseSeen_ = Transform::poseVersion;
    structureSeen_ = structure_;
    hierarchySeen_ = Transform::hierarchyVersion;
}

void PhysicsWorld::FullSync(bool force) {
    byTransform_.clear();
    minX_ = minZ_ = 0;
    maxX_ = maxZ_ = -1;
    for (int i = 0; i < static_cast<int>(entries_.size()); ++i) {
        Entry& e = entries_[i];
        if (!e.c) continue;
        Bind(e);
        byTransform_[e.c->transform()].push_back(i);
        if (force || !e.posed || ChainStamp(e.c->transform()) > e.posedAt) Pose(i);
        IncludeCells(e);
    }
    ListMovers();
}

void PhysicsWorld::Bind(Entry& e) {
    Rigidbody* body = e.c->GetComponentInParent<Rigidbody>(true);
    bool controller = dynamic_cast<CharacterController*>(e.c) != nullptr;
    if (body != e.body || controller != e.controller) bindingsChanged_ = true;
    e.body = body;
    e.controller = controller;
}

void PhysicsWorld::ListMovers() {
    moving_.clear();
    movers_.clear();
    for (int i = 0; i < static_cast<int>(entries_.size()); ++i) {
        const Entry& e = entries_[i];
        if (!e.c) continue;
        if (e.body) moving_.push_back(i);
        if (e.body || e.controller) movers_.push_back(i);
    }
    bindingsChanged_ = false;
}

void PhysicsWorld::PoseUnder(Transform* t, bool rebind) {
    if (auto it = byTransform_.find(t); it != byTransform_.end())
        for (int slot : it->second) {
            Entry& e = entries_[slot];
            if (!e.c) continue;
            if (rebind) Bind(e);
            // Bodies moved within a step were posed there already: their shape is current.
            if (!Current(e)) Pose(slot);
            IncludeCells(e);
        }
    for (Transform* child : t->children()) PoseUnder(child, rebind);
}

void PhysicsWorld::PoseMovedChains(bool rebind) {
    for (int i = 0; i < static_cast<int>(entries_.size()); ++i) {
        Entry& e = entries_[i];
        if (!e.c || ChainStamp(e.c->transform()) <= e.posedAt) continue;
        if (rebind) Bind(e);
        Pose(i);
        IncludeCells(e);
    }
}

void PhysicsWorld::TakeShapeChanges() {
    if (shapeSeen_ == detail::shapeFieldVersion) return;
    shapeSeen_ = detail::shapeFieldVersion;
    for (int i = 0; i < static_cast<int>(entries_.size()); ++i) {
        Entry& e = entries_[i];
        if (e.c && !(e.c->shapeParams() == e.params)) {
            Pose(i);
            IncludeCells(e);
        }
    }
}

void PhysicsWorld::IncludeCells(const Entry& e) {
    if (e.big) return;
    if (maxX_ < minX_) {
        minX_ = e.cx0;
        maxX_ = e.cx1;
        minZ_ = e.cz0;
        maxZ_ = e.cz1;
    }
    minX_ = std::min(minX_, e.cx0);
    maxX_ = std::max(maxX_, e.cx1);
    minZ_ = std::min(minZ_, e.cz0);
    maxZ_ = std::max(maxZ_, e.cz1);
}

void PhysicsWorld::SyncBodies() {
    for (int i : moving_)
        if (entries_[i].c && !Current(entries_[i])) Pose(i);
    poseSeen_ = Transform::poseVersion;
}

void PhysicsWorld::Pose(int slot) {
    Entry& e = entries_[slot];
    e.shape = e.c->worldShape();
    e.box = shapes::AabbOf(e.shape);
    e.posed = true;
    e.posedAt = Transform::poseVersion;
    e.params = e.c->shapeParams();
    Relink(slot);
}

bool PhysicsWorld::Current(const Entry& e) const {
    return e.posed && shapeSeen_ == detail::shapeFieldVersion && ChainStamp(e.c->transform()) <= e.posedAt;
}

void PhysicsWorld::Penetrate(int i, int j, Vector3& n, float& depth) {
    Entry& e = entries_[i];
    const WorldShape &a = e.shape, &b = entries_[j].shape;
    // Bit for bit; kept shapes of one neighbour differ mostly in the centre's height, so that is
    // looked at before the whole.
    auto same = [](const WorldShape& x, const WorldShape& y) {
        return std::memcmp(&x.center.y, &y.center.y, sizeof(float)) == 0 &&
               std::memcmp(&x, &y, sizeof x) == 0;
    };
    MetWith* with = nullptr;
    for (MetWith& w : e.met)
        if (w.slot == j) {
            with = &w;
            break;
        }
    if (with)
        for (const Met& m : with->kept)
            if (same(m.a, a) && same(m.b, b)) {
                n = m.n;
                depth = m.depth;
                return;
            }
    shapes::Penetration(a, b, n, depth);
    // A body at rest meets each neighbour in two poses a step (before and after its push), and
    // rounding walks its height round a short cycle of values: a dozen per neighbour hold that
    // cycle. The neighbours, and each one's results, make way in turn.
    constexpr size_t kNeighbours = 6, kPerNeighbour = 12;
    if (!with) {
        if (e.met.size() < kNeighbours) {
            with = &e.met.emplace_back();
        } else {
            with = &e.met[e.metNext++ % kNeighbours];
            with->kept.clear();
            with->next = 0;
        }
        with->slot = j;
    }
    if (with->kept.size() < kPerNeighbour)
        with->kept.push_back({a, b, n, depth});
    else
        with->kept[with->next++ % kPerNeighbour] = {a, b, n, depth};
}

uint64_t PhysicsWorld::ChainStamp(const Transform* t) {
    uint64_t s = 0;
    for (; t; t = t->parent()) s = std::max(s, t->poseStamp());
    return s;
}

void PhysicsWorld::Shift(int slot, Vector3 d) {
    Entry& e = entries_[slot];
    e.shape = shapes::Translated(e.shape, d);
    e.box.center += d;
}

void PhysicsWorld::Reset() {
    pairs_.clear();
    contacts_.clear();
    if (std::none_of(entries_.begin(), entries_.end(), [](const Entry& e) { return e.c != nullptr; })) {
        entries_.clear();
        free_.clear();
        cells_.clear();
        big_.clear();
        moving_.clear();
        movers_.clear();
        byTransform_.clear();
        ++grid_;
    }
    Transform::TakeMoved(moved_);  // what moved in the old world is gone with it
    moved_.clear();
}

int PhysicsWorld::CellOf(float v) {
    if (!(v > -1e8f)) v = v == v ? -1e8f : 0.0f;  // far away or not a number
    if (v > 1e8f) v = 1e8f;
    // floor() by hand: without SSE4.1 std::floor is a library call, and the grid asks this for
    // every box at every step. Exact for every value within the clamp above.
    float x = v / kCell;
    int i = static_cast<int>(x);
    return x < static_cast<float>(i) ? i - 1 : i;
}

void PhysicsWorld::CellRange(const Bounds& b, int& x0, int& z0, int& x1, int& z1) {
    Vector3 lo = b.min(), hi = b.max();
    x0 = CellOf(lo.x);
    z0 = CellOf(lo.z);
    x1 = CellOf(hi.x);
    z1 = CellOf(hi.z);
}

void PhysicsWorld::Unlink(int slot) {
    Entry& e = entries_[slot];
    if (!e.inGrid) return;
    ++grid_;
    if (e.big) {
        big_.erase(std::find(big_.begin(), big_.end(), slot));
    } else {
        for (int x = e.cx0; x <= e.cx1; ++x)
            for (int z = e.cz0; z <= e.cz1; ++z) {
                auto it = cells_.find(Key(x, z));
                auto& v = it->second;
                v.erase(std::find(v.begin(), v.end(), slot));
                if (v.empty()) FreeCell(it);
            }
    }
    e.inGrid = false;
}

// An emptied cell is given back, so that the grid holds only the cells in use however much ground
// its colliders cover over time. Up to a scene's worth are kept aside, storage and all, for the next
// cells filled: a body walking on, or the next scene, takes them instead of new ones.
void PhysicsWorld::FreeCell(Cells::iterator it) {
    if (spareCells_.size() < kSpareCells)
        spareCells_.push_back(cells_.extract(it));
    else
        cells_.erase(it);
}

std::vector<int>& PhysicsWorld::CellAt(int64_t key) {
    if (auto it = cells_.find(key); it != cells_.end()) return it->second;
    if (spareCells_.empty()) return cells_[key];
    Cells::node_type cell = std::move(spareCells_.back());
    spareCells_.pop_back();
    cell.key() = key;
    return cells_.insert(std::move(cell)).position->second;
}

void PhysicsWorld::Relink(int slot) {
    Entry& e = entries_[slot];
    int x0, z0, x1, z1;
    CellRange(e.box, x0, z0, x1, z1);
    bool big = (x1 - x0) >= kBigCells || (z1 - z0) >= kBigCells;
    if (e.inGrid && big == e.big && (big || (x0 == e.cx0 && z0 == e.cz0 && x1 == e.cx1 && z1 == e.cz1)))
        return;
    Unlink(slot);
    ++grid_;
    e.big = big;
    e.cx0 = x0;
    e.cz0 = z0;
    e.cx1 = x1;
    e.cz1 = z1;
    if (big) {
        big_.push_back(slot);
    } else {
        for (int x = x0; x <= x1; ++x)
            for (int z = z0; z <= z1; ++z) CellAt(Key(x, z)).push_back(slot);
        IncludeCells(e);  // a body moved within a step stays inside the cells looked at
    }
    e.inGrid = true;
}

namespace {
Vector3 ScaleAbs(Vector3 s) {
    return {std::fabs(s.x), std::fabs(s.y), std::fabs(s.z)};
}
float MaxAbs(Vector3 s) {
    return std::max({std::fabs(s.x), std::fabs(s.y), std::fabs(s.z)});
}

WorldShape CapsuleShape(const Transform* t, Vector3 center, float radius, float height, int direction) {
    Vector3 s = t->lossyScale();
    Vector3 axisLocal =
        direction == 0 ? Vector3::right() : (direction == 2 ? Vector3::forward() : Vector3::up());
    float axisScale = std::fabs(s[direction]);
    float radScale = 0.0f;
    for (int i = 0; i < 3; ++i)
        if (i != direction) radScale = std::max(radScale, std::fabs(s[i]));
    WorldShape w;
    w.kind = WorldShape::Kind::Capsule;
    w.radius = std::max(0.0f, radius * radScale);
    float half = std::max(0.0f, height * axisScale * 0.5f - w.radius);
    Vector3 c = t->TransformPoint(center);
    Vector3 ax = (t->rotation() * axisLocal).normalized();
    w.a = c - ax * half;
    w.b = c + ax * half;
    w.center = c;
    return w;
}
}  // namespace

// ---- Bounds ----
bool Bounds::Contains(Vector3 p) const {
    Vector3 lo = min(), hi = max();
    return p.x >= lo.x && p.x <= hi.x && p.y >= lo.y && p.y <= hi.y && p.z >= lo.z && p.z <= hi.z;
}
void Bounds::Encapsulate(const Bounds& b) {
    *this = FromMinMax(Vector3::Min(min(), b.min()), Vector3::Max(max(), b.max()));
}

// ---- Colliders ----
Collider::Collider() {
    PhysicsWorld::Get().Add(this);
}
Collider::~Collider() {
    PhysicsWorld::Get().Remove(this);
}
Bounds Collider::bounds() const {
    return shapes::AabbOf(worldShape());
}
Rigidbody* Collider::attachedRigidbody() const {
    return GetComponentInParent<Rigidbody>(true);
}

WorldShape BoxCollider::worldShape() const {
    const Transform* t = transform();
    WorldShape w;
    w.kind = WorldShape::Kind::Box;
    w.center = t->TransformPoint(center);
    w.rotation = t->rotation();
    w.halfExtents = Vector3::Scale(ScaleAbs(t->lossyScale()), ScaleAbs(size)) * 0.5f;
    return w;
}
WorldShape SphereCollider::worldShape() const {
    return shapes::Sphere(transform()->TransformPoint(center),
                          std::fabs(radius) * MaxAbs(transform()->lossyScale()));
}
WorldShape CapsuleCollider::worldShape() const {
    return CapsuleShape(transform(), center, radius, height, Mathf::Clamp(direction, 0, 2));
}
WorldShape CharacterController::worldShape() const {
    return CapsuleShape(transform(), center, radius, height, 1);
}

ShapeParams BoxCollider::shapeParams() const {
    Vector3 c = center, s = size;
    return {{c.x, c.y, c.z, s.x, s.y, s.z}};
}
ShapeParams SphereCollider::shapeParams() const {
    Vector3 c = center;
    return {{c.x, c.y, c.z, radius}};
}
ShapeParams CapsuleCollider::shapeParams() const {
    Vector3 c = center;
    return {{c.x, c.y, c.z, radius, height, static_cast<float>(direction.get())}};
}
ShapeParams CharacterController::shapeParams() const {
    Vector3 c = center;
    return {{c.x, c.y, c.z, radius, height}};
}

}  // namespace engine
