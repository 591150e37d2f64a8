/*
 * Moves rigid bodies and character controllers, answers ray and sphere queries, and tells
 * components what they touched. PhysicsWorld keeps one entry per collider with a cached world
 * shape, filed by slot number in grid cells; queries and steps first bring these caches up to date
 * through Sync. A step integrates the bodies, pushes overlapping solids apart, gathers the
 * touching pairs and compares them with those of the step before to find what began and what
 * ended. Shapes and bodies themselves only supply their fields and register on construction.
 */
#include "engine/physics.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>

#include "engine/loop.h"
#include "engine/particles.h"
#include "engine/time.h"
#include "facilities.h"
#include "physics_shapes.h"
#include "registry.h"

namespace engine {

// The one table of colliders, kept in a uniform grid over the ground plane (x, z) so that queries
// and contacts look only at nearby colliders. Colliders and bodies join it when made and leave it
// when destroyed, so it never holds a dangling pointer; whether one takes part (enabled, object
// active) is read at each use.
class PhysicsWorld {
  public:
    static PhysicsWorld& Get() {
        static PhysicsWorld w;
        return w;
    }

    // One collider's row in the table. A null c marks a free slot, which loops over entries_ must
    // skip.
    struct Entry {
        Collider* c = nullptr;
        uint64_t id = 0;  // creation order
        WorldShape shape;
        Bounds box;
        Rigidbody* body = nullptr;
        int cx0 = 0, cz0 = 0, cx1 = -1, cz1 = -1;  // cells held; none while cx1 < cx0
        bool big = false;
        bool inGrid = false;
        bool controller = false;
        bool posed = false;    // shape taken at least once
        uint64_t posedAt = 0;  // Transform::poseVersion when it was taken
        uint32_t stamp = 0;
        ShapeParams params;  // the shape fields when it was taken
    };

    // Only books a slot. This runs from the Collider constructor, where the derived worldShape
    // cannot be called yet; the raised structure_ makes the next Sync take the pose.
    void Add(Collider* c) {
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
    void Remove(Collider* c) {
        if (c->slot_ < 0) return;
        // Must run before the entry is wiped, because it finds the cells to leave from the range
        // stored there.
        Unlink(c->slot_);
        entries_[c->slot_] = Entry{};
        free_.push_back(c->slot_);
        c->slot_ = -1;
        ++structure_;
    }
    // A body made or destroyed can change which body moves a collider. Entries hold bodies as raw
    // pointers, so the next Sync has to look them all up again.
    void BodyChanged() { ++structure_; }

    static bool Live(const Entry& e) { return e.c && e.c->isActiveAndEnabled(); }
    static bool BodyLive(const Rigidbody* b) {
        return b && !b->IsDestroyed() && b->gameObject()->activeInHierarchy();
    }
    // Kinematic bodies are not dynamic: contacts treat them like fixed scenery that takes no push.
    static bool Dynamic(const Rigidbody* b) { return BodyLive(b) && !b->isKinematic; }
    static int Layer(const Entry& e) { return e.c->gameObject()->layer(); }
    // A trigger pair needs a side moved by a body or a character controller.
    static bool Mover(const Entry& e) { return e.controller || BodyLive(e.body); }
    // Parts of one body never touch each other; nor do a controller and the objects under it.
    static bool SameBody(const Entry& a, const Entry& b) {
        if (a.c->gameObject() == b.c->gameObject() || (a.body && a.body == b.body)) return true;
        return (a.controller && b.c->transform()->IsChildOf(a.c->transform())) ||
               (b.controller && a.c->transform()->IsChildOf(b.c->transform()));
    }
    static bool Excluded(const Entry& a, const Entry& b) {
        // One side's refusal is enough. Layer 3 becomes bit value 8, which is tested against the
        // other body's mask.
        int la = 1 << Layer(a), lb = 1 << Layer(b);
        return (a.body && (a.body->excludeLayers & lb)) || (b.body && (b.body->excludeLayers & la));
    }

    // Takes current poses when anything moved or the table changed since the last time. Between
    // changes of the table only the colliders under transforms that moved are posed again, so a
    // field of still colliders costs nothing while one body walks through it.
    void Sync(bool force = false) {
        // structureSeen_ starts at the largest value and structure_ at 0, so the first call is a
        // full refresh.
        bool full = force || structureSeen_ != structure_;
        if (!full && poseSeen_ == Transform::poseVersion) return;
        // Taken before a full refresh as well, or the same transforms would come back at the next
        // Sync.
        Transform::TakeMoved(moved_);
        if (full) {
            FullSync(force);
        } else {
            bool rebind = hierarchySeen_ != Transform::hierarchyVersion;
            // Many moved transforms and few colliders: one look at every collider is cheaper.
            if (moved_.size() > entries_.size())
                PoseMovedChains(rebind);
            else
                for (auto& r : moved_)
                    if (Transform* t = r.Get()) PoseUnder(t, rebind);
            if (bindingsChanged_) ListMovers();
        }
        moved_.clear();
        poseSeen_ = Transform::poseVersion;
        structureSeen_ = structure_;
        hierarchySeen_ = Transform::hierarchyVersion;
    }
    // Rebuilds the transform index, the bindings and the range of used cells, but poses only
    // entries that were never posed or whose parent chain changed since, unless forced.
    void FullSync(bool force) {
        byTransform_.clear();
        minX_ = minZ_ = 0;
        // A maximum below the minimum means no cells in use; IncludeCells then starts from the
        // first entry it gets.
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
    // Parents may have changed: the body moving a collider is looked up again.
    void Bind(Entry& e) {
        Rigidbody* body = e.c->GetComponentInParent<Rigidbody>(true);
        bool controller = dynamic_cast<CharacterController*>(e.c) != nullptr;
        if (body != e.body || controller != e.controller) bindingsChanged_ = true;
        e.body = body;
        e.controller = controller;
    }
    // movers_ must hold each entry with a body or a controller: the pair searches skip a pair when
    // the other side has the lower slot, counting on that side having its own turn.
    void ListMovers() {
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
    // Goes down through the children, since moving a parent moves their colliders too. A child
    // that is also queued is simply posed again with the same result.
    void PoseUnder(Transform* t, bool rebind) {
        if (auto it = byTransform_.find(t); it != byTransform_.end())
            for (int slot : it->second) {
                Entry& e = entries_[slot];
                if (!e.c) continue;
                if (rebind) Bind(e);
                Pose(slot);
                IncludeCells(e);
            }
        for (Transform* child : t->children()) PoseUnder(child, rebind);
    }
    // Works from the colliders upwards, asking each whether anything in its chain changed since it
    // was posed, instead of down from each moved transform.
    void PoseMovedChains(bool rebind) {
        for (int i = 0; i < static_cast<int>(entries_.size()); ++i) {
            Entry& e = entries_[i];
            if (!e.c || ChainStamp(e.c->transform()) <= e.posedAt) continue;
            if (rebind) Bind(e);
            Pose(i);
            IncludeCells(e);
        }
    }
    // Shape fields changed by scripts since the collider was last posed; looked for only after a
    // write to some shape field.
    void TakeShapeChanges() {
        // Step calls this, the queries do not: between steps a changed field shows once its
        // collider is posed for another reason or SyncTransforms forces it.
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
    // The cells in use only grow between full refreshes: a ray's walk may look a little further.
    void IncludeCells(const Entry& e) {
        // Big entries sit in big_, which each search reads in full, so they need not widen the
        // range of cells.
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
    // Within a step only bodies move: their colliders alone are refreshed.
    void SyncBodies() {
        for (int i : moving_)
            if (entries_[i].c) Pose(i);
        // Marks the step's own moves as seen, so the next Sync does not refresh for them. This
        // holds because the step moves only bodies, and the colliders under them are all in
        // moving_.
        poseSeen_ = Transform::poseVersion;
    }
    // Shape, box, version and fields are taken together so that they describe one moment; the
    // entry is then filed under the cells of its new box.
    void Pose(int slot) {
        Entry& e = entries_[slot];
        e.shape = e.c->worldShape();
        e.box = shapes::AabbOf(e.shape);
        e.posed = true;
        e.posedAt = Transform::poseVersion;
        e.params = e.c->shapeParams();
        Relink(slot);
    }
    // Gives the newest change between t and its root. Stamps of 5, 9 and 2 give 9, so a pose taken
    // at 8 is out of date and one taken at 9 is current.
    static uint64_t ChainStamp(const Transform* t) {
        uint64_t s = 0;
        for (; t; t = t->parent()) s = std::max(s, t->poseStamp());
        return s;
    }
    // Moves one entry's cached shape (after a push) without a full refresh.
    void Shift(int slot, Vector3 d) {
        // Leaves the grid cells alone, because the caller is inside Candidates, which is walking
        // those very lists. The next SyncBodies files the entry anew.
        Entry& e = entries_[slot];
        e.shape = shapes::Translated(e.shape, d);
        e.box.center += d;
    }

    // Visits each entry whose cells meet the box (x, z), once per call.
    template <class F>
    void Candidates(const Bounds& box, F&& visit) {
        // An entry filed in several cells is met several times, and the stamp lets only the first
        // through. The visitor must not start another Candidates or Raycast, whose new stamps
        // would let entries through twice.
        uint32_t stamp = ++stamp_;
        auto see = [&](int slot) {
            Entry& e = entries_[slot];
            if (e.stamp == stamp) return;
            e.stamp = stamp;
            visit(slot, e);
        };
        // Big entries are visited wherever the box lies, so visitors need a box test of their own.
        for (size_t i = 0; i < big_.size(); ++i) see(big_[i]);
        int x0, z0, x1, z1;
        CellRange(box, x0, z0, x1, z1);
        // Cells beyond those in use hold nothing; a box wider still (a very large or badly scaled
        // collider) walks the cells in use instead of every cell it covers.
        x0 = std::max(x0, minX_);
        z0 = std::max(z0, minZ_);
        x1 = std::min(x1, maxX_);
        z1 = std::min(z1, maxZ_);
        if (x1 < x0 || z1 < z0) return;
        uint64_t area = static_cast<uint64_t>(x1 - x0 + 1) * static_cast<uint64_t>(z1 - z0 + 1);
        // Above 256 cells, and when fewer cells are stored than covered, it is cheaper to go
        // through the stored ones and keep those in range.
        if (area > kBigCells * kBigCells && area > cells_.size()) {
            for (auto& [key, slots] : cells_) {
                // Undoes Key: the upper half is x, the lower half z. The two casts bring back the
                // sign, so a z of -1, stored as 0xFFFFFFFF, is -1 again.
                int x = static_cast<int>(key >> 32), z = static_cast<int32_t>(static_cast<uint32_t>(key));
                if (x < x0 || x > x1 || z < z0 || z > z1) continue;
                for (size_t k = 0; k < slots.size(); ++k) see(slots[k]);
            }
            return;
        }
        for (int x = x0; x <= x1; ++x)
            for (int z = z0; z <= z1; ++z) {
                auto it = cells_.find(Key(x, z));
                if (it == cells_.end()) continue;
                for (size_t k = 0; k < it->second.size(); ++k) see(it->second[k]);
            }
    }

    bool Raycast(Vector3 origin, Vector3 dir, float maxDistance, int mask, RaycastHit& out);
    std::vector<Collider*> OverlapSphere(Vector3 c, float r, int mask, bool withTriggers);
    void Step(float dt);
    int MoveController(CharacterController& cc, Vector3 motion, Vector3& moved);
    void Reset() {
        // Forgets the old pairs, so the next step sends no exits for contacts of the world before.
        pairs_.clear();
        contacts_.clear();
        // While even one collider is alive the table must stay, because each collider holds its
        // slot number.
        if (std::none_of(entries_.begin(), entries_.end(), [](const Entry& e) { return e.c != nullptr; })) {
            entries_.clear();
            free_.clear();
            cells_.clear();
            big_.clear();
            moving_.clear();
            movers_.clear();
            byTransform_.clear();
        }
        Transform::TakeMoved(moved_);  // what moved in the old world is gone with it
        moved_.clear();
    }

    std::vector<Entry> entries_;

  private:
    static constexpr float kCell = 4.0f;
    static constexpr int kBigCells = 16;  // colliders wider than this many cells are kept apart
    // The cast of z to unsigned keeps the sign bits of a negative z out of the half that holds x.
    static int64_t Key(int x, int z) { return (static_cast<int64_t>(x) << 32) ^ static_cast<uint32_t>(z); }
    static int CellOf(float v) {
        // The negated test catches NaN as well, which becomes 0. The limits keep the result within
        // int, since converting a float beyond its range is undefined.
        if (!(v > -1e8f)) v = v == v ? -1e8f : 0.0f;  // far away or not a number
        if (v > 1e8f) v = 1e8f;
        // Rounds down instead of towards zero, so -0.5 lies in cell -1 and does not share cell 0
        // with 0.5.
        return static_cast<int>(std::floor(v / kCell));
    }
    static void CellRange(const Bounds& b, int& x0, int& z0, int& x1, int& z1) {
        Vector3 lo = b.min(), hi = b.max();
        x0 = CellOf(lo.x);
        z0 = CellOf(lo.z);
        x1 = CellOf(hi.x);
        z1 = CellOf(hi.z);
    }
    void Unlink(int slot) {
        Entry& e = entries_[slot];
        if (!e.inGrid) return;
        if (e.big) {
            big_.erase(std::find(big_.begin(), big_.end(), slot));
        } else {
            for (int x = e.cx0; x <= e.cx1; ++x)
                for (int z = e.cz0; z <= e.cz1; ++z) {
                    auto& v = cells_[Key(x, z)];
                    // The find result is erased unchecked, so the stored range must be exactly the
                    // one the slot was filed under. Only Relink may change it, after unlinking.
                    v.erase(std::find(v.begin(), v.end(), slot));
                }
        }
        e.inGrid = false;
    }
    void Relink(int slot) {
        Entry& e = entries_[slot];
        int x0, z0, x1, z1;
        CellRange(e.box, x0, z0, x1, z1);
        // Cells 0 to 15 still go into the grid; 0 to 16 makes the collider big. It then costs one
        // test in each search instead of a place in a great many cells.
        bool big = (x1 - x0) >= kBigCells || (z1 - z0) >= kBigCells;
        // A move within the same cells needs no refiling. Big entries hold no cells, so their
        // range does not matter.
        if (e.inGrid && big == e.big && (big || (x0 == e.cx0 && z0 == e.cz0 && x1 == e.cx1 && z1 == e.cz1)))
            return;
        // Has to come before the new range and size class are stored, as it reads the old ones.
        Unlink(slot);
        e.big = big;
        e.cx0 = x0;
        e.cz0 = z0;
        e.cx1 = x1;
        e.cz1 = z1;
        if (big) {
            big_.push_back(slot);
        } else {
            for (int x = x0; x <= x1; ++x)
                for (int z = z0; z <= z1; ++z) cells_[Key(x, z)].push_back(slot);
            IncludeCells(e);  // a body moved within a step stays inside the cells looked at
        }
        e.inGrid = true;
    }
    // Two colliders in contact or overlap, ordered and compared by their ids alone. Pairs are kept
    // until the next step and either collider may be destroyed by then, hence the Refs.
    struct Pair {
        uint64_t lo, hi;
        Ref<Collider> a, b;
        Vector3 point{}, normal{};  // contacts: from b towards a
        bool operator<(const Pair& o) const { return lo != o.lo ? lo < o.lo : hi < o.hi; }
        bool operator==(const Pair& o) const { return lo == o.lo && hi == o.hi; }
    };
    static Pair MakePair(const Entry& x, const Entry& y, Vector3 n = {}) {
        // The smaller id goes first, so a pair has the same key whichever side found it. n points
        // towards x: for ids 7 and 3 the sides swap, and the normal turns with them.
        if (x.id < y.id) return {x.id, y.id, x.c, y.c, {}, n};
        return {y.id, x.id, y.c, x.c, {}, -n};
    }
    void ResolveContacts(std::vector<Pair>& touching);
    void FindTriggers(std::vector<Pair>& out);
    void Deliver(const std::vector<Pair>& prev, const std::vector<Pair>& now, bool collisions);

    std::unordered_map<int64_t, std::vector<int>> cells_;
    std::vector<int> big_;
    std::vector<int> free_;
    int minX_ = 0, maxX_ = -1, minZ_ = 0, maxZ_ = -1;  // cells in use (x, z)
    std::vector<int> moving_;                          // entries with a body, in slot order
    std::vector<int> movers_;  // entries with a body or a character controller, in slot order
    std::unordered_map<const Transform*, std::vector<int>> byTransform_;  // as of the last full refresh
    std::vector<Ref<Transform>> moved_;
    bool bindingsChanged_ = false;
    uint64_t hierarchySeen_ = ~0ull;
    uint64_t shapeSeen_ = ~0ull;
    uint32_t stamp_ = 0;
    uint64_t poseSeen_ = ~0ull;
    uint64_t structure_ = 0, structureSeen_ = ~0ull;
    std::vector<Pair> pairs_;     // trigger pairs overlapping after the last step, sorted
    std::vector<Pair> contacts_;  // solid pairs touching after the last step, sorted
};

namespace {
Registry<Rigidbody>& Bodies() {
    static Registry<Rigidbody> r;
    return r;
}
constexpr float kContactMargin = 0.01f;  // touching within this gap still counts as a contact

// Particle paths meet solid colliders as ray casts along each step of their flight.
void InstallParticleQuery() {
    ParticleSystem::SetCollisionQuery([](Vector3 from, Vector3 to, int mask, ParticleHit& hit) {
        RaycastHit h;
        if (!Physics::Linecast(from, to, h, mask)) return false;
        // The hit names the object that carries the collider, not the body above it.
        hit = {h.collider->gameObject(), h.point, h.normal};
        return true;
    });
}

}  // namespace

void detail::InstallPhysics() {
    Loop::AddSystem(
        Phase::Physics, 0, [] { Physics::Simulate(Time::fixedDeltaTime); },
        [] {
            PhysicsWorld::Get().Reset();
            Physics::gravity = {0.0f, -9.81f, 0.0f};
            InstallParticleQuery();  // a test may have replaced it
        });
    InstallParticleQuery();
}

namespace {

// Calls every active, enabled component of the collider's object and, when different, of its
// body's object. Handles are taken first, so that a callback destroying things is safe.
template <class F>
void Notify(Collider* self, F&& call) {
    std::vector<GameObject*> targets{self->gameObject()};
    // A collider on a child reports to its body's object too; one on the body's own object must
    // not report there twice.
    if (Rigidbody* b = self->attachedRigidbody(); b && b->gameObject() != self->gameObject())
        targets.push_back(b->gameObject());
    std::vector<Ref<Component>> comps;
    for (GameObject* g : targets)
        for (auto& c : g->components())
            if (c->receivesLifecycle()) comps.emplace_back(c.get());
    for (auto& r : comps)
        if (Component* c = r.Get(); c && c->isActiveAndEnabled()) call(*c);
}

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
    // The radius follows the larger scale of the two cross axes and the length its own axis, so
    // the capsule stays round under uneven scaling.
    float radScale = 0.0f;
    for (int i = 0; i < 3; ++i)
        if (i != direction) radScale = std::max(radScale, std::fabs(s[i]));
    WorldShape w;
    w.kind = WorldShape::Kind::Capsule;
    w.radius = std::max(0.0f, radius * radScale);
    // The height includes both round ends. Height 2 and radius 0.5 at scale 1 leave half = 0.5 on
    // each side of the centre; a height below twice the radius leaves 0, which is a sphere.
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
bool Bounds::Intersects(const Bounds& o) const {
    Vector3 a0 = min(), a1 = max(), b0 = o.min(), b1 = o.max();
    // Boxes that only share a face count as meeting.
    return a0.x <= b1.x && b0.x <= a1.x && a0.y <= b1.y && b0.y <= a1.y && a0.z <= b1.z && b0.z <= a1.z;
}
void Bounds::Encapsulate(Vector3 p) {
    *this = FromMinMax(Vector3::Min(min(), p), Vector3::Max(max(), p));
}
void Bounds::Encapsulate(const Bounds& b) {
    *this = FromMinMax(Vector3::Min(min(), b.min()), Vector3::Max(max(), b.max()));
}
Vector3 Bounds::ClosestPoint(Vector3 p) const {
    // Clamps each coordinate into the box, so a point inside comes back unchanged.
    return Vector3::Max(min(), Vector3::Min(max(), p));
}

// ---- Colliders ----
Collider::Collider() {
    PhysicsWorld::Get().Add(this);
}
Collider::~Collider() {
    PhysicsWorld::Get().Remove(this);
}
// Computed from the transform and fields as they are now, not from the cached entry, so it is
// right even before a Sync.
Bounds Collider::bounds() const {
    return shapes::AabbOf(worldShape());
}
Rigidbody* Collider::attachedRigidbody() const {
    return GetComponentInParent<Rigidbody>(true);
}
Vector3 Collider::ClosestPoint(Vector3 p) const {
    return shapes::ClosestPoint(worldShape(), p);
}

WorldShape BoxCollider::worldShape() const {
    const Transform* t = transform();
    WorldShape w;
    w.kind = WorldShape::Kind::Box;
    w.center = t->TransformPoint(center);
    w.rotation = t->rotation();
    // Absolute values keep the extents positive under a mirroring scale: size 2 at scale -3 gives
    // a half extent of 3.
    w.halfExtents = Vector3::Scale(ScaleAbs(t->lossyScale()), ScaleAbs(size)) * 0.5f;
    return w;
}
WorldShape SphereCollider::worldShape() const {
    // Uses the largest axis scale, so the result is still a sphere: radius 0.5 at scale (1, 2, 3)
    // becomes 1.5.
    return shapes::Sphere(transform()->TransformPoint(center),
                          std::fabs(radius) * MaxAbs(transform()->lossyScale()));
}
WorldShape CapsuleCollider::worldShape() const {
    return CapsuleShape(transform(), center, radius, height, Mathf::Clamp(direction, 0, 2));
}
WorldShape CharacterController::worldShape() const {
    return CapsuleShape(transform(), center, radius, height, 1);
}

// Each shapeParams must list all the fields its worldShape reads besides the transform, or
// TakeShapeChanges would miss a change to the one left out.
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
    // No direction here: worldShape passes a fixed upright axis.
    return {{c.x, c.y, c.z, radius, height}};
}

// ---- Rigid bodies ----
Rigidbody::Rigidbody() {
    Bodies().Add(this);
    PhysicsWorld::Get().BodyChanged();
}
Rigidbody::~Rigidbody() {
    Bodies().Remove(this);
    PhysicsWorld::Get().BodyChanged();
}

// force_ gathers acceleration for the next Integrate, while the impulse modes change velocity at
// once. With mass 2, a Force of 10 adds 5 to the acceleration and an Impulse of 10 adds 5 to the
// velocity.
void Rigidbody::AddForce(Vector3 f, ForceMode mode) {
    if (isKinematic) return;  // moved by its transform only
    // A mass of zero or less counts as 1, which keeps the division valid.
    float m = mass > 0.0f ? mass : 1.0f;
    switch (mode) {
        case ForceMode::Force:
            force_ += f / m;
            break;
        case ForceMode::Acceleration:
            force_ += f;
            break;
        case ForceMode::Impulse:
            velocity += f / m;
            break;
        case ForceMode::VelocityChange:
            velocity += f;
            break;
    }
}
// One scalar inertia (the mass) for every axis: spins stay predictable for any shape.
void Rigidbody::AddTorque(Vector3 t, ForceMode mode) {
    if (isKinematic) return;
    float m = mass > 0.0f ? mass : 1.0f;
    switch (mode) {
        case ForceMode::Force:
            torque_ += t / m;
            break;
        case ForceMode::Acceleration:
            torque_ += t;
            break;
        case ForceMode::Impulse:
            angularVelocity += t / m;
            break;
        case ForceMode::VelocityChange:
            angularVelocity += t;
            break;
    }
}
Vector3 Rigidbody::position() const {
    return transform()->position();
}
// Jumps there at once, without testing what lies between; overlaps at the new place are left to
// the next step.
void Rigidbody::MovePosition(Vector3 p) {
    transform()->SetPosition(p);
}

void Rigidbody::Integrate(float dt) {
    Vector3 acc = force_, ang = torque_;
    // Cleared before the kinematic return, so forces gathered earlier do not wait for the body to
    // become dynamic again.
    force_ = torque_ = Vector3::zero();
    if (isKinematic) return;  // follows its transform
    if (useGravity) acc += Physics::gravity;
    // Velocity changes first and the new value then moves the body. From rest without drag, 9.81
    // of gravity over 0.02 s gives a speed of 0.1962 and a fall of 0.003924.
    velocity += acc * dt;
    angularVelocity += ang * dt;
    // A drag of 5 over 0.02 s keeps 90 percent of the speed. The floor at 0 stops a strong drag
    // from turning the motion around.
    velocity *= std::max(0.0f, 1.0f - drag * dt);
    angularVelocity *= std::max(0.0f, 1.0f - angularDrag * dt);
    angularVelocity = Vector3::ClampMagnitude(angularVelocity, maxAngularVelocity);
    Transform* t = transform();
    if (velocity.sqrMagnitude() > 0.0f) t->SetPosition(t->position() + velocity * dt);
    float w = angularVelocity.magnitude();
    // The axis is the spin divided by its length, which means nothing near zero. Normalizing the
    // product keeps rounding errors from building up over many steps.
    if (w > 1e-6f)
        t->SetRotation((Quaternion::AngleAxis(w * dt * Mathf::Rad2Deg, angularVelocity / w) * t->rotation())
                           .normalized());
}

// ---- The step ----
void PhysicsWorld::ResolveContacts(std::vector<Pair>& touching) {
    // The first pass records contacts and pushes; the second only pushes again, since leaving one
    // solid can press a body into another.
    for (int pass = 0; pass < 2; ++pass) {
        if (pass > 0) SyncBodies();
        for (int i : movers_) {
            if (!entries_[i].c || !Live(entries_[i]) || entries_[i].c->isTrigger ||
                !Dynamic(entries_[i].body))
                continue;
            // Widened so that colliders within the contact margin are found although they do not
            // overlap yet.
            Bounds probe = entries_[i].box;
            probe.Expand(2 * kContactMargin);
            Candidates(probe, [&](int j, Entry& o) {
                // Earlier visits in this walk may have shifted this entry, so the depth below is
                // measured from where it stands now, not from where the probe was taken.
                Entry& e = entries_[i];
                // The cheap box test first: in a pile most candidates are near but not touching.
                if (j == i || !o.box.Intersects(probe)) return;
                if (!Live(o) || o.c->isTrigger || SameBody(e, o) || Excluded(e, o)) return;
                // A body that carries a character controller is treated as immovable here, so the
                // other side takes the whole push.
                bool otherDynamic = Dynamic(o.body) && !o.controller;
                if (otherDynamic && j < i) return;  // the pair is handled from its first entry
                Vector3 n;
                float depth;
                shapes::Penetration(e.shape, o.shape, n, depth);
                // Depth is positive for an overlap and negative for a gap: a gap of 0.005 is
                // recorded as a contact but not pushed, one of 0.02 is no contact.
                if (depth <= -kContactMargin) return;
                if (pass == 0) {
                    Pair p = MakePair(e, o, n);
                    p.point = shapes::ClosestPoint(o.shape, e.shape.center);
                    touching.push_back(p);
                }
                if (depth <= 0.0f) return;
                Rigidbody* b = e.body;
                if (!otherDynamic) {
                    b->transform()->SetPosition(b->transform()->position() + n * depth);
                    Shift(i, n * depth);
                    float vn = Vector3::Dot(b->velocity, n);
                    // Removes only the speed into the surface, so the body goes on sliding: (3,
                    // -4, 0) on a floor with normal (0, 1, 0) becomes (3, 0, 0).
                    if (vn < 0) b->velocity -= n * vn;
                    return;
                }
                // Two dynamic bodies share the push by mass and meet at a common normal speed.
                Rigidbody* ob = o.body;
                float ma = std::max(b->mass, 1e-4f), mb = std::max(ob->mass, 1e-4f);
                // The lighter body moves further: with masses 1 and 3 and a depth of 0.4, the
                // first moves 0.3 and the second 0.1.
                float sa = mb / (ma + mb), sb = ma / (ma + mb);
                b->transform()->SetPosition(b->transform()->position() + n * (depth * sa));
                ob->transform()->SetPosition(ob->transform()->position() - n * (depth * sb));
                Shift(i, n * (depth * sa));
                Shift(j, -n * (depth * sb));
                float va = Vector3::Dot(b->velocity, n), vb = Vector3::Dot(ob->velocity, n);
                // Only bodies closing in on each other are changed; a pair already parting keeps
                // its speeds.
                if (va - vb < 0) {
                    // Keeps the momentum along n without any bounce: masses 1 and 3 at speeds -4
                    // and 0 both end at -1.
                    float common = (va * ma + vb * mb) / (ma + mb);
                    b->velocity += n * (common - va);
                    ob->velocity += n * (common - vb);
                }
            });
        }
    }
    // Deliver looks pairs up with binary_search, which needs this order, and each pair may stand
    // in the list once.
    std::sort(touching.begin(), touching.end());
    touching.erase(std::unique(touching.begin(), touching.end()), touching.end());
}

void PhysicsWorld::FindTriggers(std::vector<Pair>& out) {
    // Searches start from movers only, so two overlapping volumes that nothing moves report
    // nothing.
    for (int i : movers_) {
        if (!entries_[i].c || !Live(entries_[i]) || !Mover(entries_[i])) continue;
        Candidates(entries_[i].box, [&](int j, Entry& o) {
            Entry& e = entries_[i];
            // One trigger side is enough, and two triggers form a pair as well.
            if (j == i || !(e.c->isTrigger || o.c->isTrigger) || !o.box.Intersects(e.box)) return;
            if (!Live(o) || SameBody(e, o)) return;
            if (Mover(o) && j < i) return;  // seen from the other side
            Vector3 n;
            float depth;
            shapes::Penetration(e.shape, o.shape, n, depth);
            // Exact touch counts as inside; the contact margin of solid pairs plays no part here.
            if (depth >= 0.0f) out.push_back(MakePair(e, o));
        });
    }
    std::sort(out.begin(), out.end());
    out.erase(std::unique(out.begin(), out.end()), out.end());
}

// Compares two sorted lists by id: pairs only in now have begun, pairs only in prev have ended,
// and pairs in both cause no call. For solid contacts only beginnings are reported. Both lists
// must stay unchanged during the calls, as pointers into them are held.
void PhysicsWorld::Deliver(const std::vector<Pair>& prev, const std::vector<Pair>& now, bool collisions) {
    std::vector<const Pair*> enters, exits;
    for (auto& p : now)
        if (!std::binary_search(prev.begin(), prev.end(), p)) enters.push_back(&p);
    for (auto& p : prev)
        if (!std::binary_search(now.begin(), now.end(), p)) exits.push_back(&p);
    auto collision = [](Collider* self, Collider* other, const Pair& p, Vector3 normal) {
        Collision c;
        c.collider = other;
        c.gameObject = other->gameObject();
        c.transform = other->transform();
        c.rigidbody = other->attachedRigidbody();
        c.point = p.point;
        c.normal = normal;
        Rigidbody* mine = self->attachedRigidbody();
        c.relativeVelocity =
            (mine ? mine->velocity : Vector3{}) - (c.rigidbody ? c.rigidbody->velocity : Vector3{});
        return c;
    };
    // Exits first, so that a collider passing from one volume into another ends inside the second.
    if (!collisions) {
        // A pair that ended because a side was switched off, hidden or destroyed ends silently.
        for (const Pair* p : exits) {
            // Tells each side in turn. The Refs are read again for the second side, because
            // callbacks of the first may have destroyed either collider.
            for (int side = 0; side < 2; ++side) {
                Collider* self = (side == 0 ? p->a : p->b).Get();
                Collider* other = (side == 0 ? p->b : p->a).Get();
                if (!self || !other || !self->isActiveAndEnabled() || !other->isActiveAndEnabled()) continue;
                Notify(self, [&](Component& comp) {
                    // Looked up anew for each component, since the one called before may have
                    // destroyed the other collider.
                    if (Collider* o = (side == 0 ? p->b : p->a).Get()) comp.OnTriggerExit(*o);
                });
            }
        }
    }
    for (const Pair* p : enters) {
        for (int side = 0; side < 2; ++side) {
            Collider* self = (side == 0 ? p->a : p->b).Get();
            Collider* other = (side == 0 ? p->b : p->a).Get();
            if (!self || !other || !self->isActiveAndEnabled() || !other->isActiveAndEnabled()) continue;
            if (collisions) {
                // The stored normal points from b to a; flipping it for b makes it point towards
                // the receiver on both sides.
                Collision c = collision(self, other, *p, side == 0 ? p->normal : -p->normal);
                Notify(self, [&](Component& comp) { comp.OnCollisionEnter(c); });
            } else {
                Notify(self, [&](Component& comp) {
                    if (Collider* o = (side == 0 ? p->b : p->a).Get()) comp.OnTriggerEnter(*o);
                });
            }
        }
    }
}

void PhysicsWorld::Step(float dt) {
    // The order of the step matters: caches must be current before bodies move, and each stage
    // that moves bodies is followed by SyncBodies, so triggers are tested where the pushes left
    // them.
    Sync();
    TakeShapeChanges();  // shape fields changed by scripts are taken here
    Bodies().ForEach([dt](Rigidbody& b) {
        if (BodyLive(&b)) b.Integrate(dt);
    });
    SyncBodies();
    std::vector<Pair> touching, overlapping;
    ResolveContacts(touching);
    SyncBodies();
    FindTriggers(overlapping);
    // The members get the new pairs before any callback runs, and Deliver reads local lists, so a
    // callback that starts another step or a reset does not disturb the loops here.
    std::vector<Pair> prevPairs = std::move(pairs_), prevContacts = std::move(contacts_);
    pairs_ = overlapping;
    contacts_ = touching;
    Deliver(prevPairs, overlapping, false);
    Deliver(prevContacts, touching, true);
}

// ---- Queries ----
bool PhysicsWorld::Raycast(Vector3 origin, Vector3 dir, float maxDistance, int mask, RaycastHit& out) {
    float len = dir.magnitude();
    // The negated comparisons also turn away NaN and a zero direction. An infinite maxDistance is
    // allowed.
    if (!(len >= 1e-9f) || !(maxDistance >= 0.0f) || !std::isfinite(origin.x + origin.y + origin.z + len))
        return false;
    dir = dir / len;
    Sync();
    // Shrinks with each hit and is the limit for the next test, so later colliders only count when
    // they are at least as near.
    float best = maxDistance;
    bool found = false;
    uint32_t stamp = ++stamp_;
    auto test = [&](int slot) {
        Entry& e = entries_[slot];
        if (e.stamp == stamp) return;
        e.stamp = stamp;
        if (!Live(e) || e.c->isTrigger || !(mask & (1 << Layer(e)))) return;
        // A collider that holds the origin is passed over, so a ray can leave the solid it starts
        // in.
        if (shapes::Contains(e.shape, origin)) return;
        float t;
        Vector3 n;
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
    // Distance along the ray to its first cell border on one axis: from 5 in cell 1 with d = 0.5
    // the border is at 8, so 6. A ray that does not advance on the axis never gets there, hence
    // infinity.
    auto firstT = [](float o, float d, int cell, int step) {
        if (std::fabs(d) < 1e-9f) return INFINITY;
        float boundary = (cell + (step > 0 ? 1 : 0)) * kCell;
        return (boundary - o) / d;
    };
    float tX = firstT(origin.x, dx, cx, stepX), tZ = firstT(origin.z, dz, cz, stepZ);
    // Distance between two borders on the same axis: 4 / 0.5 = 8.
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
        // next is where the ray leaves this cell. Whatever is first met in a later cell lies
        // beyond that, so a hit up to there is final.
        if (found && best <= next) break;
        // Both borders are infinitely far for a ray straight up or down, which never leaves its
        // cell.
        if (!std::isfinite(next)) break;
        if (tX < tZ) {
            cx += stepX;
            tX += dtX;
        } else {
            cz += stepZ;
            tZ += dtZ;
        }
        tCell = next;
        // Tests only the side the ray is heading for, so a ray that starts outside the used cells
        // can still walk into them.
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
        if (depth >= 0.0f) hits.push_back(&e);
    });
    // Cells yield entries in an order that depends on the grid; sorting by id returns them in
    // creation order instead.
    std::sort(hits.begin(), hits.end(), [](const Entry* a, const Entry* b) { return a->id < b->id; });
    out.reserve(hits.size());
    for (auto* e : hits) out.push_back(e->c);
    return out;
}

int PhysicsWorld::MoveController(CharacterController& cc, Vector3 motion, Vector3& moved) {
    Sync();
    if (cc.slot_ < 0) return CollisionFlags::None;
    // Built from the component and not the cached entry, so a radius or height changed since the
    // last step counts at once.
    WorldShape shape = cc.worldShape();
    float radius = std::max(shape.radius, 0.01f);
    // Steps of at most half a radius keep the controller from skipping over thin walls: a motion
    // of 1 with radius 0.5 takes 4 steps of 0.25. From the cap of 64 on, the steps grow longer
    // instead.
    int steps = std::clamp(static_cast<int>(std::ceil(motion.magnitude() / (radius * 0.5f))), 1, 64);
    Vector3 step = motion / static_cast<float>(steps);
    // One box around the start and the end of the motion, so the solids are gathered once for all
    // steps.
    Bounds sweep = shapes::AabbOf(shape);
    sweep.Encapsulate(shapes::AabbOf(shapes::Translated(shape, motion)));
    sweep.Expand(2 * cc.skinWidth);
    // Solid colliders it may meet: static ones, kinematic bodies and other controllers.
    std::vector<int> solids;
    const Entry& self = entries_[cc.slot_];
    Candidates(sweep, [&](int j, Entry& o) {
        if (j == cc.slot_ || !Live(o) || o.c->isTrigger || SameBody(self, o) || !o.box.Intersects(sweep))
            return;
        if (Dynamic(o.body) && !dynamic_cast<CharacterController*>(o.c)) return;
        solids.push_back(j);
    });
    int flags = CollisionFlags::None;
    Vector3 offset{};
    for (int s = 0; s < steps; ++s) {
        offset += step;
        // Leaving one solid can press into another, as in a corner, so the pushes are repeated up
        // to four times or until a round pushes nothing.
        for (int iter = 0; iter < 4; ++iter) {
            bool pushed = false;
            WorldShape now = shapes::Translated(shape, offset);
            for (int j : solids) {
                Vector3 n;
                float depth;
                shapes::Penetration(now, entries_[j].shape, n, depth);
                if (depth <= -cc.skinWidth) continue;
                // Within the skin a surface counts only when the motion heads into it, so walking
                // along a wall does not set Sides. A normal within about 45 degrees of straight up
                // counts as ground.
                if (depth > 1e-4f || Vector3::Dot(motion, n) < 0.0f)
                    flags |= n.y > 0.7f ? CollisionFlags::Below
                                        : (n.y < -0.7f ? CollisionFlags::Above : CollisionFlags::Sides);
                if (depth <= 0.0f) continue;
                // Takes back only the part of the step that went into the surface, so the rest
                // slides along it.
                offset += n * depth;
                now = shapes::Translated(now, n * depth);
                pushed = true;
            }
            if (!pushed) break;
        }
    }
    moved = offset;
    return flags;
}

int CharacterController::Move(Vector3 motion) {
    Vector3 moved;
    flags_ = PhysicsWorld::Get().MoveController(*this, motion, moved);
    // Describes this one call: a motion without a downward part can leave it false while the
    // controller stands on the ground.
    grounded_ = (flags_ & CollisionFlags::Below) != 0;
    transform()->SetPosition(transform()->position() + moved);
    // Measured from the distance really covered, not the motion asked for, and zero while time
    // stands still.
    velocity_ = Time::deltaTime > 0.0f ? moved / Time::deltaTime : Vector3::zero();
    return flags_;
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
    Vector3 d = to - from;
    // The difference gives the direction and its length the limit, so nothing beyond the end point
    // counts. Two equal points give no direction and therefore no hit.
    return Raycast(from, d, hit, d.magnitude(), layerMask);
}
std::vector<Collider*> Physics::OverlapSphere(Vector3 center, float radius, int layerMask,
                                              QueryTriggerInteraction triggers) {
    return PhysicsWorld::Get().OverlapSphere(center, radius, layerMask,
                                             triggers == QueryTriggerInteraction::Collide);
}
void Physics::SyncTransforms() {
    // Forces each collider to be posed again, which also takes in changed shape fields without
    // waiting for a step.
    PhysicsWorld::Get().Sync(true);
}
void Physics::Simulate(float dt) {
    PhysicsWorld::Get().Step(dt);
}

}  // namespace engine
