// A --script file as the program reads it: parsed whole; what it accepts must hold what the program
// relies on when it carries the actions out.
#include <cmath>
#include <set>

#include "FuzzSupport.h"
#include "Script.h"

// Holds the parser to both outcomes: a refusal has to explain itself, and an accepted script has
// each action checked in file order, since later times are compared with earlier ones.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const std::set<std::string> kKnown = {"press", "stick",  "release", "tap",     "answer", "key",
                                                 "pause", "resume", "quit",    "keydown", "keyup",  "click"};
    ScriptError error{};
    auto actions = ParseScript(std::string(reinterpret_cast<const char*>(data), size), error);
    if (!actions) {
        fuzz::Check(error.line >= 1 && !error.reason.empty(), "a refused script without a line and reason");
        return 0;
    }
    // Starting at 0 also rules out a negative first time. Equal times pass: 0.5, 0.5 is fine, 0.5,
    // 0.4 is not.
    double last = 0;
    for (const ScriptAction& a : *actions) {
        // The finite test matters for infinity, which would satisfy the comparison alone.
        fuzz::Check(std::isfinite(a.time) && a.time >= last, "times not finite or going backwards");
        last = a.time;
        fuzz::Check(kKnown.count(a.action) == 1, "unknown action accepted: " + a.action);
        // A NaN axis fails too, as it compares false with 1.
        if (a.action == "stick")
            fuzz::Check(a.args.size() == 2 && std::fabs(a.x) <= 1 && std::fabs(a.y) <= 1,
                        "stick out of -1..1");
        if (a.action == "click")
            fuzz::Check(a.args.size() == 2 && a.x >= 0 && a.y >= 0 && a.x <= 8192 && a.y <= 8192,
                        "click out of 0..8192");
        if (a.action == "press" || a.action == "tap" || a.action == "key" || a.action == "answer")
            fuzz::Check(a.args.size() == 1, a.action + " without its one argument");
        // Searching back from position 0 can match only at the start, so this is a prefix test.
        fuzz::Check(a.text.rfind(a.action, 0) == 0, "an action's text does not name it");
    }
    return 0;
}
