// The effect pool and the message feed in steady play: a night's souls spawned and given back, and
// a burst of messages through a warm feed, neither making new objects.
#include <benchmark/benchmark.h>

#include <string>

#include "Events/GameEvents.h"
#include "Pool/VfxFxPool.h"
#include "ScriptableObject/VFXItemSO.h"
#include "UI/MessScrollingPromptPanel.h"
#include "engine/loop.h"
#include "engine/object.h"
#include "engine/ui.h"

// 20 souls out at once and all back within a frame, a frame after another.
static void BM_SoulSpawnAndRelease(benchmark::State& state) {
    engine::Loop::ResetWorld();
    auto* pool = engine::GameObject::Create("VfxFxPool")->AddComponent<VfxFxPool>();
    VFXItemSO soul;
    soul.vfxItem = "灵魂";
    std::vector<engine::GameObject*> out(20);
    for (auto _ : state) {
        for (auto*& go : out) go = pool->SpawnExplosion(&soul, {0, 0, 0});
        for (auto* go : out) pool->ReleaseExplosion(go);
        engine::Loop::Frame(1.0f / 60.0f);
    }
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(out.size()));
    state.counters["objects"] = static_cast<double>(pool->transform()->childCount());
    engine::Loop::ResetWorld();
}
BENCHMARK(BM_SoulSpawnAndRelease);

// Six messages in one frame, then the frames until they have all left the feed.
static void BM_FeedBurst(benchmark::State& state) {
    engine::Loop::ResetWorld();
    engine::GameObject* canvas = engine::GameObject::Create("Canvas");
    auto* panel =
        engine::GameObject::Create("消息提示", canvas->transform())->AddComponent<MessScrollingPromptPanel>();
    const std::string text = "太重了，我拿不了更多物品！";
    for (auto _ : state) {
        for (int i = 0; i < 6; ++i) GameEvents::OnShowMessageEvent.Invoke(text);
        engine::Loop::Frames(180, 1.0f / 60.0f);
    }
    state.SetItemsProcessed(state.iterations() * 6);
    state.counters["lines"] = static_cast<double>(panel->transform()->childCount());
    engine::Loop::ResetWorld();
}
BENCHMARK(BM_FeedBurst)->Unit(benchmark::kMicrosecond);
