/*
 * Checks breaking a mesh object into box pieces over several frames, and the single report that
 * ends each break. The fixture builds the object and its listener copies each result into shared
 * fields, so a test starts a break, steps the frames and then reads the count and the last result.
 */
#include "EngineFixture.h"
#include "engine/fracture.h"
#include "engine/physics.h"
#include "engine/render.h"

using namespace engine;

namespace {
class FractureTest : public EngineTest {
  protected:
    MeshFracture* MakeBoss(bool withMesh) {
        auto* go = GameObject::Create("boss mesh");
        go->transform()->SetPosition({2, 1, 0});
        auto* r = go->AddComponent<MeshRenderer>();
        r->SetSharedMaterial(Material::Create("boss"));
        if (withMesh) go->AddComponent<MeshFilter>()->SetMesh(Mesh::Create("boss", {2, 2, 2}));
        auto* f = go->AddComponent<MeshFracture>();
        f->onCompleted.AddListener([this](const FractureResult& got) {
            ++reports;
            result = got;
        });
        return f;
    }
    int reports = 0;
    FractureResult result;
};

TEST_F(FractureTest, BreaksOverSeveralFramesThenHidesTheMeshAndReportsThePieces) {
    auto* f = MakeBoss(true);
    f->SetPieceCount(5);
    ASSERT_TRUE(f->Fracture());
    EXPECT_FALSE(f->Fracture());  // one break at a time
    // Stops one frame short, so the next single step pins the report to exactly the last frame.
    Step(f->framesToComplete() - 1);
    EXPECT_EQ(reports, 0);
    EXPECT_TRUE(f->gameObject()->activeSelf());
    Step();
    ASSERT_EQ(reports, 1);
    ASSERT_TRUE(result.isValid);
    ASSERT_NE(result.fragmentRoot, nullptr);
    EXPECT_FALSE(f->gameObject()->activeSelf());
    auto pieces = result.fragmentRoot->GetComponentsInChildren<MeshRenderer>();
    ASSERT_EQ(pieces.size(), 5u);
    for (auto* body : result.fragmentRoot->GetComponentsInChildren<Rigidbody>())
        EXPECT_EQ(body->mass, f->pieceMass());  // every piece falls as a body of its own
    EXPECT_EQ(result.fragmentRoot->GetComponentsInChildren<Rigidbody>().size(), 5u);
    float volume = 0;
    // The bounds start inverted, so the first piece replaces both corners.
    Vector3 lo{1e9f, 1e9f, 1e9f}, hi{-1e9f, -1e9f, -1e9f};
    for (auto* p : pieces) {
        auto b = p->bounds();
        volume += b.size.x * b.size.y * b.size.z;
        lo = Vector3::Min(lo, b.min());
        hi = Vector3::Max(hi, b.max());
        EXPECT_EQ(p->sharedMaterial(), f->GetComponent<MeshRenderer>()->sharedMaterial());
    }
    EXPECT_NEAR(volume, 8.0f, 1e-3f);  // the pieces fill the mesh's box exactly
    // A box of side 2 centred on {2, 1, 0} spans x 1 to 3, y 0 to 2 and z -1 to 1.
    EXPECT_EQ(lo, (Vector3{1, 0, -1}));
    EXPECT_EQ(hi, (Vector3{3, 2, 1}));
    Step(5);
    EXPECT_EQ(reports, 1);
}

TEST_F(FractureTest, WithoutAMeshOrWhenHiddenTheResultIsInvalid) {
    struct Case {
        bool withMesh;
        bool hide;
    };
    for (const Case c : {Case{false, false}, Case{true, true}}) {
        Loop::ResetWorld();
        // The count lives in the fixture, not the world, so it is cleared by hand. The old result
        // stays, and the count of 1 below shows that this round overwrote it.
        reports = 0;
        auto* f = MakeBoss(c.withMesh);
        f->Fracture();
        // Hidden only after the break has begun; the report is still expected within the usual
        // frames.
        if (c.hide) f->gameObject()->SetActive(false);
        Step(f->framesToComplete());
        ASSERT_EQ(reports, 1);
        EXPECT_FALSE(result.isValid);
        EXPECT_EQ(result.fragmentRoot, nullptr);
    }
}

}  // namespace
