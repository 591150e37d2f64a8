// The whole cycle headless, as the program plays it: the prepared save and script of
// examples/whole_cycle (day 1 morning to the day-12 ending, the reset to day 1 and the new cycle's
// first night, every night won, a sleep at home each morning), with every scene and template the
// game registers. One iteration
// is one whole run from the scene's load to the script's quit, its save files written for real into
// a fresh data directory (in /dev/shm where there is one).
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "AllocationCounter.h"
#include "Platform.h"
#include "Script.h"
#include "ScriptInput.h"
#include "ScriptPlayer.h"
#include "engine/camera.h"
#include "engine/log.h"
#include "engine/loop.h"
#include "engine/random.h"
#include "engine/report.h"
#include "engine/save.h"
#include "engine/scene.h"
#include "engine/time.h"

namespace {

namespace fs = std::filesystem;
constexpr float kFrame = 1.0f / 60.0f;
const fs::path kExample = fs::path(STUMP_SOURCE_EXAMPLES_DIR) / "whole_cycle";

std::vector<ScriptAction> LoadCycleScript() {
    std::ifstream in(kExample / "cycle.txt");
    std::stringstream text;
    text << in.rdbuf();
    ScriptError error{};
    auto actions = ParseScript(text.str(), error);
    return actions ? std::move(*actions) : std::vector<ScriptAction>{};
}

fs::path FreshDataDirectory() {
    const fs::path base = fs::exists("/dev/shm") ? fs::path("/dev/shm") : fs::temp_directory_path();
    const fs::path dir = base / "stump-whole-cycle-bench";
    fs::remove_all(dir);
    fs::create_directories(dir);
    for (const char* name : {"SaveFile.json", "SaveFileAudo.json"})
        fs::copy_file(kExample / name, dir / name);
    return dir;
}

struct RunResult {
    long frames = 0;
    int nightsWon = 0;
    std::string days;  // the numbers of the days begun, in order, each followed by a space
    int missed = 0;
};

// From the scene's load to the script's quit, the quit calls included.
RunResult PlayCycle(const std::vector<ScriptAction>& script) {
    using namespace engine;
    RunResult result;
    EventReport::SetSink([&result](std::string_view kind, std::string_view payload) {
        if (kind == "battle" && payload == "结束战斗") ++result.nightsWon;
        if (kind == "day") result.days += std::string(payload.substr(0, payload.find(' ') + 1));
        if (kind == "input-missed") ++result.missed;
    });
    Screen::width = 1280;  // the screen the script's click is laid out for
    Screen::height = 720;
    window::HeadlessInput input;
    SceneManager::LoadScene("Main");
    size_t next = 0;
    for (;;) {
        if (!PerformDueActions(script, next, input) || next >= script.size()) break;
        input.BeginFrame();
        Loop::Frame(kFrame);
        ++result.frames;
    }
    Application::SendQuit();
    EventReport::SetSink(nullptr);
    return result;
}

long PeakResidentKiB() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

void BM_WholeCycle(benchmark::State& state) {
    using namespace engine;
    const std::vector<ScriptAction> script = LoadCycleScript();
    if (script.empty()) {
        state.SkipWithError("cannot read examples/whole_cycle/cycle.txt");
        return;
    }
    auto previous = Log::SetSink([](LogLevel, const std::string&) {});
    double gameSeconds = 0, frames = 0, allocations = 0, peakHeap = 0;
    RunResult last;
    for (auto _ : state) {
        state.PauseTiming();
        Loop::ResetWorld();
        Random::InitState(3);
        std::string why;
        if (!platform::UseDataDirectory(FreshDataDirectory().string(), 0, why)) {
            state.SkipWithError(why.c_str());
            break;
        }
        bench::ResetHeapPeak();
        const uint64_t before = bench::Heap().allocations;
        state.ResumeTiming();

        last = PlayCycle(script);

        state.PauseTiming();
        gameSeconds += Time::time;
        frames += static_cast<double>(last.frames);
        allocations += static_cast<double>(bench::Heap().allocations - before);
        peakHeap = std::max(peakHeap, static_cast<double>(bench::Heap().peakBytes));
        state.ResumeTiming();
    }
    Loop::ResetWorld();
    Log::SetSink(previous);
    if (last.nightsWon != 13 || last.days != "2 3 4 5 6 7 8 9 10 11 12 1 2 " || last.missed != 0)
        state.SkipWithError(
            "the cycle did not play through: the game's behaviour changed; run "
            "tests/tools/make_whole_cycle.py again");
    // Game seconds per second of wall time: the multiple of real time.
    state.counters["x_realtime"] = benchmark::Counter(gameSeconds, benchmark::Counter::kIsRate);
    state.counters["game_s"] = gameSeconds / static_cast<double>(state.iterations());
    state.counters["frames"] = frames / static_cast<double>(state.iterations());
    state.counters["allocs_per_frame"] = allocations / frames;
    state.counters["peak_heap_MiB"] = peakHeap / (1024.0 * 1024.0);
    state.counters["peak_rss_MiB"] = static_cast<double>(PeakResidentKiB()) / 1024.0;
}
BENCHMARK(BM_WholeCycle)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

}  // namespace
