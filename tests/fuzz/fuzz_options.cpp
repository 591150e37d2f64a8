// The program's command line: the input is its arguments, separated by NUL bytes. What the parser
// accepts must hold what the program relies on.
#include <cmath>
#include <string>
#include <vector>

#include "FuzzSupport.h"
#include "Options.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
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
    if (!o) return 0;
    fuzz::Check(!o->seconds || (std::isfinite(*o->seconds) && *o->seconds > 0),
                "--seconds not finite above 0");
    fuzz::Check(o->fps >= 1 && o->fps <= 1000, "--fps outside 1..1000");
    fuzz::Check(o->width >= 64 && o->width <= 8192 && o->height >= 64 && o->height <= 8192,
                "--size outside 64..8192");
    fuzz::Check(!o->dataDir.empty(), "no data directory");
    fuzz::Check(!(o->headless && !o->screenshotFile.empty()), "a screenshot without the window");
    return 0;
}
