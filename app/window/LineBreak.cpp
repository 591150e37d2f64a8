#include "LineBreak.h"

#include <algorithm>
#include <array>

namespace window {

namespace {

// Bytes of the UTF-8 character starting at s[i].
size_t CharLength(std::string_view s, size_t i) {
    unsigned char c = static_cast<unsigned char>(s[i]);
    size_t n = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : (c >> 3) == 0x1E ? 4 : 1;
    return std::min(n, s.size() - i);
}

bool IsLatin(char c) {
    return static_cast<unsigned char>(c) < 0x80 && c != ' ' && c != '\n';
}

// Marks that close a phrase (and so belong to the character before them): the full-width comma,
// full stop, enumeration comma, exclamation, question, colon, semicolon, the closing brackets and
// quotes, the ellipsis, dash, wave dash, middle dot, percent, ditto and iteration marks; and marks
// that open one: the opening brackets and quotes. Written by code point.
constexpr std::array<std::string_view, 25> kClosing = {
    "\uFF0C", "\u3002", "\u3001", "\uFF01", "\uFF1F", "\uFF1A", "\uFF1B", "\uFF09", "\u300D",
    "\u300F", "\u3011", "\u300B", "\u3009", "\u3015", "\uFF3D", "\uFF5D", "\u201D", "\u2019",
    "\u2026", "\u2014", "\uFF5E", "\u00B7", "\uFF05", "\u3003", "\u3005"};
constexpr std::array<std::string_view, 11> kOpening = {"\uFF08", "\u300C", "\u300E", "\u3010",
                                                       "\u300A", "\u3008", "\u3014", "\uFF3B",
                                                       "\uFF5B", "\u201C", "\u2018"};
constexpr std::string_view kClosingLatin = ",.!?:;)]}%";
constexpr std::string_view kOpeningLatin = "([{";

bool Among(std::string_view c, const auto& marks) {
    return std::find(marks.begin(), marks.end(), c) != marks.end();
}

std::string_view FirstChar(std::string_view unit) {
    return unit.substr(0, unit.empty() ? 0 : CharLength(unit, 0));
}

std::string_view LastChar(std::string_view unit) {
    while (!unit.empty() && unit.back() == ' ') unit.remove_suffix(1);
    size_t i = unit.size();
    while (i > 0 && (static_cast<unsigned char>(unit[i - 1]) & 0xC0) == 0x80) --i;  // continuation bytes
    return unit.substr(i > 0 ? i - 1 : 0);
}

bool BadBreak(const std::vector<std::string>& units, size_t at) {
    return NoLineStart(units[at]) || NoLineEnd(units[at - 1]);
}

}  // namespace

std::vector<std::string> BreakUnits(std::string_view s) {
    std::vector<std::string> out;
    size_t i = 0;
    while (i < s.size()) {
        if (s[i] == ' ' && !out.empty() && out.back() != "\n") {
            out.back() += ' ';
            ++i;
        } else if (IsLatin(s[i])) {
            size_t j = i;
            while (j < s.size() && IsLatin(s[j])) ++j;
            out.emplace_back(s.substr(i, j - i));
            i = j;
        } else {
            size_t n = CharLength(s, i);
            out.emplace_back(s.substr(i, n));
            i += n;
        }
    }
    return out;
}

bool NoLineStart(std::string_view unit) {
    std::string_view c = FirstChar(unit);
    return Among(c, kClosing) || (c.size() == 1 && kClosingLatin.find(c[0]) != std::string_view::npos);
}

bool NoLineEnd(std::string_view unit) {
    std::string_view c = LastChar(unit);
    return Among(c, kOpening) || (c.size() == 1 && kOpeningLatin.find(c[0]) != std::string_view::npos);
}

std::vector<size_t> LineStarts(const std::vector<std::string>& units, const std::vector<float>& widths,
                               float width) {
    std::vector<size_t> starts{0};
    size_t start = 0;
    float used = 0;
    for (size_t i = 0; i < units.size(); ++i) {
        if (units[i] == "\n") {
            start = i + 1;
            starts.push_back(start);
            used = 0;
            continue;
        }
        if (width > 0 && i > start && used + widths[i] > width) {
            // Break before unit i, or earlier where breaking before i would start a line with a
            // closing mark or end one with an opening mark; where no place in the line will do,
            // before i all the same.
            size_t at = i;
            while (at > start + 1 && BadBreak(units, at)) --at;
            if (BadBreak(units, at)) at = i;
            start = at;
            starts.push_back(start);
            used = 0;
            for (size_t k = at; k < i; ++k) used += widths[k];
        }
        used += widths[i];
    }
    return starts;
}

std::vector<size_t> BalancedLineStarts(const std::vector<std::string>& units,
                                       const std::vector<float>& widths, float width) {
    std::vector<size_t> greedy = LineStarts(units, widths, width);
    if (width <= 0 || greedy.size() < 2) return greedy;
    // The narrowest width that keeps the number of lines: found by halving, to a pixel.
    float lo = *std::max_element(widths.begin(), widths.end()), hi = width;
    std::vector<size_t> best = greedy;
    while (hi - lo > 1.0f) {
        float mid = (lo + hi) * 0.5f;
        std::vector<size_t> tried = LineStarts(units, widths, mid);
        if (tried.size() == greedy.size()) {
            hi = mid;
            best = std::move(tried);
        } else {
            lo = mid;
        }
    }
    return best;
}

}  // namespace window
