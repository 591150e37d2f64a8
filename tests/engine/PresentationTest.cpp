// The presentation vocabulary: which look an object has by its rules (tag, name, parent, mesh,
// layer, what it holds, '*' prefixes, the first rule that holds), kept across world resets and
// looked at again when an object changes parent or what it holds; scene looks, particle looks,
// action keys and icons by name.
#include "EngineFixture.h"
#include "engine/physics.h"
#include "engine/presentation.h"
#include "engine/render.h"

using namespace engine;

namespace {

class PresentationTest : public EngineTest {
  protected:
    void SetUp() override {
        EngineTest::SetUp();
        // The vocabulary is shared by the whole process, so the one in force is put back in
        // TearDown; otherwise later tests would see these rules.
        saved_ = Presentation::Get();
        Vocabulary v;
        for (const char* kind : {"hero", "hero eating", "shell", "pebble", "bolt", "tagged", "pet"})
            v.looks.push_back({kind});
        // Order matters, since the first rule that holds decides. "hero eating" must stand before
        // "hero", which takes any object tagged Player; for the same reason the "tagged" rule
        // further down can't be reached.
        v.rules = {{.kind = "hero eating", .tag = "Player", .holding = "mouth"},
                   {.kind = "hero", .tag = "Player"},
                   {.kind = "missing", .name = "ghost"},  // names no look: the object has none
                   {.kind = "shell", .name = "shell", .parent = "egg*"},
                   {.kind = "pebble", .mesh = "stone*"},
                   {.kind = "bolt", .name = "bolt", .layer = "Ignore Raycast"},
                   {.kind = "tagged", .tag = "Player", .name = "never reached"},
                   {.kind = "pet", .name = "cat"}};
        v.scenes = {{.scene = "Cave", .ground = false}};
        v.particles = {{.system = "spark*", .size = 0.3f}};
        v.actionKeys = {{"jump", "J"}};
        v.icons = {{.sprite = "smile", .parts = {{.size = {0.8f, 0.4f}}}}};
        Presentation::Set(v);
    }
    void TearDown() override {
        Presentation::Set(saved_);
        EngineTest::TearDown();
    }
    // Gives "none" for a null look, so that a missing look compares like any other kind.
    static std::string KindOf(const GameObject* go) {
        const Look* look = Presentation::LookOf(*go);
        return look ? look->kind : "none";
    }
    Vocabulary saved_;
};

TEST_F(PresentationTest, RulesGiveKindsByTagNameParentMeshAndLayer) {
    GameObject* hero = GameObject::Create("anyone");
    hero->SetTag("Player");
    GameObject* egg = GameObject::Create("egg (3)");
    GameObject* shell = GameObject::Create("shell", egg->transform());
    GameObject* looseShell = GameObject::Create("shell");
    // The mesh name is found in both places it can be kept: a MeshFilter beside the renderer, or
    // the skinned renderer itself. "stone 2" and "stonework" both fit "stone*", while neither
    // object's own name fits a rule.
    GameObject* rock = GameObject::Create("rock");
    rock->AddComponent<MeshFilter>()->SetMesh(Mesh::Create("stone 2", {1, 1, 1}));
    rock->AddComponent<MeshRenderer>();
    GameObject* skinned = GameObject::Create("skinned");
    skinned->AddComponent<SkinnedMeshRenderer>()->SetSharedMesh(Mesh::Create("stonework", {1, 1, 1}));
    GameObject* bolt = GameObject::Create("bolt");
    bolt->SetLayer(LayerMask::NameToLayer("Ignore Raycast"));
    // Same name as the one above but left on its first layer, so the rule's layer condition fails.
    GameObject* plainBolt = GameObject::Create("bolt");
    GameObject* ghost = GameObject::Create("ghost");
    struct Case {
        const GameObject* go;
        const char* kind;
    };
    // The loose shell has the right name but no parent, and the egg is only a parent: its own name
    // fits no rule.
    const Case cases[] = {{hero, "hero"},      {shell, "shell"},    {looseShell, "none"},
                          {rock, "pebble"},    {skinned, "pebble"}, {bolt, "bolt"},
                          {plainBolt, "none"}, {ghost, "none"},     {egg, "none"}};
    for (const Case& c : cases) EXPECT_EQ(KindOf(c.go), c.kind) << c.go->name();

    // The kind is looked at again when the object changes parent, and not lost by a world reset.
    looseShell->transform()->SetParent(egg->transform());
    EXPECT_EQ(KindOf(looseShell), "shell");
    // Without its parent the shell no longer meets the rule it met above.
    shell->transform()->SetParent(nullptr);
    EXPECT_EQ(KindOf(shell), "none");
    // While something active hangs under the child named by a rule's `holding`, and only then.
    GameObject* mouth = GameObject::Create("mouth", hero->transform());
    // An empty mouth isn't enough: the holding rule fails and the search goes on to the plain
    // "hero" rule.
    EXPECT_EQ(KindOf(hero), "hero");
    GameObject* apple = GameObject::Create("apple", mouth->transform());
    EXPECT_EQ(KindOf(hero), "hero eating");
    apple->SetActive(false);
    EXPECT_EQ(KindOf(hero), "hero");
    // Switched on again before it is moved away, so that only the change of parent can explain the
    // result below.
    apple->SetActive(true);
    apple->transform()->SetParent(nullptr);
    EXPECT_EQ(KindOf(hero), "hero");
    // The objects made above aren't used after this; a new one shows that the rules themselves are
    // still there.
    Loop::ResetWorld();
    GameObject* cat = GameObject::Create("cat");
    EXPECT_EQ(KindOf(cat), "pet");
}

TEST_F(PresentationTest, ScenesParticlesAndKeysByName) {
    // ASSERT rather than EXPECT, because the next line dereferences the pointer: a missing look
    // ends the test instead of crashing it.
    ASSERT_NE(Presentation::Scene("Cave"), nullptr);
    EXPECT_FALSE(Presentation::Scene("Cave")->ground);
    EXPECT_EQ(Presentation::Scene("Sea"), nullptr);
    // "sparks left" fits the pattern "spark*"; the look is chosen by the name of the object, with
    // no particle system added to it.
    const ParticleLook* sparks = Presentation::Particles(*GameObject::Create("sparks left"));
    ASSERT_NE(sparks, nullptr);
    EXPECT_EQ(sparks->size, 0.3f);
    EXPECT_EQ(Presentation::Particles(*GameObject::Create("smoke")), nullptr);
    // Compares the characters; EXPECT_EQ would compare the two pointers.
    EXPECT_STREQ(Presentation::KeyFor("jump"), "J");
    EXPECT_EQ(Presentation::KeyFor("run"), nullptr);
    ASSERT_NE(Presentation::IconFor("smile"), nullptr);
    EXPECT_EQ(Presentation::IconFor("smile")->parts.size(), 1u);
    EXPECT_EQ(Presentation::IconFor("frown"), nullptr);
    // An empty sprite name finds no icon, although an empty pattern matches any text in the table
    // below.
    EXPECT_EQ(Presentation::IconFor(""), nullptr);
    ASSERT_NE(Presentation::Find("pet"), nullptr);
    EXPECT_EQ(Presentation::Find("dragon"), nullptr);

    // Without a star the whole text must be equal, so "egg" refuses "eggs". A star may stand for
    // nothing: "egg*" takes "egg" and "*" takes the empty text, but "eg" is too short for the
    // prefix.
    const struct {
        const char* pattern;
        const char* text;
        bool matches;
    } patterns[] = {{"", "anything", true}, {"egg*", "egg", true},  {"egg*", "eggs", true},
                    {"egg*", "eg", false},  {"egg", "eggs", false}, {"*", "", true}};
    for (const auto& p : patterns)
        EXPECT_EQ(Presentation::Matches(p.pattern, p.text), p.matches) << p.pattern;
}

}  // namespace
