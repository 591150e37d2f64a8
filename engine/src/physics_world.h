#pragma once
// Engine-internal: the physics world, shared by the physics sources (colliders and broadphase,
// contacts and callbacks, queries, bodies and controller).
#include <cstdint>
#include <cstring>
#include <unordered_map>
#include <vector>

#include "engine/physics.h"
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

    // The entries a box met in the grid, kept while the grid and the box's cells stay as they were,
    // so that a body lying still looks its neighbours up once rather than at every step.
    struct Near {
        uint64_t grid = ~0ull;
        int x0 = 0, z0 = 0, x1 = -1, z1 = -1;
        int minX = 0, maxX = -1, minZ = 0, maxZ = -1;
        std::vector<int> slots;
    };
    // The last penetrations of this entry's shape into one neighbour's: the same two shapes give
    // the same answer, so a body at rest on the ground is not tested against it again.
    struct Met {
        WorldShape a, b;
        Vector3 n{};
        float depth = 0.0f;
    };
    struct MetWith {
        int slot = -1;
        std::vector<Met> kept;
        uint32_t next = 0;  // the kept one to replace next
    };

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
        Near contactNear, triggerNear;
        std::vector<MetWith> met;  // by neighbour
        uint32_t metNext = 0;      // the neighbour whose list makes way next
    };

    // ---- The table and the broadphase (physics_colliders.cpp) ----
    void Add(Collider* c);
    void Remove(Collider* c);
    void BodyChanged() { ++structure_; }

    static bool Live(const Entry& e) { return e.c && e.c->isActiveAndEnabled(); }
    static bool BodyLive(const Rigidbody* b) {
        return b && !b->IsDestroyed() && b->gameObject()->activeInHierarchy();
    }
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
        int la = 1 << Layer(a), lb = 1 << Layer(b);
        return (a.body && (a.body->excludeLayers & lb)) || (b.body && (b.body->excludeLayers & la));
    }

    // Takes current poses when anything moved or the table changed since the last time. Between
    // changes of the table only the colliders under transforms that moved are posed again, so a
    // field of still colliders costs nothing while one body walks through it.
    void Sync(bool force = false);
    // Shape fields changed by scripts since the collider was last posed; looked for only after a
    // write to some shape field.
    void TakeShapeChanges();
    // Within a step only bodies move: their colliders alone are refreshed.
    void SyncBodies();
    // Moves one entry's cached shape (after a push) without a full refresh.
    void Shift(int slot, Vector3 d);

    // Visits each entry whose cells meet the box (x, z), once per call.
    template <class F>
    void Candidates(const Bounds& box, F&& visit) {
        uint32_t stamp = ++stamp_;
        auto see = [&](int slot) {
            Entry& e = entries_[slot];
            if (e.stamp == stamp) return;
            e.stamp = stamp;
            visit(slot, e);
        };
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
        if (area > kBigCells * kBigCells && area > cells_.size()) {
            for (auto& [key, slots] : cells_) {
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

    // Candidates() of the box, through the entry's kept list while the grid has not changed.
    template <class F>
    void NearCandidates(Near& near, const Bounds& box, F&& visit) {
        int x0, z0, x1, z1;
        CellRange(box, x0, z0, x1, z1);
        if (near.grid != grid_ || near.x0 != x0 || near.z0 != z0 || near.x1 != x1 || near.z1 != z1 ||
            near.minX != minX_ || near.maxX != maxX_ || near.minZ != minZ_ || near.maxZ != maxZ_) {
            near.slots.clear();
            Candidates(box, [&](int j, Entry&) { near.slots.push_back(j); });
            near = {grid_, x0, z0, x1, z1, minX_, maxX_, minZ_, maxZ_, std::move(near.slots)};
        }
        for (size_t k = 0; k < near.slots.size(); ++k) visit(near.slots[k], entries_[near.slots[k]]);
    }
    // shapes::Penetration of entry i's shape into entry j's, kept per pair of shapes.
    void Penetrate(int i, int j, Vector3& n, float& depth);

    // ---- Queries (physics_queries.cpp) ----
    bool Raycast(Vector3 origin, Vector3 dir, float maxDistance, int mask, RaycastHit& out);
    std::vector<Collider*> OverlapSphere(Vector3 c, float r, int mask, bool withTriggers);

    // ---- The step: contacts and callbacks (physics_contacts.cpp) ----
    void Step(float dt);

    // ---- The character controller's sliding move (physics_bodies.cpp) ----
    int MoveController(CharacterController& cc, Vector3 motion, Vector3& moved);

    void Reset();
    size_t CellCount() const { return cells_.size(); }

    std::vector<Entry> entries_;

  private:
    static constexpr float kCell = 4.0f;
    static constexpr int kBigCells = 16;  // colliders wider than this many cells are kept apart
    static int64_t Key(int x, int z) { return (static_cast<int64_t>(x) << 32) ^ static_cast<uint32_t>(z); }
    static int CellOf(float v);
    static void CellRange(const Bounds& b, int& x0, int& z0, int& x1, int& z1);

    void FullSync(bool force);
    // Parents may have changed: the body moving a collider is looked up again.
    void Bind(Entry& e);
    void ListMovers();
    void PoseUnder(Transform* t, bool rebind);
    void PoseMovedChains(bool rebind);
    // The cells in use only grow between full refreshes: a ray's walk may look a little further.
    void IncludeCells(const Entry& e);
    void Pose(int slot);
    static uint64_t ChainStamp(const Transform* t);
    // Posed since its transform chain last changed, with no shape field written since.
    bool Current(const Entry& e) const;
    void Unlink(int slot);
    void Relink(int slot);
    using Cells = std::unordered_map<int64_t, std::vector<int>>;
    static constexpr size_t kSpareCells = 1024;  // each a few tens of bytes
    void FreeCell(Cells::iterator it);
    std::vector<int>& CellAt(int64_t key);  // the cell's list, made when the cell was empty

    // Two colliders by id and the slots they held when paired: plain data, so that the step's
    // lists are cheap to build, sort and keep; handles are taken only for the pairs delivered.
    struct Pair {
        uint64_t lo, hi;  // side a's id, side b's id, lo < hi
        int slotA = -1, slotB = -1;
        Vector3 point{}, normal{};  // contacts: from b towards a
        bool operator<(const Pair& o) const { return lo != o.lo ? lo < o.lo : hi < o.hi; }
        bool operator==(const Pair& o) const { return lo == o.lo && hi == o.hi; }
    };
    Pair MakePair(int x, int y, Vector3 n = {}) const {
        const Entry &ex = entries_[x], &ey = entries_[y];
        if (ex.id < ey.id) return {ex.id, ey.id, x, y, {}, n};
        return {ey.id, ex.id, y, x, {}, -n};
    }
    // The collider a pair's side named, while it still holds its slot and is not destroyed.
    Collider* SideOf(int slot, uint64_t id) const {
        if (slot < 0 || slot >= static_cast<int>(entries_.size())) return nullptr;
        const Entry& e = entries_[slot];
        return e.c && e.id == id && !e.c->IsDestroyed() ? e.c : nullptr;
    }
    void ResolveContacts(std::vector<Pair>& touching);
    void FindTriggers(std::vector<Pair>& out);
    void Deliver(const std::vector<Pair>& prev, const std::vector<Pair>& now, bool collisions);
    std::vector<Pair> spare_[4];  // empty lists whose storage the next step takes
    template <class F>
    void ForEachLiveSide(const Pair& p, F&& call);

    Cells cells_;  // the cells holding at least one collider
    std::vector<Cells::node_type> spareCells_;
    std::vector<int> big_;
    std::vector<int> free_;
    int minX_ = 0, maxX_ = -1, minZ_ = 0, maxZ_ = -1;  // cells in use (x, z)
    std::vector<int> moving_;                          // entries with a body, in slot order
    std::vector<int> movers_;  // entries with a body or a character controller, in slot order
    std::unordered_map<const Transform*, std::vector<int>> byTransform_;  // as of the last full refresh
    std::vector<Transform*> moved_;
    bool bindingsChanged_ = false;
    uint64_t hierarchySeen_ = ~0ull;
    uint64_t shapeSeen_ = ~0ull;
    uint32_t stamp_ = 0;
    uint64_t grid_ = 0;  // bumped whenever an entry joins or leaves cells
    uint64_t poseSeen_ = ~0ull;
    uint64_t structure_ = 0, structureSeen_ = ~0ull;
    std::vector<Pair> pairs_;     // trigger pairs overlapping after the last step, sorted
    std::vector<Pair> contacts_;  // solid pairs touching after the last step, sorted
};

// Every rigid body, so that the step integrates them.
Registry<Rigidbody>& Bodies();
// Particle paths meet solid colliders as ray casts along each step of their flight.
void InstallParticleQuery();

}  // namespace engine
