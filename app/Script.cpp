/*
 * Reads a script into a list of timed actions, all checked before the first one is played. Each
 * line loses its comment, is split at white space and is tested against the table of actions; the
 * first bad line gives up the whole script. The numbers of stick and click are converted here, so
 * the player needs no parsing of its own.
 */
#include "Script.h"

#include <locale.h>

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <map>
#include <sstream>

namespace {
struct Arity {
    size_t min, max;
};
// PerformAction compares the same names. One added here alone would parse, then do nothing and not
// be reported as missed.
const std::map<std::string, Arity> kActions = {
    {"press", {1, 1}},  {"stick", {2, 2}},   {"release", {0, 0}}, {"tap", {1, 1}},
    {"answer", {1, 1}}, {"key", {1, 1}},     {"pause", {0, 0}},   {"resume", {0, 0}},
    {"quit", {0, 0}},   {"keydown", {1, 1}}, {"keyup", {1, 1}},   {"click", {2, 2}},
};

}  // namespace

// "nan" and "inf" are refused too because a NaN time would defeat the order check.
bool ParseFiniteNumber(std::string_view text, double& out) {
    const char* first = text.data();
    const char* last = first + text.size();
    double value = 0;
    auto [end, ec] = std::from_chars(first, last, value);
    // Tested before the range error, so "1e999x" is refused for its tail.
    if (end != last) return false;
    if (ec == std::errc::result_out_of_range) {
        // Well formed, beyond a double's range: the C library gives the nearest value, which is
        // finite when the number underflows and infinite when it is too large.
        static const locale_t c = ::newlocale(LC_ALL_MASK, "C", locale_t{});
        // strtod needs a terminating null, which a string_view does not promise. The "C" locale
        // keeps the point as the decimal sign.
        const std::string copy(text);
        value = c ? ::strtod_l(copy.c_str(), nullptr, c) : std::strtod(copy.c_str(), nullptr);
    } else if (ec != std::errc()) {
        // Empty text ends up here: its end equals `last`, so the test above lets it by.
        return false;
    }
    if (!std::isfinite(value)) return false;
    out = value;
    return true;
}

std::optional<std::vector<ScriptAction>> ParseScript(const std::string& content, ScriptError& error) {
    std::vector<ScriptAction> actions;
    std::istringstream in(content);
    std::string line;
    int number = 0;
    double last = 0;
    auto fail = [&](const std::string& reason) {
        error = {number, reason};
        return std::nullopt;
    };
    while (std::getline(in, line)) {
        ++number;
        // The cut falls inside a word too: "1 tap A#2" taps A.
        if (auto hash = line.find('#'); hash != std::string::npos) line.resize(hash);
        std::istringstream words(line);
        std::vector<std::string> w;
        for (std::string x; words >> x;) w.push_back(x);
        if (w.empty()) continue;
        ScriptAction a;
        if (!ParseFiniteNumber(w[0], a.time) || a.time < 0)
            return fail("time must be a number of seconds, not '" + w[0] + "'");
        // Equal times are allowed and keep their order in the file. PerformDueActions stops at the
        // first action not yet due, so it relies on this order.
        if (a.time < last) return fail("times must not go backwards");
        last = a.time;
        if (w.size() < 2) return fail("missing action");
        a.action = w[1];
        auto it = kActions.find(a.action);
        if (it == kActions.end()) return fail("unknown action '" + a.action + "'");
        a.args.assign(w.begin() + 2, w.end());
        // From here on the arguments read by index below are known to exist.
        if (a.args.size() < it->second.min || a.args.size() > it->second.max)
            return fail("wrong number of arguments for " + a.action);
        if (a.action == "stick") {
            // Read as double, stored as the float it is used as: tiny values become 0, never an error.
            double d[2] = {0, 0};
            for (size_t k = 0; k < 2; ++k)
                if (!ParseFiniteNumber(a.args[k], d[k]) || d[k] < -1 || d[k] > 1)
                    return fail("stick directions must lie in -1..1");
            a.x = static_cast<float>(d[0]);
            a.y = static_cast<float>(d[1]);
        }
        if (a.action == "click") {
            double d[2] = {0, 0};
            for (size_t k = 0; k < 2; ++k)
                if (!ParseFiniteNumber(a.args[k], d[k]) || d[k] < 0 || d[k] > 8192)
                    return fail("click takes pixel positions from 0 to 8192");
            a.x = static_cast<float>(d[0]);
            a.y = static_cast<float>(d[1]);
        }
        if (a.action == "answer" && a.args[0] != "yes" && a.args[0] != "no")
            return fail("answer takes yes or no");
        // Rebuilt from the words, without the time: "3   tap   A" gives "tap A".
        a.text = a.action;
        for (auto& x : a.args) a.text += " " + x;
        actions.push_back(std::move(a));
    }
    return actions;
}
