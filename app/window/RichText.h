#pragma once
// Rich-text colour tags as the interface's texts carry them: "<color=red>word</color>" or
// "<color=#FF8800>". Other known tags (<b>, <i>, <size=..>) are dropped and their text kept; a
// '<' that opens no known tag stays as written.
#include <string>
#include <string_view>
#include <vector>

#include "engine/math.h"

namespace window {

struct TextRun {
    std::string text;
    engine::Color color;
};

// Splits the text into runs of one colour, `base` outside any tag; empty runs are left out.
std::vector<TextRun> ParseRichText(std::string_view text, engine::Color base);
// A colour by name (red, blue, orange ...) or as #RRGGBB / #RRGGBBAA.
bool ParseColor(std::string_view value, engine::Color& out);

}  // namespace window
