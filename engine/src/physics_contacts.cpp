#include <algorithm>

#include "engine/loop.h"
#include "engine/time.h"
#include "facilities.h"
#include "physics_shapes.h"
#include "physics_world.h"

// The step: bodies integrated, contacts resolved, triggers found and the callbacks delivered.
namespace engine {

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
constexpr float kContactMargin = 0.01f;  // touching within this gap still counts as a contact

// Calls every active, enabled component of the collider's object and, when different, of its
// body's object. Handles are taken first, so that a callback destroying things is safe.
template <class F>
void Notify(Collider* self, F&& call) {
    std::vector<GameObject*> targets{self->gameObject()};
    if (Rigidbody* b = self->attachedRigidbody(); b && b->gameObject() != self->gameObject())
        targets.push_back(b->gameObject());
    std::vector<Ref<Component>> comps;
    for (GameObject* g : targets)
        for (auto& c : g->components())
            if (c->receivesLifecycle()) comps.emplace_back(c.get());
    for (auto& r : comps)
        if (Component* c = r.Get(); c && c->isActiveAndEnabled()) call(*c);
}
}  // namespace

// ---- The step ----
void PhysicsWorld::ResolveContacts(std::vector<Pair>& touching) {
    for (int pass = 0; pass < 2; ++pass) {
        if (pass > 0) SyncBodies();
        for (int i : movers_) {
            if (!entries_[i].c || !Live(entries_[i]) || entries_[i].c->isTrigger ||
                !Dynamic(entries_[i].body))
                continue;
            Bounds probe = entries_[i].box;
            probe.Expand(2 * kContactMargin);
            NearCandidates(entries_[i].contactNear, probe, [&](int j, Entry& o) {
                Entry& e = entries_[i];
                // The cheap box test first: in a pile most candidates are near but not touching.
                if (j == i || !o.box.Intersects(probe)) return;
                if (!Live(o) || o.c->isTrigger || SameBody(e, o) || Excluded(e, o)) return;
                bool otherDynamic = Dynamic(o.body) && !o.controller;
                if (otherDynamic && j < i) return;  // the pair is handled from its first entry
                Vector3 n;
                float depth;
                Penetrate(i, j, n, depth);
                if (depth <= -kContactMargin) return;
                if (pass == 0) {
                    Pair p = MakePair(i, j, n);
                    p.point = shapes::ClosestPoint(o.shape, e.shape.center);
                    touching.push_back(p);
                }
                if (depth <= 0.0f) return;
                Rigidbody* b = e.body;
                if (!otherDynamic) {
                    b->transform()->SetPosition(b->transform()->position() + n * depth);
                    Shift(i, n * depth);
                    float vn = Vector3::Dot(b->velocity, n);
                    if (vn < 0) b->velocity -= n * vn;
                    return;
                }
                // Two dynamic bodies share the push by mass and meet at a common normal speed.
                Rigidbody* ob = o.body;
                float ma = std::max(b->mass, 1e-4f), mb = std::max(ob->mass, 1e-4f);
                float sa = mb / (ma + mb), sb = ma / (ma + mb);
                b->transform()->SetPosition(b->transform()->position() + n * (depth * sa));
                ob->transform()->SetPosition(ob->transform()->position() - n * (depth * sb));
                Shift(i, n * (depth * sa));
                Shift(j, -n * (depth * sb));
                float va = Vector3::Dot(b->velocity, n), vb = Vector3::Dot(ob->velocity, n);
                if (va - vb < 0) {
                    float common = (va * ma + vb * mb) / (ma + mb);
                    b->velocity += n * (common - va);
                    ob->velocity += n * (common - vb);
                }
            });
        }
    }
    std::sort(touching.begin(), touching.end());
    touching.erase(std::unique(touching.begin(), touching.end()), touching.end());
}

void PhysicsWorld::FindTriggers(std::vector<Pair>& out) {
    for (int i : movers_) {
        if (!entries_[i].c || !Live(entries_[i]) || !Mover(entries_[i])) continue;
        NearCandidates(entries_[i].triggerNear, entries_[i].box, [&](int j, Entry& o) {
            Entry& e = entries_[i];
            if (j == i || !(e.c->isTrigger || o.c->isTrigger) || !o.box.Intersects(e.box)) return;
            if (!Live(o) || SameBody(e, o)) return;
            if (Mover(o) && j < i) return;  // seen from the other side
            Vector3 n;
            float depth;
            Penetrate(i, j, n, depth);
            if (depth >= 0.0f) out.push_back(MakePair(i, j));
        });
    }
    std::sort(out.begin(), out.end());
    out.erase(std::unique(out.begin(), out.end()), out.end());
}

// Calls `call(self, other, side)` for each side of the pair (side 0: a, 1: b) while both of its
// colliders still take part; a pair that ended because a side was switched off, hidden or destroyed
// ends silently.
template <class F>
void PhysicsWorld::ForEachLiveSide(const Pair& p, F&& call) {
    const Ref<Collider> a(SideOf(p.slotA, p.lo)), b(SideOf(p.slotB, p.hi));
    for (int side = 0; side < 2; ++side) {
        const Ref<Collider>& self = side == 0 ? a : b;
        const Ref<Collider>& other = side == 0 ? b : a;
        if (!self || !other || !self->isActiveAndEnabled() || !other->isActiveAndEnabled()) continue;
        call(self.Get(), other, side);
    }
}

void PhysicsWorld::Deliver(const std::vector<Pair>& prev, const std::vector<Pair>& now, bool collisions) {
    // Both lists are sorted and hold each pair once: one walk through both finds the new and the
    // ended pairs, each in its list's order.
    std::vector<const Pair*> enters, exits;
    size_t i = 0, j = 0;
    while (i < now.size() || j < prev.size()) {
        if (j == prev.size() || (i < now.size() && now[i] < prev[j]))
            enters.push_back(&now[i++]);
        else if (i == now.size() || prev[j] < now[i])
            exits.push_back(&prev[j++]);
        else
            ++i, ++j;
    }
    // A trigger callback reads the other side through its handle: an earlier callback may have
    // destroyed it.
    auto trigger = [](void (Component::*callback)(Collider&)) {
        return [callback](Collider* self, const Ref<Collider>& other, int) {
            Notify(self, [&](Component& comp) {
                if (Collider* o = other.Get()) (comp.*callback)(*o);
            });
        };
    };
    auto collision = [](Collider* self, const Ref<Collider>& otherRef, const Pair& p, int side) {
        Collider* other = otherRef.Get();
        Collision c;
        c.collider = other;
        c.gameObject = other->gameObject();
        c.transform = other->transform();
        c.rigidbody = other->attachedRigidbody();
        c.point = p.point;
        c.normal = side == 0 ? p.normal : -p.normal;
        Rigidbody* mine = self->attachedRigidbody();
        c.relativeVelocity =
            (mine ? mine->velocity : Vector3{}) - (c.rigidbody ? c.rigidbody->velocity : Vector3{});
        Notify(self, [&](Component& comp) { comp.OnCollisionEnter(c); });
    };
    // Exits first, so that a collider passing from one volume into another ends inside the second.
    if (!collisions)
        for (const Pair* p : exits) ForEachLiveSide(*p, trigger(&Component::OnTriggerExit));
    for (const Pair* p : enters) {
        if (collisions)
            ForEachLiveSide(*p, [&](Collider* self, const Ref<Collider>& other, int side) {
                collision(self, other, *p, side);
            });
        else
            ForEachLiveSide(*p, trigger(&Component::OnTriggerEnter));
    }
}

void PhysicsWorld::Step(float dt) {
    Sync();
    TakeShapeChanges();  // shape fields changed by scripts are taken here
    Bodies().ForEach([dt](Rigidbody& b) {
        if (BodyLive(&b)) b.Integrate(dt);
    });
    SyncBodies();
    // The step's lists reuse the storage of earlier steps' (kept empty in spare_), so that a step
    // allocates nothing once warm. The callbacks read the step's own lists: one may reset the world.
    std::vector<Pair> touching = std::move(spare_[0]), overlapping = std::move(spare_[1]);
    ResolveContacts(touching);
    SyncBodies();
    FindTriggers(overlapping);
    std::vector<Pair> prevPairs = std::move(pairs_), prevContacts = std::move(contacts_);
    pairs_ = std::move(spare_[2]);
    pairs_.assign(overlapping.begin(), overlapping.end());
    contacts_ = std::move(spare_[3]);
    contacts_.assign(touching.begin(), touching.end());
    Deliver(prevPairs, overlapping, false);
    Deliver(prevContacts, touching, true);
    std::vector<Pair>* done[4] = {&touching, &overlapping, &prevPairs, &prevContacts};
    for (int k = 0; k < 4; ++k) {
        done[k]->clear();
        spare_[k] = std::move(*done[k]);
    }
}

void Physics::Simulate(float dt) {
    PhysicsWorld::Get().Step(dt);
}

}  // namespace engine
