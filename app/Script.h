#pragma once
// Timed input for the program: one action per line, "<seconds> <action> [args]".
#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct ScriptAction {
    double time = 0;  // game seconds since start
    std::string
        action;  // press, stick, release, tap, answer, key, keydown, keyup, click, pause, resume, quit
    std::vector<std::string> args;
    float x = 0, y = 0;  // stick: the direction; click: the pixel; read once by the parser
    std::string text;    // the action as written, for input-missed events
};

struct ScriptError {
    int line;
    std::string reason;
};

// A finite number as written in full, read as the nearest double: one too small for a double reads
// as 0 or the nearest subnormal; "nan", "inf" and numbers too large for a double are refused.
bool ParseFiniteNumber(std::string_view text, double& out);

// Parses the whole script; the first malformed line is reported in `error`.
std::optional<std::vector<ScriptAction>> ParseScript(const std::string& content, ScriptError& error);
