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
    std::string dataDir;    // empty: the default data directory
    std::string assetsDir;  // empty: the asset folder found from where the program is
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
// The program's folders, all named after it (STUMP_APP_NAME): data under $XDG_DATA_HOME (or
// ~/.local/share), settings under $XDG_CONFIG_HOME (or ~/.config).
std::string DefaultDataDirectory();
std::string DefaultConfigDirectory();
// The asset folder of this program: `../share/<name>/assets` from the program's own folder once
// installed, else `assets` beside it (the build tree); empty when neither is a directory.
std::string FindAssetDirectory();
