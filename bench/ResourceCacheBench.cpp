// The resource cache: a load served from the cache, and a load of a new path into a full cache
// (the least recently used entry is evicted first).
#include <benchmark/benchmark.h>

#include <string>

#include "Tools/ResourceLoader.h"
#include "engine/loop.h"
#include "engine/resources.h"

namespace {
std::string BenchPath(int i) {
    return "Bench/Sprite/" + std::to_string(i);
}
void RegisterSprites(int count) {
    for (int i = 0; i < count; ++i) {
        std::string name = BenchPath(i);
        engine::Resources::Register<engine::Sprite>(name, [name] { return engine::Sprite::Create(name); });
    }
}
}  // namespace

static void BM_CacheHit(benchmark::State& state) {
    engine::Loop::ResetWorld();
    RegisterSprites(100);
    ResourceLoader* loader = ResourceLoader::Instance();
    for (int i = 0; i < 100; ++i) loader->LoadSprite(BenchPath(i));
    const std::string path = BenchPath(42);
    for (auto _ : state) benchmark::DoNotOptimize(loader->LoadSprite(path));
    engine::Loop::ResetWorld();
}
BENCHMARK(BM_CacheHit);

static void BM_CacheMissIntoFullCache(benchmark::State& state) {
    engine::Loop::ResetWorld();
    RegisterSprites(400);
    ResourceLoader* loader = ResourceLoader::Instance();
    std::vector<std::string> paths;
    for (int i = 0; i < 400; ++i) paths.push_back(BenchPath(i));
    for (int i = 0; i < 100; ++i) loader->LoadSprite(paths[i]);
    size_t next = 100;
    // Cycling through 400 paths with room for 100: every load misses and evicts.
    for (auto _ : state) {
        benchmark::DoNotOptimize(loader->LoadSprite(paths[next]));
        next = (next + 1) % paths.size();
    }
    engine::Loop::ResetWorld();
}
BENCHMARK(BM_CacheMissIntoFullCache);
