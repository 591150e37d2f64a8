/*
 * Turns the command line into checked options and finds the folders the program uses. ParseOptions
 * goes through the arguments once; a refusal prints its reason with the usage and comes back as
 * false, which ends the parsing with no options at all. The default data directory is filled in
 * last, when the arguments left it empty. The folder functions share one way to say that nothing
 * was found, an empty string, and leave it to the caller what to do then.
 */
#include "Options.h"

#include <pwd.h>
#include <unistd.h>

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string_view>
#include <system_error>
#include <vector>

#include "Script.h"
#include "engine/log.h"
#include "engine/scene.h"

namespace {
// The scenes the game registered, for the usage and the check of --scene.
std::string SceneList() {
    std::string list;
    for (const std::string& name : engine::SceneManager::SceneNames())
        list += (list.empty() ? "" : ", ") + name;
    return list;
}

// The whole text has to be the number: "60" passes, "60fps" does not, as the reading stops before
// its end. An unsigned T also refuses "-1". `out` may be written although the answer is false (60
// for "60fps"), so use it on true only. A floating T has to be double, the type ParseFiniteNumber
// writes to.
template <class T>
bool ParseNumber(std::string_view text, T& out) {
    if constexpr (std::is_floating_point_v<T>) {
        return ParseFiniteNumber(text, out);
    } else {
        auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
        return ec == std::errc() && end == text.data() + text.size();
    }
}

// False every time, so that a check can refuse with `return Fail(...)`. The reason may quote an
// argument, hence Printable.
bool Fail(const std::string& reason) {
    std::fprintf(stderr, "game: %s\n%s", engine::Printable(reason).c_str(), Usage().c_str());
    return false;
}
}  // namespace

std::string Usage() {
    return "usage: game [--headless] [--seconds S] [--fps N] [--seed N] [--data-dir DIR] [--scene NAME]\n"
           "            [--script FILE] [--events] [--dump FILE] [--log info|warning|error]\n"
           "            [--screenshot FILE] [--size WxH] [--assets DIR]\n"
           "       game --help | -h | --version\n"
           "scenes: " +
           SceneList() + " (Main by default)\n";
}

std::string Version() {
    return std::string(STUMP_APP_NAME) + " " + STUMP_VERSION + "\n";
}

namespace {
constexpr const char* kProject = STUMP_APP_NAME;

// An absolute path from the environment; a relative one names nothing (it would follow the working
// directory), nor does an empty one.
std::string AbsoluteFromEnvironment(const char* variable) {
    const char* value = std::getenv(variable);
    return value && value[0] == '/' ? value : "";
}

// The user's home: $HOME when it is absolute, else the home the user database gives; empty when
// neither is known.
std::string HomeDirectory() {
    if (std::string home = AbsoluteFromEnvironment("HOME"); !home.empty()) return home;
    // sysconf gives -1 when the system names no size; 16384 bytes are taken then.
    long size = ::sysconf(_SC_GETPW_R_SIZE_MAX);
    std::vector<char> buffer(size > 0 ? static_cast<size_t>(size) : 16384);
    passwd entry{};
    passwd* found = nullptr;
    // getpwuid_r returns 0 for a user without an entry too, leaving `found` null, so both are
    // tested. pw_dir points into `buffer`; the returned string copies it before the buffer goes.
    if (::getpwuid_r(::getuid(), &entry, buffer.data(), buffer.size(), &found) == 0 && found &&
        found->pw_dir && found->pw_dir[0] == '/')
        return found->pw_dir;
    return "";
}

// `$<xdgVariable>/<name>` when the variable is absolute (a relative one is ignored, as the XDG rules
// say), else `<home>/<homeFallback>/<name>`; empty when no home is known.
std::string XdgDirectory(const char* xdgVariable, const char* homeFallback) {
    if (std::string xdg = AbsoluteFromEnvironment(xdgVariable); !xdg.empty()) return xdg + "/" + kProject;
    if (std::string home = HomeDirectory(); !home.empty()) return home + "/" + homeFallback + "/" + kProject;
    return "";
}

bool IsDirectory(const std::filesystem::path& p) {
    std::error_code ec;
    // The error_code form does not throw: a path that cannot be looked at counts as no directory.
    return std::filesystem::is_directory(p, ec);
}
}  // namespace

std::string DefaultDataDirectory() {
    return XdgDirectory("XDG_DATA_HOME", ".local/share");
}

std::string DefaultConfigDirectory() {
    return XdgDirectory("XDG_CONFIG_HOME", ".config");
}

std::string FindAssetDirectory() {
    std::error_code ec;
    // The link names the running program's file, so the search depends neither on the working
    // directory nor on how the program was called.
    std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (ec) return {};
    std::filesystem::path bin = self.parent_path();
    // The first candidate that is a directory wins. The normal form folds the steps up:
    // /usr/bin/../share/x/assets becomes /usr/share/x/assets.
    for (const std::filesystem::path& dir : {bin / STUMP_ASSETS_FROM_BIN, bin / "assets"})
        if (IsDirectory(dir)) return dir.lexically_normal().string();
    return {};
}

std::optional<Options> ParseOptions(int argc, char** argv) {
    Options o;
    // Called on the spot: a `return` in here ends the parsing only, so the default data directory
    // below is filled in at one place for each successful way out, --help among them.
    auto ok = [&]() -> bool {
        for (int i = 1; i < argc; ++i) {
            std::string_view a = argv[i];
            // Moves `i` on to the option's value, so the loop goes on behind it. The next argument
            // is taken whatever it looks like: `--dump --events` names a dump file "--events".
            auto value = [&](std::string_view& out) {
                if (i + 1 >= argc) return Fail(std::string(a) + " needs a value");
                out = argv[++i];
                return true;
            };
            std::string_view v;
            if (a == "--help" || a == "-h") {
                // What stands before --help has been checked, what follows is not read: `--help
                // --bogus` succeeds, `--bogus --help` is refused.
                o.help = true;
                return true;
            } else if (a == "--version") {
                o.version = true;
                return true;
            } else if (a == "--headless") {
                o.headless = true;
            } else if (a == "--events") {
                o.events = true;
            } else if (a == "--seconds") {
                double s = 0;
                if (!value(v)) return false;
                // Read into a local, so that o.seconds stays none until the value has passed; 0 is
                // refused like a negative number.
                if (!ParseNumber(v, s) || !std::isfinite(s) || !(s > 0))
                    return Fail("--seconds takes a finite positive number");
                o.seconds = s;
            } else if (a == "--fps") {
                if (!value(v)) return false;
                // Both limits are allowed: 10 and 1000 pass, 9 and 1001 do not. A refused number
                // may stay in o.fps, but `o` is dropped then.
                if (!ParseNumber(v, o.fps) || o.fps < kMinFps || o.fps > kMaxFps)
                    return Fail("--fps takes a whole number from " + std::to_string(kMinFps) + " to " +
                                std::to_string(kMaxFps) +
                                " (in longer frames the girl's flight home falls through the ground)");
            } else if (a == "--seed") {
                uint64_t s = 0;
                if (!value(v)) return false;
                if (!ParseNumber(v, s)) return Fail("--seed takes a whole number");
                o.seed = s;
            } else if (a == "--data-dir") {
                if (!value(v)) return false;
                if (v.empty()) return Fail("--data-dir takes a directory");
                o.dataDir = v;
            } else if (a == "--assets") {
                if (!value(v)) return false;
                if (v.empty() || !IsDirectory(std::filesystem::path(v)))
                    return Fail("--assets takes an existing directory");
                o.assetsDir = v;
            } else if (a == "--scene") {
                if (!value(v)) return false;
                if (!engine::SceneManager::HasScene(v))
                    return Fail("unknown scene '" + std::string(v) + "'; the scenes are " + SceneList());
                o.scene = v;
            } else if (a == "--script") {
                if (!value(v)) return false;
                o.scriptFile = std::string(v);
            } else if (a == "--dump") {
                if (!value(v)) return false;
                o.dumpFile = v;
            } else if (a == "--log") {
                if (!value(v)) return false;
                if (v == "info")
                    o.logLevel = engine::LogLevel::Info;
                else if (v == "warning")
                    o.logLevel = engine::LogLevel::Warning;
                else if (v == "error")
                    o.logLevel = engine::LogLevel::Error;
                else
                    return Fail("--log takes info, warning or error");
            } else if (a == "--screenshot") {
                if (!value(v)) return false;
                if (v.empty()) return Fail("--screenshot takes a file");
                o.screenshotFile = v;
            } else if (a == "--size") {
                if (!value(v)) return false;
                auto x = v.find('x');
                // "1280x720" splits at index 4 into "1280" and "720"; "1280x720x2" fails, as
                // "720x2" is no number. The missing x is tested first, and each side is parsed
                // before its range is compared.
                if (x == std::string_view::npos || !ParseNumber(v.substr(0, x), o.width) ||
                    !ParseNumber(v.substr(x + 1), o.height) || o.width < 64 || o.height < 64 ||
                    o.width > 8192 || o.height > 8192)
                    return Fail("--size takes WxH, each from 64 to 8192 pixels");
            } else {
                return Fail("unknown option " + std::string(a));
            }
        }
        // Tested after the loop because the two options may come in either order.
        if (o.headless && !o.screenshotFile.empty())
            return Fail("--screenshot needs the window: drop --headless");
        return true;
    }();
    if (!ok) return std::nullopt;
    if (o.dataDir.empty()) o.dataDir = DefaultDataDirectory();
    return o;
}
