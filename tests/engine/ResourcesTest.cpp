// The typed resource registry: kinds by path, one object while loaded, unloading what nobody holds.
#include "EngineFixture.h"
#include "engine/audio.h"
#include "engine/render.h"
#include "engine/resources.h"

using namespace engine;

namespace {
class ResourcesTest : public EngineTest {
  protected:
    // Counts how often the clip's factory runs, which tells a fresh load from one served by the
    // object already loaded.
    int made = 0;
    void SetUp() override {
        EngineTest::SetUp();
        Resources::Register<AudioClip>("Res/风", [this] {
            ++made;
            return AudioClip::Create("风", 3.0f);
        });
        // Two kinds share this path, so a lookup needs the kind as well as the path.
        Resources::Register<Sprite>("Res/图", [] { return Sprite::Create("图"); });
        Resources::Register<Texture>("Res/图", [] { return Texture::Create("图"); });
        Resources::Register<Material>("Res/材质", [] { return Material::Create("材质"); });
        // The template and the animation clip also share a path, to show which one a load without
        // a kind picks.
        Templates::Register(
            "res-thing", [] { return GameObject::Create("res-thing"); }, "Res/thing");
        Resources::Register<AnimationClip>("Res/thing", [] { return AnimationClip::Create("动", 1.0f); });
    }
};

TEST_F(ResourcesTest, EachKindLoadsByPathAndPassesOnlyItsOwnKindTest) {
    auto sprite = Resources::LoadResource("Res/图", ResourceKind::Sprite);
    auto texture = Resources::LoadResource("Res/图", ResourceKind::Texture);
    ASSERT_TRUE(sprite && texture);
    EXPECT_TRUE(sprite->Is<Sprite>());
    EXPECT_FALSE(sprite->Is<Texture>());
    // A cast to the wrong kind gives null rather than the wrong object.
    EXPECT_EQ(sprite->As<Texture>(), nullptr);
    EXPECT_EQ(texture->As<Texture>()->name, "图");
    EXPECT_EQ(Resources::Load<Material>("Res/材质")->name(), "材质");
    EXPECT_EQ(Resources::Load<AudioClip>("Res/材质"), nullptr);  // the path holds no clip
    EXPECT_EQ(Resources::Load<Sprite>("Res/none"), nullptr);
    // Any kind: the template first, whatever else the path holds.
    auto any = Resources::LoadResource("Res/thing");
    ASSERT_TRUE(any);
    EXPECT_TRUE(any->Is<Template>());
    EXPECT_EQ(any->AsTemplate()->name, "res-thing");
    EXPECT_EQ(Resources::Load<AnimationClip>("Res/thing")->length, 1.0f);
    // The plain `Load` gives the same template as the load of any kind, not a second one.
    EXPECT_EQ(Resources::Load("Res/thing"), any->AsTemplate());
    EXPECT_TRUE(Resources::Exists("Res/图", ResourceKind::Texture));
    EXPECT_FALSE(Resources::Exists("Res/图", ResourceKind::AudioClip));
}

TEST_F(ResourcesTest, UnloadingUnusedFreesWhatNobodyHoldsAndTheNextLoadMakesItAgain) {
    auto held = Resources::Load<AudioClip>("Res/风");
    EXPECT_EQ(Resources::Load<AudioClip>("Res/风"), held);  // one object while loaded
    // The returned pointer is dropped at once, so the sprite stays loaded with no holder and is
    // the one to go below.
    Resources::Load<Sprite>("Res/图");
    EXPECT_EQ(made, 1);
    EXPECT_EQ(Resources::LoadedCount(), 2);
    EXPECT_EQ(Resources::UnloadUnusedAssets(), 1);  // the sprite; the clip is still held
    EXPECT_EQ(Resources::LoadedCount(), 1);
    // A weak pointer sees whether the clip is freed without keeping it alive itself.
    std::weak_ptr<AudioClip> watch = held;
    held.reset();
    EXPECT_EQ(Resources::UnloadUnusedAssets(), 1);
    EXPECT_TRUE(watch.expired());  // really freed
    Resources::Load<AudioClip>("Res/风");
    // The factory ran once for the two early loads and once more after the clip was freed.
    EXPECT_EQ(made, 2);
}

TEST_F(ResourcesTest, ForcedUnloadMarksHoldersAndTheWorldResetUnloadsEverything) {
    auto a = Resources::LoadResource("Res/风", ResourceKind::AudioClip);
    // Unlike unloading the unused, this succeeds although `a` still holds the resource; the holder
    // can tell by `loaded()`.
    EXPECT_TRUE(Resources::Unload("Res/风", ResourceKind::AudioClip));
    EXPECT_FALSE(a->loaded());
    // Nothing is loaded there any more, so a second unload reports false.
    EXPECT_FALSE(Resources::Unload("Res/风", ResourceKind::AudioClip));
    auto b = Resources::LoadResource("Res/图", ResourceKind::Sprite);
    Loop::ResetWorld();
    // The reset reaches resources that are still held, too.
    EXPECT_FALSE(b->loaded());
    EXPECT_EQ(Resources::LoadedCount(), 0);
}

TEST_F(ResourcesTest, AsynchronousLoadsCompleteAtTheNextFrame) {
    auto clip = Resources::LoadAsync("Res/风", ResourceKind::AudioClip);
    auto missing = Resources::LoadAsync("Res/none", ResourceKind::Sprite);
    auto tpl = Resources::LoadAsync("Res/thing");
    // Even a load that could finish at once waits for the frame step, so callers can't rely on a
    // result in the frame of the request.
    EXPECT_FALSE(clip->isDone);
    Step();
    EXPECT_TRUE(clip->isDone && missing->isDone && tpl->isDone);
    EXPECT_TRUE(clip->resource->Is<AudioClip>());
    // A path that holds nothing still completes, with a null resource, so a caller waiting on
    // `isDone` isn't left waiting.
    EXPECT_EQ(missing->resource, nullptr);
    // A template arrives in `asset`, while the clip above is read from `resource`.
    ASSERT_NE(tpl->asset, nullptr);
    EXPECT_EQ(tpl->asset->name, "res-thing");
}

}  // namespace
