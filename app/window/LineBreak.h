#pragma once
// Where a paragraph's lines break when it is wrapped to a width, by the rules of Chinese line
// breaking: a closing mark (the full-width comma, full stop, exclamation, a closing bracket and the
// like) never starts a line and an opening mark (an opening bracket or quote) never ends one; a line that
// would break there hands its last character on to the next line instead. Latin words and numbers are not
// split.
#include <string>
#include <string_view>
#include <vector>

namespace window {

// The units a paragraph wraps by: a run of Latin letters, digits and signs with the spaces after
// it, a "\n", or one other character (with the spaces after it).
std::vector<std::string> BreakUnits(std::string_view text);

// Whether a unit may not start a line (it begins with a closing mark) or end one (it ends with an
// opening mark).
bool NoLineStart(std::string_view unit);
bool NoLineEnd(std::string_view unit);

// The index of the first unit of every line, 0 first. Unit i is widths[i] wide; a line holds at
// most `width` unless one unit alone is wider (0: no wrapping). A "\n" unit ends its line.
std::vector<size_t> LineStarts(const std::vector<std::string>& units, const std::vector<float>& widths,
                               float width);

// The same number of lines as LineStarts gives at `width`, each as even in length as it can be: a
// centred paragraph of two lines reads as two halves, not a full line and a stray word.
std::vector<size_t> BalancedLineStarts(const std::vector<std::string>& units,
                                       const std::vector<float>& widths, float width);

}  // namespace window
