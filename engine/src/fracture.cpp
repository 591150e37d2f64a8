/*
 * Breaks an object into box-shaped rigid pieces a few frames after it is asked to. Fracture() only
 * starts a countdown; the system installed in the Advance phase ticks each registered component,
 * and the tick that reaches zero builds the pieces and then reports to onCompleted. The pieces
 * fill the renderer's bounds and do not follow the mesh's real shape.
 */
#include "engine/fracture.h"

#include <algorithm>

#include "engine/log.h"
#include "engine/loop.h"
#include "engine/physics.h"
#include "engine/render.h"
#include "facilities.h"
#include "registry.h"

namespace engine {

namespace {
Registry<MeshFracture>& Fractures() {
    // Never destroyed: components still alive at exit unregister themselves after static destruction.
    static auto* r = new Registry<MeshFracture>;
    return *r;
}
}  // namespace

void detail::InstallFracture() {
    // Order 50 runs this after the navigation agents, which use order 5 in the same phase.
    Loop::AddSystem(Phase::Advance, 50, [] { Fractures().ForEach([](MeshFracture& f) { f.Advance(); }); });
}

namespace {

struct Box {
    Vector3 center, size;
    float volume() const { return size.x * size.y * size.z; }
};

// Halves the largest box along its longest side until there are `count` boxes.
std::vector<Box> Split(Box whole, int count) {
    std::vector<Box> boxes{whole};
    while (static_cast<int>(boxes.size()) < count) {
        // The second test matters for flat bounds: with one side zero each volume is 0, and
        // max_element would keep returning the first box and slice it ever thinner.
        auto largest = std::max_element(boxes.begin(), boxes.end(), [](const Box& a, const Box& b) {
            return a.volume() < b.volume() ||
                   (a.volume() == b.volume() && a.size.sqrMagnitude() < b.size.sqrMagnitude());
        });
        Box b = *largest;
        // Ties go to x, then y. Size (4,2,1) with count 3 gives two (2,2,1) halves, then the first
        // becomes two (1,2,1).
        int axis = b.size.x >= b.size.y && b.size.x >= b.size.z ? 0 : (b.size.y >= b.size.z ? 1 : 2);
        Box lo = b, hi = b;
        lo.size[axis] = hi.size[axis] = b.size[axis] * 0.5f;
        lo.center[axis] -= b.size[axis] * 0.25f;
        hi.center[axis] += b.size[axis] * 0.25f;
        *largest = lo;
        // Comes after the write through the iterator, because push_back may reallocate and
        // invalidate it.
        boxes.push_back(hi);
    }
    return boxes;
}
}  // namespace

MeshFracture::MeshFracture() {
    Fractures().Add(this);
}
MeshFracture::~MeshFracture() {
    Fractures().Remove(this);
}

bool MeshFracture::Fracture() {
    if (isFracturing()) return false;
    framesLeft_ = frames_;
    return true;
}

void MeshFracture::Advance() {
    // With framesLeft_ at 3, two calls return here and the third builds.
    if (framesLeft_ <= 0 || --framesLeft_ > 0) return;
    Ref<MeshFracture> self(this);
    FractureResult result = Build();
    // Listeners also hear of a failed build, as an empty result; they are skipped if the component
    // died during Build.
    if (self) onCompleted.Invoke(result);
}

FractureResult MeshFracture::Build() {
    Renderer* source = gameObject()->activeInHierarchy() ? GetComponentInChildren<Renderer>() : nullptr;
    if (!source || !source->drawnMesh()) {
        Log::Warning("[MeshFracture] '" + name() + "' has no visible mesh to break");
        return {};
    }
    Bounds bounds = source->bounds();
    GameObject* root = GameObject::Create(name() + " Fragments");
    root->transform()->SetPosition(bounds.center);
    int index = 0;
    for (const Box& box : Split({bounds.center, bounds.size}, pieceCount_)) {
        auto* piece = GameObject::Create("Fragment " + std::to_string(index++), root->transform());
        piece->SetLayer(gameObject()->layer());
        piece->transform()->SetPosition(box.center);
        piece->AddComponent<MeshFilter>()->SetMesh(Mesh::Create(piece->name(), box.size));
        piece->AddComponent<MeshRenderer>()->SetSharedMaterial(source->sharedMaterial());
        piece->AddComponent<BoxCollider>()->size = box.size;
        // The mass is per piece, so the total grows with pieceCount_.
        piece->AddComponent<Rigidbody>()->mass = pieceMass_;
    }
    source->gameObject()->SetActive(false);  // the broken mesh stays hidden while its pieces exist
    return {true, root};
}

}  // namespace engine
