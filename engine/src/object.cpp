/*
 * Implements scene objects, their components and transforms, together with the pooled memory and
 * layer names they use. Creation, destruction and activity changes go to the World, coroutines to
 * Routines; what is kept here is the id counter, the layer table, the size pools and the queue of
 * moved transforms. A transform stores its pose relative to its parent and derives the world pose
 * from the parent chain, so every setter that takes a world value converts it first. The global
 * searches by name, path or tag scan the world's list and skip destroyed and inactive objects.
 */
#include "engine/object.h"

#include <array>
#include <atomic>

#include "engine/log.h"
#include "engine/routine.h"
#include "world.h"

namespace engine {

namespace {
// Ids start at 1 and only go up, so a larger id means a later object. PhysicsWorld relies on this
// for creation order.
std::atomic<uint64_t> nextId{1};

// Cuts at slashes and drops empty pieces: "/a//b/" gives a and b, while "" and "/" give an empty
// list. The pieces are views into the caller's text, which must outlive them.
std::vector<std::string_view> SplitPath(std::string_view path) {
    std::vector<std::string_view> parts;
    size_t start = 0;
    while (start <= path.size()) {
        size_t slash = path.find('/', start);
        if (slash == std::string_view::npos) slash = path.size();
        if (slash > start) parts.push_back(path.substr(start, slash - start));
        start = slash + 1;
    }
    return parts;
}

// The layers' names by number, kept for the process (a world reset leaves them).
std::array<std::string, LayerMask::kLayerCount>& LayerNames() {
    static std::array<std::string, LayerMask::kLayerCount> names = [] {
        std::array<std::string, LayerMask::kLayerCount> own;
        own[0] = "Default";
        own[2] = "Ignore Raycast";
        return own;
    }();
    return names;
}
}  // namespace

// ---- pools ----
#if defined(__SANITIZE_ADDRESS__)  // g++
#define STUMP_PLAIN_ALLOCATOR 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)  // clang
#define STUMP_PLAIN_ALLOCATOR 1
#endif
#endif

#if defined(STUMP_PLAIN_ALLOCATOR)
// Under the address sanitizer each block goes straight to operator new and delete, so the tool
// sees when it is really released; a pooled block would still look allocated.
void* detail::PoolAllocate(std::size_t size) {
    return ::operator new(size);
}
void detail::PoolFree(void* p, std::size_t) noexcept {
    ::operator delete(p);
}
#else
namespace {
constexpr std::size_t kGrain = 16;         // sizes are rounded up to this
constexpr std::size_t kLargest = 2048;     // larger blocks come from the plain allocator
constexpr std::size_t kChunk = 64 * 1024;  // a pool takes fresh memory in chunks of this size

constexpr std::size_t kLine = 64;      // a cache line
constexpr std::size_t kAligned = 256;  // blocks above this size start on a cache line

// A block's size in grains. Small blocks (components, routines) by the grain, packed so that a
// pass over them reads fewer lines; large ones (scene objects) by whole cache lines, so that the
// fields a pass reads of each lie on one line.
std::size_t GrainsOf(std::size_t size) {
    if (size == 0) return 1;
    // 300 bytes become 320, which is 20 grains. 100 bytes skip this step and take 7 grains, or 112
    // bytes.
    if (size > kAligned) size = (size + kLine - 1) / kLine * kLine;
    return (size + kGrain - 1) / kGrain;
}

// One pool serves one block size in grains, so a freed block fits the next request there without a
// search.
struct SizePool {
    std::vector<void*> free;  // given back, reused last in, first out
    char* next = nullptr;     // fresh memory of the current chunk
    char* end = nullptr;
};
// Never destroyed: objects still alive at process exit give their memory back after it.
std::array<SizePool, kLargest / kGrain + 1>& Pools() {
    static auto& pools = *new std::array<SizePool, kLargest / kGrain + 1>();
    return pools;
}
}  // namespace

// Takes a freed block first, then cuts from the current chunk. There is no lock here, so calls
// must not overlap between threads.
void* detail::PoolAllocate(std::size_t size) {
    if (size > kLargest) return ::operator new(size);
    std::size_t grains = GrainsOf(size);
    SizePool& pool = Pools()[grains];
    if (!pool.free.empty()) {
        void* p = pool.free.back();
        pool.free.pop_back();
        return p;
    }
    std::size_t bytes = grains * kGrain;
    // Both pointers start as null, so the first request also lands here. A tail too short for one
    // more block is left behind: 320-byte blocks fit 204 times and leave 256 bytes.
    if (static_cast<std::size_t>(pool.end - pool.next) < bytes) {
        // The chunk starts on a cache line and blocks above 256 bytes are multiples of 64, so each
        // of those starts on a line as well.
        pool.next = static_cast<char*>(::operator new(kChunk, std::align_val_t(kLine)));
        pool.end = pool.next + kChunk;
    }
    void* p = pool.next;
    pool.next += bytes;
    return p;
}
// The size must be the one given to PoolAllocate, because it alone picks the pool; a smaller block
// filed under a larger size would be handed out too short.
void detail::PoolFree(void* p, std::size_t size) noexcept {
    if (!p) return;
    if (size > kLargest) return ::operator delete(p);
    Pools()[GrainsOf(size)].free.push_back(p);
}
#endif

// ---- Object ----
Object::Object()
    : id_(nextId++),
      live_(std::allocate_shared<detail::Liveness>(detail::PoolAllocator<detail::Liveness>())) {
    live_->target = this;
}
Object::~Object() {
    live_->target = nullptr;
}
// Clears the shared target at once while the object's memory stays, so holders of live_ see it as
// gone before it is deleted.
void Object::MarkDestroyed() {
    destroyed_ = true;
    live_->target = nullptr;
}

// ---- LayerMask ----
bool LayerMask::Define(int layer, std::string_view name) {
    auto refuse = [&](const std::string& why) {
        Log::Error("[LayerMask] layer " + std::to_string(layer) + " \"" + std::string(name) +
                   "\" refused: " + why);
        return false;
    };
    if (layer < 0 || layer >= kLayerCount) return refuse("no such layer");
    if (name.empty()) return refuse("no name");
    auto& names = LayerNames();
    // Naming a layer again with its own name succeeds and changes nothing. This has to come before
    // the two tests below, which would refuse it.
    if (names[layer] == name) return true;
    if (!names[layer].empty()) return refuse("it is \"" + names[layer] + "\"");
    if (int taken = NameToLayer(name); taken >= 0)
        return refuse("the name is layer " + std::to_string(taken));
    names[layer] = name;
    return true;
}
int LayerMask::NameToLayer(std::string_view name) {
    // Unnamed layers hold an empty string, so without this test an empty name would match the
    // first of them.
    if (name.empty()) return -1;
    auto& names = LayerNames();
    for (int i = 0; i < kLayerCount; ++i)
        if (names[i] == name) return i;
    return -1;
}
std::string LayerMask::LayerToName(int layer) {
    if (layer < 0 || layer >= kLayerCount) return "";
    return LayerNames()[layer];
}
// Unknown names are left out without a message, so the mask can be 0. "Default" and "Ignore
// Raycast" give 1 | 4 = 5.
int LayerMask::GetMask(std::initializer_list<std::string_view> names) {
    int mask = 0;
    for (auto n : names) {
        int l = NameToLayer(n);
        if (l >= 0) mask |= 1 << l;
    }
    return mask;
}

// ---- Component ----
Component::~Component() = default;
const std::string& Component::name() const {
    return gameObject_->name();
}
const std::string& Component::tag() const {
    return gameObject_->tag();
}
bool Component::CompareTag(std::string_view t) const {
    return gameObject_->CompareTag(t);
}
void Component::SetEnabled(bool value) {
    World::Get().SetEnabled(this, value);
}
void Component::MarkUnusedStep(uint8_t bit) {
    World::Get().NoteUnusedStep(this, bit);
}
RoutineHandle Component::StartCoroutine(Routine routine) {
    return Routines::Start(this, std::move(routine));
}
void Component::StopCoroutine(const RoutineHandle& handle) {
    Routines::Stop(handle);
}
void Component::StopAllCoroutines() {
    Routines::StopAll(this);
}

// ---- Transform ----
namespace {
// Never destroyed, like the world whose transforms it lists.
std::vector<Transform*>& MovedTransforms() {
    static auto& moved = *new std::vector<Transform*>();
    return moved;
}
}  // namespace

// Call only while this transform is not queued: a second entry would overwrite movedIndex_, and
// ForgetMoved could no longer clear the first.
void Transform::QueueMoved() {
    auto& moved = MovedTransforms();
    movedQueued_ = true;
    movedIndex_ = static_cast<uint32_t>(moved.size());
    moved.push_back(this);
    if (moved.size() > movedLimit) movedFull_ = true;
}
// Nulls the slot instead of erasing it, since erasing would shift later entries away from their
// movedIndex_. Readers of the list must therefore skip nulls.
void Transform::ForgetMoved() {
    if (!movedQueued_) return;
    MovedTransforms()[movedIndex_] = nullptr;
    movedQueued_ = false;
}
// Swaps the queue out, so transforms moved from now on collect in a fresh list. Returns whether
// the old one grew past movedLimit.
bool Transform::TakeMoved(std::vector<Transform*>& out) {
    out.clear();
    out.swap(MovedTransforms());
    for (Transform* t : out)
        if (t) t->movedQueued_ = false;
    bool full = movedFull_;
    movedFull_ = false;
    return full;
}

// The same expressions as the parent's own point, rotation and scale conversions, on the parent's
// world pose (itself kept): the result is the one a walk up the whole chain gives, bit for bit.
void Transform::ComputeWorldPose() const {
    world_.position = parent_->TransformPoint(localPosition_);
    world_.rotation = parent_->rotation() * localRotation_;
    world_.scale = Vector3::Scale(parent_->lossyScale(), localScale_);
    worldStale_ = false;
}
void Transform::SetPositionUnder(Vector3 world) {
    localPosition_ = parent_->InverseTransformPoint(world);
    Touch();
}
void Transform::SetRotation(Quaternion world) {
    localRotation_ = parent_ ? Quaternion::Inverse(parent_->rotation()) * world : world;
    Touch();
}
// Scales, then turns, then moves. At position (10, 0, 0) with no rotation and scale 2, the local
// point (1, 0, 0) becomes (12, 0, 0).
Vector3 Transform::TransformPoint(Vector3 local) const {
    return position() + rotation() * Vector3::Scale(lossyScale(), local);
}
Vector3 Transform::InverseTransformPoint(Vector3 world) const {
    Vector3 d = Quaternion::Inverse(rotation()) * (world - position());
    Vector3 s = lossyScale();
    // An axis scaled to zero cannot be undone; 0 stands in for the division.
    auto div = [](float a, float b) { return b == 0.0f ? 0.0f : a / b; };
    return {div(d.x, s.x), div(d.y, s.y), div(d.z, s.z)};
}
void Transform::Translate(Vector3 delta, bool worldSpace) {
    // A local delta is turned but not scaled, so its length is in world units.
    SetPosition(position() + (worldSpace ? delta : rotation() * delta));
}
void Transform::Rotate(Vector3 e, bool worldSpace) {
    Quaternion q = Quaternion::Euler(e);
    // Multiplying the turn on the left applies it about the world axes, on the right about the
    // transform's own.
    if (worldSpace)
        SetRotation(q * rotation());
    else
        SetLocalRotation(localRotation_ * q);
}
void Transform::LookAt(Vector3 worldPoint, Vector3 up) {
    Vector3 d = worldPoint - position();
    // Within about a millionth of a unit there is no usable direction, so the rotation stays as it
    // is.
    if (d.sqrMagnitude() < 1e-12f) return;
    SetRotation(Quaternion::LookRotation(d, up));
}
Transform* Transform::root() const {
    const Transform* t = this;
    while (t->parent_) t = t->parent_;
    return const_cast<Transform*>(t);
}
Transform* Transform::GetChild(int index) const {
    if (index < 0 || index >= childCount()) return nullptr;
    return children_[index];
}
void Transform::SetAsFirstSibling() {
    if (!parent_) return;
    auto& c = parent_->children_;
    c.erase(std::remove(c.begin(), c.end(), this), c.end());
    c.insert(c.begin(), this);
}
void Transform::SetAsLastSibling() {
    if (!parent_) return;
    auto& c = parent_->children_;
    c.erase(std::remove(c.begin(), c.end(), this), c.end());
    c.push_back(this);
}
// The walk starts at this transform itself, so it counts as its own child; SetParent uses that to
// refuse a transform as its own parent.
bool Transform::IsChildOf(const Transform* other) const {
    for (const Transform* t = this; t; t = t->parent_)
        if (t == other) return true;
    return false;
}
void Transform::SetParent(Transform* parent, bool worldPositionStays) {
    if (parent == parent_) return;
    if (parent && parent->IsChildOf(this)) {
        Log::Error("SetParent: a transform cannot become a child of its own descendant");
        return;
    }
    if (parent && parent->IsDestroyed()) return;
    // The world pose must be read before parent_ changes, or it would be worked out under the new
    // parent.
    Vector3 wp = position();
    Quaternion wr = rotation();
    Vector3 ws = lossyScale();
    if (parent_) {
        auto& c = parent_->children_;
        c.erase(std::remove(c.begin(), c.end(), this), c.end());
    }
    parent_ = parent;
    // PhysicsWorld::Sync compares this counter to decide whether colliders must look up their body
    // again.
    ++hierarchyVersion;
    Touch();
    if (parent_) parent_->children_.push_back(this);
    if (worldPositionStays) {
        SetPosition(wp);
        SetRotation(wr);
        Vector3 ps = parent_ ? parent_->lossyScale() : Vector3::one();
        // World scale 6 under a parent scale of 2 gives local 3. A zero parent scale leaves the
        // old world scale as the local one.
        auto div = [](float a, float b) { return b == 0.0f ? a : a / b; };
        localScale_ = {div(ws.x, ps.x), div(ws.y, ps.y), div(ws.z, ps.z)};
        MarkStale();
    }
    // Activity depends on the parents too, so it is worked out again once the new link is
    // complete.
    World::Get().RefreshActive(gameObject());
}
// Takes the first live child of each name and never backs up: if two children are called A and
// only the second holds B, "A/B" gives null. Inactive children are found.
Transform* Transform::Find(std::string_view path) const {
    const Transform* t = this;
    for (auto part : SplitPath(path)) {
        const Transform* next = nullptr;
        for (Transform* c : t->children_)
            if (!c->IsDestroyed() && c->gameObject()->name() == part) {
                next = c;
                break;
            }
        if (!next) return nullptr;
        t = next;
    }
    return t == this ? nullptr : const_cast<Transform*>(t);
}
// ---- GameObject ----
GameObject::GameObject(std::string name) : name_(std::move(name)) {}
GameObject::~GameObject() = default;

GameObject* GameObject::Create(std::string name, Transform* parent) {
    return World::Get().NewObject(std::move(name), parent);
}
void GameObject::SetActive(bool value) {
    World::Get().SetActive(this, value);
}
// Takes ownership even when it refuses: on a destroyed object the component is deleted on return,
// so the caller must not keep a raw pointer to it.
void GameObject::Attach(std::unique_ptr<Component> c) {
    if (IsDestroyed()) {
        Log::Error("AddComponent on a destroyed object '" + name_ + "' ignored");
        return;
    }
    World::Get().Attach(this, std::move(c));
}
std::string GameObject::ScenePath() const {
    std::string path = name_;
    for (Transform* p = transform_.parent_; p; p = p->parent_) path = p->gameObject()->name_ + "/" + path;
    return path;
}

// Matches the last part first and then climbs: "A/B" finds a B under an A at any depth, "/A/B"
// only when A is a root. The first match in the world's order wins.
GameObject* GameObject::Find(std::string_view nameOrPath) {
    bool rooted = !nameOrPath.empty() && nameOrPath.front() == '/';
    auto parts = SplitPath(nameOrPath);
    if (parts.empty()) return nullptr;
    for (GameObject* g : World::Get().all()) {
        if (g->IsDestroyed() || !g->activeInHierarchy_ || g->name_ != parts.back()) continue;
        const Transform* t = &g->transform_;
        bool ok = true;
        for (int i = static_cast<int>(parts.size()) - 2; i >= 0; --i) {
            t = t->parent_;
            if (!t || t->gameObject()->name_ != parts[i]) {
                ok = false;
                break;
            }
        }
        if (ok && rooted && t->parent_) ok = false;
        if (ok) return g;
    }
    return nullptr;
}
GameObject* GameObject::FindWithTag(std::string_view tag) {
    for (GameObject* g : World::Get().all())
        if (!g->IsDestroyed() && g->activeInHierarchy_ && g->tag_ == tag) return g;
    return nullptr;
}
std::vector<GameObject*> GameObject::FindGameObjectsWithTag(std::string_view tag) {
    std::vector<GameObject*> out;
    for (GameObject* g : World::Get().all())
        if (!g->IsDestroyed() && g->activeInHierarchy_ && g->tag_ == tag) out.push_back(g);
    return out;
}

const std::vector<GameObject*>& AllGameObjects() {
    return World::Get().all();
}

void Destroy(GameObject* go, float delay) {
    World::Get().Destroy(go, delay);
}
void Destroy(Component* c) {
    World::Get().Destroy(c);
}
void DestroyImmediate(GameObject* go) {
    World::Get().DestroyNow(go);
}
void DestroyImmediate(Component* c) {
    World::Get().DestroyNow(c);
}
void DontDestroyOnLoad(GameObject* go) {
    if (!go) return;
    // The flag goes on the root of the tree, whichever object in it was passed.
    go->transform()->root()->gameObject()->dontDestroyOnLoad_ = true;
}

}  // namespace engine
