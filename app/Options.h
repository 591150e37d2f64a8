#pragma once
// Command-line options of the game program, headless or in its window.
#include <cstdint>
#include <optional>
#include <string>

#include "engine/log.h"

// The frame rates --fps takes: in longer frames than 1/10 s the girl's flight home, whose height is
// set once a frame while the physics steps pull her down, would take her through the ground.
constexpr int kMinFps = 10;
constexpr int kMaxFps = 1000;

struct Options {
    bool help = false;              // --help or -h: the usage on stdout, nothing else
    bool version = false;           // --version: the version on stdout, nothing else
    bool headless = false;          // false: the desktop window
    std::optional<double> seconds;  // game seconds; none: until the game quits
    int fps = 60;
    std::optional<uint64_t> seed;
    std::string dataDir;         // empty: no --data-dir and no default one could be found (no home)
    std::string assetsDir;       // empty: the asset folder found from where the program is
    std::string scene = "Main";  // one of the scenes registered before the options are read
    std::optional<std::string> scriptFile;  // none: no script; an empty name is refused at start
    bool events = false;
    std::string dumpFile;
    engine::LogLevel logLevel = engine::LogLevel::Warning;
    std::string screenshotFile;      // the window's last frame as a PNG
    int width = 1280, height = 720;  // the window's size; headless, the screen size clicks are laid out for
};

// Parses argv (the game's scenes registered first, so that --scene is checked); on a bad option
// writes the reason and the usage to stderr and returns nothing. --help, -h and --version end the
// parsing where they stand.
std::optional<Options> ParseOptions(int argc, char** argv);
// The usage, with the names of the registered scenes; the program's name and version, one line.
std::string Usage();
std::string Version();
// The program's folders, all named after it (STUMP_APP_NAME): data under $XDG_DATA_HOME (or
// ~/.local/share), settings under $XDG_CONFIG_HOME (or ~/.config). Only absolute paths count: a
// relative XDG variable is ignored, and without an absolute $HOME the home is the one the user
// database gives. Empty when no home is known.
std::string DefaultDataDirectory();
std::string DefaultConfigDirectory();
// The asset folder of this program: `../share/<name>/assets` from the program's own folder once
// installed, else `assets` beside it (the build tree); empty when neither is a directory.
std::string FindAssetDirectory();
