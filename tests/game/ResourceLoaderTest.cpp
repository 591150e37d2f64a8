// The resource cache: its bound and least-recently-used eviction, kinds under one path, the
// asynchronous queue's cap, preloading, cleanup, statistics and the loader's lifetime.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "GameTestSupport.h"
#include "Tools/ResUtils.h"
#include "Tools/ResourceLoader.h"
#include "Tools/ResourceUsageExample.h"
#include "engine/log.h"
#include "engine/loop.h"
#include "engine/resources.h"

using namespace engine;

namespace {

// Names differ only by their number, so a test can tell an entry by when it was loaded.
std::string SpritePath(int i) {
    return "Test/Sprite/" + std::to_string(i);
}

// Sets up 110 sprites against a cache bound of 100, so eviction can be forced with real entries.
// The tests drive the loader by direct calls or by frames, then read its counts, its statistics
// line and which paths are cached.
class ResourceLoaderTest : public GameTest {
  protected:
    ResourceLoader* loader = nullptr;
    void SetUp() override {
        GameTest::SetUp();
        for (int i = 0; i < 110; ++i) {
            std::string name = SpritePath(i);
            // The name is captured by value: the factory can run after this iteration's string is
            // gone.
            Resources::Register<Sprite>(name, [name] { return Sprite::Create(name); });
        }
        // Path 0 now holds a sprite and a texture, which the test of kinds under one path relies
        // on.
        Resources::Register<Texture>(SpritePath(0), [] { return Texture::Create("tex"); });
        Resources::Register<AudioClip>("Test/Audio/click", [] { return AudioClip::Create("click", 0.2f); });
        // The template has a name of its own and a path; the tests ask for it by the path. Its
        // child makes it a small hierarchy rather than a bare object.
        Templates::Register(
            "test-box",
            [] {
                GameObject* go = GameObject::Create("test-box");
                GameObject::Create("part", go->transform());
                return go;
            },
            "Test/Prefabs/box");
        loader = ResourceLoader::Instance();
        ASSERT_NE(loader, nullptr);
    }
    // The range is half open: LoadSprites(0, 100) loads paths 0 to 99. A failed ASSERT leaves this
    // helper but not the test that called it.
    void LoadSprites(int from, int to) {
        for (int i = from; i < to; ++i) ASSERT_NE(loader->LoadSprite(SpritePath(i)), nullptr);
    }
};

TEST_F(ResourceLoaderTest, FullCacheEvictsTheLeastRecentlyUsedLiveEntryAndStaysWithinItsBound) {
    LoadSprites(0, 100);
    loader->LoadSprite(SpritePath(0));  // read again: path 1 is now the least recently used
    LoadSprites(100, 101);
    EXPECT_EQ(loader->CacheCount(), 100);
    EXPECT_TRUE(loader->IsResourceCached(SpritePath(0)));
    EXPECT_FALSE(loader->IsResourceCached(SpritePath(1)));

    // A removed path no longer stands in the order: the next insertion evicts a real entry.
    EXPECT_TRUE(loader->RemoveFromCache(SpritePath(50)));
    // The removal leaves 99 entries, so path 101 takes the free place and path 102 evicts path 2,
    // by then the oldest.
    LoadSprites(101, 103);
    EXPECT_EQ(loader->CacheCount(), 100);
    // Equal lengths show that the removal and the evictions took their paths out of the order as
    // well as out of the cache.
    EXPECT_EQ(loader->AccessOrderLength(), loader->CacheCount());
    EXPECT_TRUE(loader->IsResourceCached(SpritePath(102)));  // the fresh entry was not the one to go

    // An entry whose resource the engine has unloaded goes before any live one.
    Resources::Unload(SpritePath(60), ResourceKind::Sprite);
    LoadSprites(103, 104);
    EXPECT_FALSE(loader->IsResourceCached(SpritePath(60)));
    // Path 3 is the oldest live entry here (0 was read again, 1 and 2 are gone). It would have
    // been evicted if the unloaded entry had not gone first.
    EXPECT_TRUE(loader->IsResourceCached(SpritePath(3)));
    EXPECT_EQ(loader->CacheCount(), 100);
}

TEST_F(ResourceLoaderTest, AnotherKindUnderTheSamePathReplacesTheEntryWithoutAHit) {
    auto sprite = loader->LoadSprite(SpritePath(0));
    EXPECT_EQ(loader->LoadSprite(SpritePath(0)), sprite);  // a hit
    auto texture = loader->LoadTexture(SpritePath(0));
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(texture->name, "tex");
    // The texture took the sprite's place under the path, so the count stays at one.
    EXPECT_EQ(loader->CacheCount(), 1);
    // Three loads with one hit: the first sprite load misses, the second hits, and the texture
    // load misses because the cached kind differs. 1 / 3 gives 33.3%.
    EXPECT_EQ(loader->GetCacheStats(), "Cache: 1/100, Hit Rate: 33.3%, Total Loads: 3");
}

TEST_F(ResourceLoaderTest, StatisticsAndFailedLoads) {
    EXPECT_EQ(loader->GetCacheStats(), "Cache: 0/100, Hit Rate: 0.0%, Total Loads: 0");
    LogCapture log;
    EXPECT_EQ(loader->LoadAudioClip("Test/Audio/none"), nullptr);
    EXPECT_TRUE(
        log.Contains(LogLevel::Error, "Failed to load resource at path: Test/Audio/none (Type: AudioClip)"));
    EXPECT_EQ(loader->LoadMaterial(SpritePath(1)), nullptr);  // the path holds no material
    EXPECT_EQ(loader->CacheCount(), 0);
    // Both failures count as loads though neither left an entry. The state dump carries the same
    // line under "cache".
    EXPECT_EQ(StateDump::Collect()["cache"], "Cache: 0/100, Hit Rate: 0.0%, Total Loads: 2");
}

TEST_F(ResourceLoaderTest, AtMostThreeQueuedLoadsRunAndTheNextStartsAFrameAfterOneCompletes) {
    int done = 0;
    // A null result adds nothing to the count, so reaching 10 means that ten real sprites arrived.
    for (int i = 0; i < 10; ++i)
        loader->LoadAsync<Sprite>(SpritePath(i), [&](std::shared_ptr<Sprite> s) { done += s != nullptr; });
    EXPECT_EQ(loader->WaitingLoads(), 10);
    Step();  // three start
    EXPECT_EQ(loader->RunningLoads(), 3);
    EXPECT_EQ(loader->WaitingLoads(), 7);
    Step();  // they complete
    EXPECT_EQ(done, 3);
    EXPECT_EQ(loader->WaitingLoads(), 7);
    Step();  // the next three start
    EXPECT_EQ(loader->RunningLoads(), 3);
    EXPECT_EQ(loader->WaitingLoads(), 4);
    // A batch takes two frames, one to start and one to complete. The second batch still has to
    // complete, then come batches of three and one: five frames, so six are enough.
    Step(6);
    EXPECT_EQ(done, 10);
    // A cached path answers at once, without the queue or the statistics.
    bool atOnce = false;
    loader->LoadAsync<Sprite>(SpritePath(3), [&](std::shared_ptr<Sprite>) { atOnce = true; });
    EXPECT_TRUE(atOnce);
    // The ten queued loads filled the cache but are not in the total either, which counts the
    // synchronous loads.
    EXPECT_EQ(loader->GetCacheStats(), "Cache: 10/100, Hit Rate: 0.0%, Total Loads: 0");

    std::string error;
    // With no success callback given, the failure has to arrive through the error callback alone.
    loader->LoadAsync<AudioClip>("Test/Audio/none", nullptr, [&](const std::string& e) { error = e; });
    Step(3);
    EXPECT_EQ(error, "Failed to async load resource: Test/Audio/none");
}

TEST_F(ResourceLoaderTest, TemplatesInstantiateUnderTheirParentAndAnAsyncNonTemplateIsAnError) {
    GameObject* parent = GameObject::Create("parent");
    parent->transform()->SetPosition({5, 0, 0});
    GameObject* local = ResUtils::LoadPrefab("Test/Prefabs/box", parent->transform());
    ASSERT_NE(local, nullptr);
    EXPECT_EQ(local->transform()->parent(), parent->transform());
    EXPECT_EQ(local->transform()->position(), (Vector3{5, 0, 0}));
    // With the last argument true the box keeps its world position at the origin. Without it, as
    // above, it keeps its local position and so lands on the parent at x = 5.
    GameObject* world = loader->LoadAndInstantiate("Test/Prefabs/box", parent->transform(), true);
    EXPECT_EQ(world->transform()->position(), (Vector3{0, 0, 0}));
    GameObject* placed = ResUtils::LoadPrefab("Test/Prefabs/box", {1, 2, 3}, Quaternion::identity());
    EXPECT_EQ(placed->transform()->position(), (Vector3{1, 2, 3}));

    GameObject* made = nullptr;
    std::string error;
    ResUtils::LoadPrefabAsync(
        "Test/Prefabs/box", [&](GameObject* go) { made = go; }, parent->transform());
    // The path is registered, but as an audio clip; a path known under another kind fails like an
    // unknown one.
    ResUtils::LoadPrefabAsync("Test/Audio/click", nullptr, nullptr, [&](const std::string& e) { error = e; });
    Step(3);
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->transform()->parent(), parent->transform());
    // The clip path holds no template: nothing came of that kind.
    EXPECT_EQ(error, "Failed to async load resource: Test/Audio/click");
}

TEST_F(ResourceLoaderTest, PreloadReportsProgressForEveryPathAndAnEmptyListCompletesAtOnce) {
    // One of the three paths is cached beforehand, to show that a cached path still counts as a
    // step of the progress.
    loader->LoadSprite(SpritePath(1));
    std::vector<float> progress;
    bool complete = false;
    ResUtils::Preload(
        {SpritePath(0), SpritePath(1), "Test/none"}, [&](float p) { progress.push_back(p); },
        [&] { complete = true; });
    Step(10);
    // One fresh path, one cached and one unknown each move the progress by a third. The unknown
    // one leaves no entry, hence the two cached below.
    EXPECT_EQ(progress, (std::vector<float>{1 / 3.0f, 2 / 3.0f, 1.0f}));
    EXPECT_TRUE(complete);
    EXPECT_TRUE(loader->IsResourceCached(SpritePath(0)));
    EXPECT_EQ(loader->CacheCount(), 2);

    bool emptyDone = false;
    // No frame passes between the call and the check, so completion must be reported inside the
    // call. A single progress report would fail the test.
    ResUtils::Preload<Sprite>(
        {}, [&](float) { ADD_FAILURE(); }, [&] { emptyDone = true; });
    EXPECT_TRUE(emptyDone);
}

TEST_F(ResourceLoaderTest, CleanupDropsEntriesUnreadForSixtySecondsAndUnloadsThem) {
    // With the periodic run off, the explicit call below is the one thing that can drop an entry.
    loader->enableAutoCleanup = false;
    loader->LoadSprite(SpritePath(0));
    loader->LoadSprite(SpritePath(1));
    // Game time and real time advance by the same amount in one long frame.
    Loop::FrameApart(59.0f, 59.0f);
    loader->LoadSprite(SpritePath(1));  // read again at 59 s
    Loop::FrameApart(1.0f, 1.0f);
    loader->CleanupUnusedResources();  // path 0: read 60 s ago; path 1: 1 s ago
    // Path 0's age is exactly the limit, so the limit itself already counts as unread.
    EXPECT_FALSE(loader->IsResourceCached(SpritePath(0)));
    EXPECT_TRUE(loader->IsResourceCached(SpritePath(1)));
    EXPECT_EQ(loader->AccessOrderLength(), 1);
    EXPECT_EQ(Resources::LoadedCount(), 1);  // what the cache let go of was unloaded

    loader->enableAutoCleanup = true;
    // Path 1 was last read at 59 s and the clock now stands at 121 s, so it has gone 62 s unread.
    Loop::FrameApart(61.0f, 61.0f);  // the periodic run, more than 30 s after the last
    EXPECT_FALSE(loader->IsResourceCached(SpritePath(1)));

    loader->enableAutoCleanup = false;
    loader->LoadSprite(SpritePath(1));
    // The entry is now past the limit but stays, since the periodic run is off. The pause below
    // drops it, so pausing does not depend on that switch.
    Loop::FrameApart(61.0f, 61.0f);
    Application::SendPause(false);  // resuming does not clean up; pausing does
    EXPECT_TRUE(loader->IsResourceCached(SpritePath(1)));
    Application::SendPause(true);
    EXPECT_EQ(loader->CacheCount(), 0);
}

TEST_F(ResourceLoaderTest, OneLoaderForTheProcessAndNoneMadeDuringShutdown) {
    // A Ref turns false once its object is destroyed, so this shows that the copy's whole object
    // goes, not just the component.
    Ref<GameObject> copy(GameObject::Create("ResourceLoader"));
    copy->AddComponent<ResourceLoader>();
    Step();
    EXPECT_FALSE(copy);
    EXPECT_EQ(ResourceLoader::Instance(), loader);
    loader->LoadSprite(SpritePath(0));
    // The quit notice must come before the loader is destroyed: after it Instance() answers null
    // instead of making a new loader, and the ResUtils calls fall back to a null sprite and an
    // empty text.
    Application::SendQuit();
    DestroyImmediate(loader->gameObject());
    EXPECT_EQ(ResourceLoader::Instance(), nullptr);
    EXPECT_EQ(FindObjectOfType<ResourceLoader>(true), nullptr);
    EXPECT_EQ(ResUtils::LoadSprite(SpritePath(0)), nullptr);
    EXPECT_EQ(ResUtils::CacheStats(), "");
}

TEST_F(ResourceLoaderTest, DemonstrationLoadsThroughTheCacheAndCleansUpWhenDestroyed) {
    LogCapture log;
    // The paths are set before the first frame, as the component does its loading during the
    // steps.
    auto* demo = GameObject::Create("demo")->AddComponent<ResourceUsageExample>();
    demo->prefabPath = "Test/Prefabs/box";
    demo->spritePath = SpritePath(5);
    demo->audioPath = "Test/Audio/click";
    // Two paths give the 50.0% line looked for below, after the first of them.
    demo->preloadPaths = {SpritePath(6), SpritePath(7)};
    demo->spritePreloadPaths = {SpritePath(8)};
    Step(8);
    for (const char* line : {"异步加载树预制体成功", "异步加载Sprite成功", "预加载进度: 50.0%",
                             "预加载完成！", "Sprite预加载完成"})
        EXPECT_TRUE(log.Contains(LogLevel::Info, line)) << line;
    EXPECT_EQ(demo->GetComponent<AudioSource>()->oneShots().size(), 1u);
    EXPECT_TRUE(loader->IsResourceCached(SpritePath(8)));
    DestroyImmediate(demo->gameObject());
    // The check asks that the cache and its order still agree after the cleanup, not that the
    // cache is empty.
    EXPECT_EQ(loader->CacheCount(), loader->AccessOrderLength());
}

}  // namespace
