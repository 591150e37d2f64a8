#pragma once
// Command-line options of the headless game program.
#include <cstdint>
#include <optional>
#include <string>

#include "engine/log.h"

struct Options {
    bool headless = false;
    std::optional<double> seconds;  // game seconds; none: until the game quits
    int fps = 60;
    std::optional<uint64_t> seed;
    std::string dataDir;  // empty: the default data directory
    std::string scene = "Main";
    std::optional<std::string> scriptFile;  // none: no script; an empty name is refused at start
    bool events = false;
    std::string dumpFile;
    engine::LogLevel logLevel = engine::LogLevel::Warning;
};

// Parses argv; on a bad option writes the reason and the usage to stderr and returns nothing.
std::optional<Options> ParseOptions(int argc, char** argv);
std::string DefaultDataDirectory();
