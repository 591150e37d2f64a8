#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>

#include "engine/save.h"

using namespace engine;

// One key saved into a save file that already holds 200 keys: the whole file is replaced atomically.
static void BM_SaveOneKeyInto200KeyFile(benchmark::State& state) {
    auto dir = std::filesystem::temp_directory_path() / ("persist-bench-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    SaveFiles::SetDataDirectory(dir);
    SaveFiles::SaveMany("SaveFile", [](SaveFiles::Batch& b) {
        for (int i = 0; i < 200; ++i) b.Save("key" + std::to_string(i), i * 0.5f);
    });
    int n = 0;
    for (auto _ : state) benchmark::DoNotOptimize(SaveFiles::Save("key17", ++n));
    SaveFiles::UseMemoryBackend();
    std::filesystem::remove_all(dir);
}
BENCHMARK(BM_SaveOneKeyInto200KeyFile)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);
