/*
 * Turns tagged text into runs of one colour in a single pass from left to right. The parser keeps
 * a stack of colours with the base at the bottom and a buffer of pending text, which it closes
 * into a run at each colour tag and at the end. Colour values go through the same parser that is
 * open to other callers.
 */
#include "RichText.h"

#include <charconv>
#include <utility>

namespace window {

using engine::Color;

namespace {

// Matched exactly and in lower case, so "Red" finds nothing.
constexpr std::pair<std::string_view, uint32_t> kNamed[] = {
    {"aqua", 0x00FFFF},    {"black", 0x000000},    {"blue", 0x0000FF},      {"brown", 0xA52A2A},
    {"cyan", 0x00FFFF},    {"darkblue", 0x0000A0}, {"fuchsia", 0xFF00FF},   {"green", 0x008000},
    {"grey", 0x808080},    {"gray", 0x808080},     {"lightblue", 0xADD8E6}, {"lime", 0x00FF00},
    {"magenta", 0xFF00FF}, {"maroon", 0x800000},   {"navy", 0x000080},      {"olive", 0x808000},
    {"orange", 0xFFA500},  {"purple", 0x800080},   {"red", 0xFF0000},       {"silver", 0xC0C0C0},
    {"teal", 0x008080},    {"white", 0xFFFFFF},    {"yellow", 0xFFFF00},
};

Color FromRgb(uint32_t rgb, float a = 1.0f) {
    return {static_cast<float>((rgb >> 16) & 0xFF) / 255.0f, static_cast<float>((rgb >> 8) & 0xFF) / 255.0f,
            static_cast<float>(rgb & 0xFF) / 255.0f, a};
}

bool StartsWith(std::string_view s, std::string_view p) {
    return s.substr(0, p.size()) == p;
}

}  // namespace

bool ParseColor(std::string_view value, Color& out) {
    // One pair of matching quotes is dropped; the size test keeps a lone quote from counting as
    // both ends.
    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front())
        value = value.substr(1, value.size() - 2);
    if (StartsWith(value, "#")) {
        std::string_view hex = value.substr(1);
        if (hex.size() != 6 && hex.size() != 8) return false;
        uint32_t v = 0;
        auto [end, ec] = std::from_chars(hex.data(), hex.data() + hex.size(), v, 16);
        // The end check refuses a value whose digits stop early, such as "#12G456"; `out` is then
        // left untouched.
        if (ec != std::errc() || end != hex.data() + hex.size()) return false;
        // With eight digits the alpha is the lowest byte: #FF880080 gives FF8800 and 128/255,
        // about 0.5.
        out = hex.size() == 6 ? FromRgb(v) : FromRgb(v >> 8, static_cast<float>(v & 0xFF) / 255.0f);
        return true;
    }
    for (auto [name, rgb] : kNamed)
        if (value == name) {
            out = FromRgb(rgb);
            return true;
        }
    return false;
}

std::vector<TextRun> ParseRichText(std::string_view text, Color base) {
    std::vector<TextRun> runs;
    std::vector<Color> stack{base};
    std::string current;
    auto flush = [&] {
        // The run takes the colour on top of the stack, so a flush has to come before any push or
        // pop.
        if (!current.empty()) runs.push_back({std::move(current), stack.back()});
        current.clear();
    };
    size_t i = 0;
    while (i < text.size()) {
        if (text[i] == '<') {
            size_t close = text.find('>', i);
            if (close != std::string_view::npos) {
                std::string_view tag = text.substr(i + 1, close - i - 1);
                Color c;
                bool known = true;
                if (StartsWith(tag, "color=") && ParseColor(tag.substr(6), c)) {
                    flush();
                    // A tag's alpha is scaled by the base's, so text faded as a whole fades in its
                    // coloured words too.
                    c.a *= base.a;
                    stack.push_back(c);
                } else if (tag == "/color") {
                    flush();
                    // The base stays on the stack, so a stray closing tag does no harm to
                    // `back()`.
                    if (stack.size() > 1) stack.pop_back();
                } else if (!(tag == "b" || tag == "/b" || tag == "i" || tag == "/i" || tag == "/size" ||
                             StartsWith(tag, "size="))) {
                    known = false;
                }
                if (known) {
                    i = close + 1;
                    continue;
                }
            }
        }
        // Only the '<' is copied and the scan resumes right after it, so in "a < b <b>c" the later
        // <b> is still found and dropped.
        current += text[i++];
    }
    flush();
    return runs;
}

}  // namespace window
