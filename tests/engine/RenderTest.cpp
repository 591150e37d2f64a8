/*
 * Checks what a renderer reports for drawing: its material, its bounds in the world, and its local
 * box and shape. Each test builds objects with renderer components, changes a material, transform
 * or mesh, and reads the result back through the renderer. Values set on the renderer itself count
 * only until a mesh is given.
 */
#include "EngineFixture.h"
#include "engine/render.h"

using namespace engine;

namespace {
using RenderTest = EngineTest;

TEST_F(RenderTest, MaterialInstanceIsPerRendererAndLeavesTheSharedOneAlone) {
    auto shared = Material::Create("egg");
    shared->SetFloat("_Radius", 0.7f);
    auto* a = GameObject::Create("a")->AddComponent<MeshRenderer>();
    auto* b = GameObject::Create("b")->AddComponent<MeshRenderer>();
    auto* none = GameObject::Create("c")->AddComponent<MeshRenderer>();
    a->SetSharedMaterial(shared);
    b->SetSharedMaterial(shared);
    auto look = Texture::Create("look2");
    // Asking for `material()` gives this renderer its own instance, and later calls return the
    // same one, or the texture and radius set here would not be read back below.
    a->material()->SetMainTexture(look);
    a->material()->SetFloat("_Radius", 0.1f);
    EXPECT_EQ(a->material()->mainTexture(), look);
    EXPECT_FLOAT_EQ(a->material()->GetFloat("_Radius"), 0.1f);
    EXPECT_EQ(b->sharedMaterial(), shared);
    EXPECT_EQ(shared->mainTexture(), nullptr);
    EXPECT_FLOAT_EQ(shared->GetFloat("_Radius"), 0.7f);
    // A property never set reads as zero.
    EXPECT_FLOAT_EQ(shared->GetFloat("_Missing"), 0.0f);
    EXPECT_TRUE(a->HasMaterial());
    EXPECT_FALSE(none->HasMaterial());
    // With no shared material there is nothing to make an instance from, so the result is null.
    EXPECT_EQ(none->material(), nullptr);
}

TEST_F(RenderTest, WorldBoundsFollowPositionScaleAndRotation) {
    auto* go = GameObject::Create("ground");
    auto* r = go->AddComponent<MeshRenderer>();
    go->AddComponent<MeshFilter>()->SetMesh(Mesh::Create("plane", {10, 0, 4}, {1, 0, 0}));
    go->transform()->SetPosition({5, 0, 5});
    go->transform()->SetLocalScale({2, 1, 2});
    struct Case {
        float yaw;
        Vector3 center, size;
    };
    // At yaw 0 the mesh centre (1, 0, 0) is scaled to (2, 0, 0) and added to the position, giving
    // x = 7; the size 10 by 4 doubles to 20 by 8. A yaw of 90 turns the offset to (0, 0, -2),
    // giving z = 3, and the x and z sizes change places.
    const Case cases[] = {{0, {7, 0, 5}, {20, 0, 8}}, {90, {5, 0, 3}, {8, 0, 20}}};
    for (const auto& c : cases) {
        go->transform()->SetEulerAngles({0, c.yaw, 0});
        auto b = r->bounds();
        for (int i = 0; i < 3; ++i) {
            // The rotation is computed in floating point, so the results are compared with a
            // tolerance.
            EXPECT_NEAR(b.center[i], c.center[i], 1e-4f) << c.yaw << " axis " << i;
            EXPECT_NEAR(b.size[i], c.size[i], 1e-4f) << c.yaw << " axis " << i;
        }
    }
}

// The window draws the shape that fills the drawn box: the mesh's when there is one, else the
// renderer's own, a box unless the builder says otherwise.
TEST_F(RenderTest, DrawnShapeAndLocalBoxComeFromTheMeshElseTheRenderer) {
    auto* go = GameObject::Create("body");
    auto* skinned = go->AddComponent<SkinnedMeshRenderer>();
    skinned->SetLocalBounds({0, 1, 0}, {1, 2, 1}, MeshShape::Cylinder);
    EXPECT_EQ(skinned->shape(), MeshShape::Cylinder);
    EXPECT_EQ(skinned->localBounds().center, (Vector3{0, 1, 0}));
    // From here the mesh's box and shape replace those set on the renderer above.
    skinned->SetSharedMesh(Mesh::Create("enemy", {0.8f, 1.2f, 0.8f}, {0, 0.6f, 0}, MeshShape::Capsule));
    EXPECT_EQ(skinned->shape(), MeshShape::Capsule);
    EXPECT_EQ(skinned->localBounds().size, (Vector3{0.8f, 1.2f, 0.8f}));
    auto* plain = GameObject::Create("prop")->AddComponent<MeshRenderer>();
    plain->SetLocalBounds({}, {1, 1, 1});
    EXPECT_EQ(plain->shape(), MeshShape::Box);
    EXPECT_EQ(Mesh::Create("m", {1, 1, 1})->shape, MeshShape::Box);
}

}  // namespace
