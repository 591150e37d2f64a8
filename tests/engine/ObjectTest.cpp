/*
 * Checks the object tree: component lookups, searches by name, path and tag, parenting, world
 * poses, destruction and layers. Trees are built by giving GameObject::Create a parent transform,
 * and many tests compare pointers, so they show which object was found and not just that one was.
 * Searches through the whole world follow creation order, while lookups below an object go depth
 * first. The pose test works out world poses from local ones by itself and compares them with the
 * engine's bit for bit.
 */
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "EngineFixture.h"

using namespace engine;

namespace {

// Not a Component itself: Derived joins the two by multiple inheritance, so a pointer to this part
// can have another address than the component.
struct IHittable {
    virtual ~IHittable() = default;
    virtual int Hit() = 0;
};
class Base : public Component {};
class Derived : public Base, public IHittable {
  public:
    int Hit() override { return 7; }
};
class Other : public Component {};

class ObjectTest : public EngineTest {};

TEST_F(ObjectTest, ComponentLookupsByTypeBaseAndInterface) {
    // root holds mid and second, and leaf hangs below mid.
    auto* root = GameObject::Create("root");
    auto* mid = GameObject::Create("mid", root->transform());
    auto* leaf = GameObject::Create("leaf", mid->transform());
    auto* second = GameObject::Create("second", root->transform());
    auto* d = leaf->AddComponent<Derived>();
    auto* o1 = mid->AddComponent<Other>();
    auto* o2 = second->AddComponent<Other>();

    EXPECT_EQ(leaf->GetComponent<Base>(), d);
    EXPECT_EQ(leaf->GetComponent<IHittable>()->Hit(), 7);
    // The cast gives the address of the interface part inside d, which is what the lookup returns.
    EXPECT_EQ(root->GetComponentInChildren<IHittable>(), static_cast<IHittable*>(d));
    EXPECT_EQ(root->GetComponentInChildren<Other>(), o1);  // depth first: mid before second
    EXPECT_EQ(leaf->GetComponentInParent<Other>(), o1);
    EXPECT_EQ(root->GetComponentsInChildren<Other>(), (std::vector<Other*>{o1, o2}));
    EXPECT_EQ(root->GetComponent<Transform>(), root->transform());

    // Hides o1 and everything below mid from lookups, unless true is passed to include inactive
    // objects.
    mid->SetActive(false);
    EXPECT_EQ(root->GetComponentInChildren<Other>(), o2);
    EXPECT_EQ(root->GetComponentInChildren<Other>(true), o1);
    EXPECT_EQ(GameObject::FindObjectOfType<Derived>(), nullptr);
    EXPECT_EQ(GameObject::FindObjectOfType<Derived>(true), d);
    EXPECT_FALSE(leaf->activeInHierarchy());
    // Only the state in the hierarchy changes; leaf's own flag stays on.
    EXPECT_TRUE(leaf->activeSelf());
}

TEST_F(ObjectTest, FindsByNamePathAndTagInCreationOrder) {
    auto* a = GameObject::Create("HUD");
    auto* b = GameObject::Create("季节", a->transform());
    auto* c = GameObject::Create("天数", b->transform());
    auto* e1 = GameObject::Create("enemy");
    auto* e2 = GameObject::Create("enemy");
    e1->SetTag("Enemy");
    e2->SetTag("Enemy");
    EXPECT_EQ(GameObject::Find("季节/天数"), c);
    EXPECT_EQ(GameObject::Find("/HUD/季节"), b);
    // A leading slash ties the path to a root object, and 季节 hangs below HUD. Without the slash a
    // path may begin at any depth.
    EXPECT_EQ(GameObject::Find("/季节/天数"), nullptr);
    EXPECT_EQ(a->transform()->Find("季节/天数"), c->transform());
    EXPECT_EQ(a->transform()->Find("季节/夜"), nullptr);
    EXPECT_EQ(GameObject::Find("enemy"), e1);
    EXPECT_EQ(GameObject::FindWithTag("Enemy"), e1);
    EXPECT_EQ(GameObject::FindGameObjectsWithTag("Enemy"), (std::vector<GameObject*>{e1, e2}));
    e1->SetActive(false);
    // The inactive e1 is passed over, so the next match in creation order is found.
    EXPECT_EQ(GameObject::FindWithTag("Enemy"), e2);
    b->SetActive(false);
    // c itself was not switched off, but its parent was, and the global search skips it for that.
    EXPECT_EQ(GameObject::Find("季节/天数"), nullptr);
    EXPECT_NE(a->transform()->Find("季节/天数"), nullptr);  // child paths include inactive objects
    EXPECT_EQ(c->ScenePath(), "HUD/季节/天数");
}

// Sibling order is the children's order alone: searches keep to creation order.
TEST_F(ObjectTest, SiblingsMoveToTheFrontOrTheEnd) {
    auto* root = GameObject::Create("root");
    // Keeps creation order a, b, c, whatever happens to the sibling order.
    std::vector<GameObject*> made;
    for (const char* n : {"a", "b", "c"}) made.push_back(GameObject::Create(n, root->transform()));
    auto names = [&] {
        std::string out;
        for (Transform* t : root->transform()->children()) out += t->gameObject()->name();
        return out;
    };
    // Worked through: abc with a last gives bca, then c first gives cba, then c last gives bac.
    made[0]->transform()->SetAsLastSibling();
    EXPECT_EQ(names(), "bca");
    made[2]->transform()->SetAsFirstSibling();
    EXPECT_EQ(names(), "cba");
    made[2]->transform()->SetAsLastSibling();
    EXPECT_EQ(names(), "bac");
    root->transform()->SetAsLastSibling();  // no parent: nothing to move
    EXPECT_EQ(GameObject::Find("root/a"), made[0]);
    for (GameObject* go : made) go->AddComponent<Other>();
    // The siblings now stand b, a, c, yet a's component comes first because it was added first.
    EXPECT_EQ(GameObject::FindObjectsOfType<Other>().front()->gameObject(), made[0]);
}

TEST_F(ObjectTest, SetParentKeepsOrResetsTheWorldPose) {
    auto* parent = GameObject::Create("p");
    parent->transform()->SetPosition({10, 0, 0});
    parent->transform()->SetRotation(Quaternion::Euler(0, 90, 0));
    parent->transform()->SetLocalScale({2, 2, 2});
    auto* child = GameObject::Create("c");
    child->transform()->SetPosition({10, 0, 2});
    // Keeping the world pose means new local values: under a parent scaled by 2 the local scale
    // becomes 0.5, so the world scale stays 1.
    child->transform()->SetParent(parent->transform(), true);
    Vector3 p = child->transform()->position();
    EXPECT_NEAR(p.x, 10, 1e-4);
    EXPECT_NEAR(p.z, 2, 1e-4);
    EXPECT_NEAR(child->transform()->lossyScale().x, 1, 1e-4);
    auto* other = GameObject::Create("o");
    other->transform()->SetLocalPosition({0, 0, 1});
    // Without keeping the pose the local values stay, and the world position follows from the
    // parent.
    other->transform()->SetParent(parent->transform(), false);
    Vector3 q = other->transform()->position();  // local (0,0,1) scaled by 2, turned to +x
    EXPECT_NEAR(q.x, 12, 1e-4);
    EXPECT_NEAR(q.z, 0, 1e-4);
    EXPECT_EQ(other->transform()->root(), parent->transform());
    // other is already a child of parent, so this would close a loop.
    parent->transform()->SetParent(other->transform());  // a cycle is refused
    EXPECT_EQ(parent->transform()->parent(), nullptr);
    // Undoes the parent's move, turn and scale, so the local z of 1 comes back.
    Vector3 back = parent->transform()->InverseTransformPoint(q);
    EXPECT_NEAR(back.z, 1, 1e-4);
    // Looks from (12, 0, 0) straight along world z, in spite of the parent's turn of 90 degrees.
    other->transform()->LookAt(Vector3{12, 0, 5});
    EXPECT_NEAR(other->transform()->forward().z, 1, 1e-4);
}

// The world pose a walk up the chain gives, computed from the local poses alone.
struct WalkedPose {
    Vector3 position, scale;
    Quaternion rotation;
};
// Goes up to the root, then combines on the way back: the local position is scaled, turned and
// moved by the parent's pose. Float results depend on the order of operations, so a change to this
// arithmetic can break the bitwise match.
WalkedPose Walk(const Transform* t) {
    // Without a parent, local and world pose are the same.
    if (!t->parent()) return {t->localPosition(), t->localScale(), t->localRotation()};
    WalkedPose p = Walk(t->parent());
    return {p.position + p.rotation * Vector3::Scale(p.scale, t->localPosition()),
            Vector3::Scale(p.scale, t->localScale()), p.rotation * t->localRotation()};
}
// Stricter than ==: 0 and -0 count as different.
bool SameBits(const Vector3& a, const Vector3& b) {
    return std::memcmp(&a, &b, sizeof a) == 0;
}

// World poses are kept between queries; every change of a local pose, a parent or the hierarchy
// anywhere up the chain gives the same bits as walking the chain afresh.
TEST_F(ObjectTest, KeptWorldPosesFollowEveryChangeBitForBit) {
    std::vector<Transform*> chain;
    // Each object becomes the child of the one before, with uneven values so that a different
    // order of calculation would show in the last bits.
    for (int i = 0; i < 6; ++i) {
        chain.push_back(
            GameObject::Create(std::string("n").append(std::to_string(i)), i ? chain.back() : nullptr)
                ->transform());
        chain.back()->SetLocalPosition({0.3f * i + 0.1f, 1.7f, -0.25f * i});
        chain.back()->SetLocalEulerAngles({11.0f * i, 23.0f, 7.0f * i});
        chain.back()->SetLocalScale({1.1f, 0.9f + 0.05f * i, 1.3f});
    }
    // A second root, outside the chain until one of the changes moves part of it here.
    Transform* side = GameObject::Create("side")->transform();
    side->SetLocalPosition({5, 0, 3});
    side->SetLocalScale({2, 2, 2});
    struct Change {
        const char* name;
        std::function<void()> apply;
    };
    // Applied in this order to the same chain, each on the state the last one left. Moving back
    // needs chain[2] to be under side, and the final change moves side after chain[2] has left it,
    // so the chain's poses must then stay as they are.
    const Change changes[] = {
        {"root moved",
         [&] {
             chain[0]->SetLocalPosition({3.3f, -1, 2});
         }},
        {"middle turned", [&] { chain[2]->SetLocalRotation(Quaternion::Euler(40, 5, 9)); }},
        {"middle scaled",
         [&] {
             chain[3]->SetLocalScale({0.5f, 3, 1});
         }},
        {"leaf placed in the world",
         [&] {
             chain[5]->SetPosition({1, 2, 3});
         }},
        {"middle turned in the world", [&] { chain[1]->SetRotation(Quaternion::Euler(0, 75, 0)); }},
        {"middle moved under another, pose kept", [&] { chain[2]->SetParent(side, true); }},
        {"moved back, pose reset", [&] { chain[2]->SetParent(chain[1], false); }},
        {"root translated and rotated",
         [&] {
             chain[0]->Translate({1, 0, 0});
             chain[0]->Rotate({0, 30, 0});
         }},
        {"the other parent moved",
         [&] {
             side->SetLocalPosition({-4, 1, 0});
         }},
    };
    for (const Change& c : changes) {
        SCOPED_TRACE(c.name);
        // Without these reads there might be no kept pose to go stale, and a missed update would
        // pass unnoticed.
        for (Transform* t : chain) (void)t->position();  // keep every pose before the change
        c.apply();
        // Takes in the objects above the changed one too, whose poses must not be disturbed.
        for (Transform* t : chain) {
            WalkedPose w = Walk(t);
            EXPECT_TRUE(SameBits(t->position(), w.position)) << t->gameObject()->name();
            EXPECT_TRUE(SameBits(t->lossyScale(), w.scale)) << t->gameObject()->name();
            // Copied to a local so that its bytes can be compared.
            Quaternion r = t->rotation();
            EXPECT_EQ(std::memcmp(&r, &w.rotation, sizeof r), 0) << t->gameObject()->name();
        }
    }
}

TEST_F(ObjectTest, ReparentingUnderAnInactiveParentDeactivates) {
    auto* off = GameObject::Create("off");
    off->SetActive(false);
    auto* go = GameObject::Create("go");
    // Only the parent is off. The object's own flag stays on, so leaving the parent makes it
    // active again.
    go->transform()->SetParent(off->transform());
    EXPECT_FALSE(go->activeInHierarchy());
    go->transform()->SetParent(nullptr);
    EXPECT_TRUE(go->activeInHierarchy());
}

TEST_F(ObjectTest, DestroyedComponentIsNoLongerFound) {
    auto* go = GameObject::Create("a");
    auto* o = go->AddComponent<Other>();
    Destroy(o);
    EXPECT_EQ(go->GetComponent<Other>(), o);  // until the frame's end
    // Removes the component alone; its object stays and can still be asked.
    Step();
    EXPECT_EQ(go->GetComponent<Other>(), nullptr);
}

// The engine names its own two layers; every other is named once, by whoever registers it.
TEST_F(ObjectTest, LayersAreTheEnginesOwnAndThoseNamedOnce) {
    EXPECT_EQ(GameObject::Create("a")->layer(), LayerMask::NameToLayer("Default"));
    EXPECT_EQ(LayerMask::NameToLayer("Ignore Raycast"), 2);
    LogCapture log;
    struct Case {
        int layer;
        const char* name;
        bool named;
    };
    // Rows depend on their order: the first gives 20 the name Probe, and later ones repeat it or
    // clash with it. The last three fail for a number outside the range or an empty name.
    const Case cases[] = {
        {20, "Probe", true},  {20, "Probe", true},          // again as it is: no harm
        {21, "Probe", false}, {20, "Sonde", false},         // the name, then the number, already taken
        {0, "Ground", false}, {2, "Ignore Raycast", true},  // the engine's own stay
        {32, "Far", false},   {-1, "Below", false},        {22, "", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(LayerMask::Define(c.layer, c.name), c.named) << c.layer << " " << c.name;
    // One error for each refused row: 21, Sonde, Ground, 32, -1 and the empty name.
    EXPECT_EQ(log.Count(LogLevel::Error), 6);
    EXPECT_EQ(LayerMask::NameToLayer("Probe"), 20);
    EXPECT_EQ(LayerMask::LayerToName(20), "Probe");
    // Refused rows leave nothing behind: an unknown name gives -1, and a number without a name or
    // out of range gives empty text.
    EXPECT_EQ(LayerMask::NameToLayer("Sonde"), -1);
    EXPECT_EQ(LayerMask::LayerToName(21), "");
    EXPECT_EQ(LayerMask::LayerToName(32), "");
    // An unknown name adds no bit, so bits 20 and 2 remain: 1048576 + 4 = 1048580.
    EXPECT_EQ(LayerMask::GetMask({"Probe", "Ignore Raycast", "nothing"}), (1 << 20) | (1 << 2));
}

}  // namespace
