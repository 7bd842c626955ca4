#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace envlib {

// The default passed to profile reads where an absent key must be told apart from an empty one.
inline constexpr std::string_view kUndefined = "undefined";
// The same for names that come from the product's lists, which may be "undefined" themselves: no
// value read from a line can hold a line break.
inline constexpr std::string_view kAbsentKey = "\n";

// The value of a decimal text as the C library's atoi reads it: blanks, an optional sign, then
// the leading digits; 0 when there are none. Values beyond the range of int are clamped.
int leadingInteger(std::string_view text);

// The value of a decimal text as the C library's atof reads it in the "C" locale: blanks, an
// optional sign, then the longest number that follows; 0 when there is none. The host's locale
// never turns the point into a comma.
double leadingReal(std::string_view text);

// True when a text holds a CR, LF or NUL byte: written into an INI-style file it would end its
// line there and could start a section or key of its own.
bool HoldsLineBreak(std::string_view text);

// A value the user gave was refused because it holds a line break: it cannot be written to
// `fileName` as one line. Nothing of it was written.
std::string LineBreakRefusedMessage(std::string_view fileName);

// The lines of a file's bytes, each with its own line ending (CR LF, LF, a lone CR, or none for
// a last line without one), so a rewrite can keep every line's bytes as they were.
struct TextLine
{
    std::string_view text;
    std::string_view ending;
};
std::vector<TextLine> SplitTextLines(std::string_view bytes);

// Token `n` (from 0) of a separated list; empty runs are not tokens. Returns 0, or -1 with the
// first token when there is no token `n`.
int ListToken(std::string_view value, int n, char separator, std::string& token);

} // namespace envlib
