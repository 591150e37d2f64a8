#include "Options.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string_view>
#include <system_error>

namespace {
constexpr const char* kUsage =
    "usage: game [--headless] [--seconds S] [--fps N] [--seed N] [--data-dir DIR] [--scene NAME]\n"
    "            [--script FILE] [--events] [--dump FILE] [--log info|warning|error]\n"
    "            [--screenshot FILE] [--size WxH] [--assets DIR]\n";

template <class T>
bool ParseNumber(std::string_view text, T& out) {
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc() && end == text.data() + text.size();
}

bool Fail(const std::string& reason) {
    std::fprintf(stderr, "game: %s\n%s", reason.c_str(), kUsage);
    return false;
}
}  // namespace

namespace {
constexpr const char* kProject = STUMP_APP_NAME;

// `$<xdgVariable>/<name>`, else `~/<homeFallback>/<name>`, else `./<name>`.
std::string XdgDirectory(const char* xdgVariable, const char* homeFallback) {
    if (const char* xdg = std::getenv(xdgVariable); xdg && *xdg) return std::string(xdg) + "/" + kProject;
    if (const char* home = std::getenv("HOME"); home && *home)
        return std::string(home) + "/" + homeFallback + "/" + kProject;
    return std::string(".") + "/" + kProject;
}

bool IsDirectory(const std::filesystem::path& p) {
    std::error_code ec;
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
    std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (ec) return {};
    std::filesystem::path bin = self.parent_path();
    for (const std::filesystem::path& dir : {bin / STUMP_ASSETS_FROM_BIN, bin / "assets"})
        if (IsDirectory(dir)) return dir.lexically_normal().string();
    return {};
}

std::optional<Options> ParseOptions(int argc, char** argv) {
    Options o;
    auto ok = [&]() -> bool {
        for (int i = 1; i < argc; ++i) {
            std::string_view a = argv[i];
            auto value = [&](std::string_view& out) {
                if (i + 1 >= argc) return Fail(std::string(a) + " needs a value");
                out = argv[++i];
                return true;
            };
            std::string_view v;
            if (a == "--headless") {
                o.headless = true;
            } else if (a == "--events") {
                o.events = true;
            } else if (a == "--seconds") {
                double s = 0;
                if (!value(v)) return false;
                if (!ParseNumber(v, s) || !std::isfinite(s) || !(s > 0))
                    return Fail("--seconds takes a finite positive number");
                o.seconds = s;
            } else if (a == "--fps") {
                if (!value(v)) return false;
                if (!ParseNumber(v, o.fps) || o.fps <= 0 || o.fps > 1000)
                    return Fail("--fps takes a whole number from 1 to 1000");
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
                if (x == std::string_view::npos || !ParseNumber(v.substr(0, x), o.width) ||
                    !ParseNumber(v.substr(x + 1), o.height) || o.width < 64 || o.height < 64 ||
                    o.width > 8192 || o.height > 8192)
                    return Fail("--size takes WxH, each from 64 to 8192 pixels");
            } else {
                return Fail("unknown option " + std::string(a));
            }
        }
        if (o.headless && !o.screenshotFile.empty())
            return Fail("--screenshot needs the window: drop --headless");
        return true;
    }();
    if (!ok) return std::nullopt;
    if (o.dataDir.empty()) o.dataDir = DefaultDataDirectory();
    return o;
}
