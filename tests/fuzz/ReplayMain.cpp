// Runs a fuzzer's entry point over kept inputs, without libFuzzer: each argument is a file or a
// directory of files (the seed corpus and every input that once found a fault). The ordinary test
// builds run every fuzzer this way, so a fault that comes back fails the tests.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>

#include "FuzzSupport.h"

namespace fs = std::filesystem;

int main(int argc, char** argv) {
    std::set<fs::path> files;  // sorted: the same order every run
    for (int i = 1; i < argc; ++i) {
        fs::path p = argv[i];
        if (fs::is_directory(p)) {
            for (auto& e : fs::recursive_directory_iterator(p))
                if (e.is_regular_file()) files.insert(e.path());
        } else {
            files.insert(p);
        }
    }
    if (files.empty()) {
        std::fprintf(stderr, "replay: no inputs given\n");
        return 1;
    }
    for (const fs::path& f : files) {
        std::ifstream in(f, std::ios::binary);
        std::string data((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        LLVMFuzzerTestOneInput(reinterpret_cast<const uint8_t*>(data.data()), data.size());
    }
    std::printf("replay: %zu inputs ran\n", files.size());
    return 0;
}
