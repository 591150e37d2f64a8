// The program's command line: the input is its arguments, separated by NUL bytes. What the parser
// accepts must hold what the program relies on.
#include <cmath>
#include <string>
#include <vector>

#include "FuzzSupport.h"
#include "Options.h"
#include "engine/scene.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // The scenes the program registers before it reads its options (their builders are never run).
    static const bool registered = [] {
        for (const char* scene : {"Main", "Home", "Arm", "Bird", "Bottle", "UFO"})
            engine::SceneManager::RegisterScene(scene, {});
        return true;
    }();
    (void)registered;
    std::vector<std::string> args = {"game"};
    std::string current;
    for (size_t i = 0; i < size && args.size() < 64; ++i) {
        if (data[i] == 0) {
            args.push_back(current);
            current.clear();
        } else {
            current += static_cast<char>(data[i]);
        }
    }
    if (!current.empty()) args.push_back(current);
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    auto o = ParseOptions(static_cast<int>(args.size()), argv.data());
    if (!o || o->help || o->version) return 0;
    fuzz::Check(!o->seconds || (std::isfinite(*o->seconds) && *o->seconds > 0),
                "--seconds not finite above 0");
    fuzz::Check(o->fps >= kMinFps && o->fps <= kMaxFps, "--fps outside its range");
    fuzz::Check(engine::SceneManager::HasScene(o->scene), "an unknown scene accepted");
    fuzz::Check(o->width >= 64 && o->width <= 8192 && o->height >= 64 && o->height <= 8192,
                "--size outside 64..8192");
    fuzz::Check(!o->dataDir.empty() || DefaultDataDirectory().empty(), "no data directory");
    fuzz::Check(!(o->headless && !o->screenshotFile.empty()), "a screenshot without the window");
    return 0;
}
