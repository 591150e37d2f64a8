#pragma once
// Command-line options of the game program, headless or in its window.
#include <cstdint>
#include <optional>
#include <string>

#include "engine/log.h"

struct Options {
    bool headless = false;          // false: the desktop window
    std::optional<double> seconds;  // game seconds; none: until the game quits
    int fps = 60;
    std::optional<uint64_t> seed;
    std::string dataDir;  // empty: the default data directory
    std::string scene = "Main";
    std::optional<std::string> scriptFile;  // none: no script; an empty name is refused at start
    bool events = false;
    std::string dumpFile;
    engine::LogLevel logLevel = engine::LogLevel::Warning;
    std::string screenshotFile;      // the window's last frame as a PNG
    int width = 1280, height = 720;  // the window's size; headless, the screen size clicks are laid out for
};

// Parses argv; on a bad option writes the reason and the usage to stderr and returns nothing.
std::optional<Options> ParseOptions(int argc, char** argv);
std::string DefaultDataDirectory();
