/*
 * Helpers for reading and rewriting INI-style text files. SplitTextLines and HoldsLineBreak let a
 * rewrite keep each line's bytes and refuse values that would break a line. leadingInteger and
 * leadingReal copy atoi and atof in the "C" locale, with int clamping and atof's overflow results.
 * ListToken picks one token from the first line of a separated list.
 */
#include "envlib/TextHelpers.h"

#include <algorithm>
#include <charconv>
#include <climits>
#include <cmath>
#include <system_error>
#include <vector>

namespace envlib {

std::vector<TextLine> SplitTextLines(std::string_view bytes)
{
    std::vector<TextLine> lines;
    std::size_t pos = 0;
    while (pos < bytes.size()) {
        // A line ends at the first CR or LF. With none left, the end is clamped to the size, so a
        // last line without a break gets an empty ending.
        const std::size_t end = std::min(bytes.find_first_of("\r\n", pos), bytes.size());
        std::size_t next = end;
        if (next < bytes.size())
            next += bytes[next] == '\r' && next + 1 < bytes.size() && bytes[next + 1] == '\n' ? 2 : 1;
        lines.push_back({bytes.substr(pos, end - pos), bytes.substr(end, next - end)});
        pos = next;
    }
    return lines;
}

bool HoldsLineBreak(std::string_view text)
{
    // The explicit length of 3 keeps the NUL in the set; a plain literal would end before it.
    return text.find_first_of(std::string_view("\r\n\0", 3)) != std::string_view::npos;
}

std::string LineBreakRefusedMessage(std::string_view fileName)
{
    return "The value entered holds a line break and cannot be written to " + std::string(fileName) +
           " as one line.\n\nRemove the line break and try again. The setting was not saved.";
}

namespace {

// The prefix atoi and atof skip: white space, then one optional sign. Returns the index after it.
std::size_t skipSpaceAndSign(std::string_view text, bool& negative)
{
    std::size_t i = 0;
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t' || text[i] == '\n' || text[i] == '\r' ||
                               text[i] == '\v' || text[i] == '\f'))
        ++i;
    negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        negative = text[i] == '-';
        ++i;
    }
    return i;
}

} // namespace

int leadingInteger(std::string_view text)
{
    bool negative = false;
    std::size_t i = skipSpaceAndSign(text, negative);
    long long value = 0;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
        value = value * 10 + (text[i] - '0');
        // Capping at INT_MAX+1 stops long digit runs from overflowing and still lets "-2147483648"
        // come out as INT_MIN. For example, "99999999999" caps at 2147483648 and returns INT_MAX.
        if (value > static_cast<long long>(INT_MAX) + 1)
            value = static_cast<long long>(INT_MAX) + 1;
    }
    if (negative)
        value = -value;
    if (value > INT_MAX)
        return INT_MAX;
    if (value < INT_MIN)
        return INT_MIN;
    return static_cast<int>(value);
}

double leadingReal(std::string_view text)
{
    bool negative = false;
    std::size_t i = skipSpaceAndSign(text, negative);
    // from_chars takes no sign of its own here: a second sign is no number, as for atof.
    if (i == text.size() || text[i] == '+' || text[i] == '-')
        return 0.0;
    const std::string_view rest = text.substr(i);
    double value = 0.0;
    const auto [end, error] = std::from_chars(rest.data(), rest.data() + rest.size(), value);
    if (error == std::errc::invalid_argument)
        return 0.0;
    if (error == std::errc::result_out_of_range) {
        // atof gives 0 for a number too small and HUGE_VAL for one too large.
        const std::string_view number = rest.substr(0, static_cast<std::size_t>(end - rest.data()));
        // An exponent with a minus sign means underflow, so "1e-400" gives 0 and "1e400" gives
        // HUGE_VAL.
        const std::size_t exponent = number.find_first_of("eE");
        const bool tiny =
            exponent != std::string_view::npos && exponent + 1 < number.size() && number[exponent + 1] == '-';
        value = tiny ? 0.0 : HUGE_VAL;
    }
    // The sign is applied last, so "-1e400" gives -HUGE_VAL.
    return negative ? -value : value;
}

int ListToken(std::string_view value, int n, char separator, std::string& token)
{
    // Only the first line of the value counts. Trailing blanks are cut before tabs become spaces.
    std::string text(value.substr(0, std::min(value.find_first_of("\r\n"), value.size())));
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t'))
        text.pop_back();
    std::replace(text.begin(), text.end(), '\t', ' ');

    std::vector<std::string_view> tokens;
    const std::string_view all(text);
    std::size_t pos = 0;
    while (pos < all.size()) {
        const std::size_t end = std::min(all.find(separator, pos), all.size());
        // Empty runs are skipped, so "a,,b" split on ',' gives "a" and "b", and token 1 is "b".
        if (end > pos)
            tokens.push_back(all.substr(pos, end - pos));
        pos = end + 1;
    }
    if (n >= 0 && static_cast<std::size_t>(n) < tokens.size()) {
        token = std::string(tokens[static_cast<std::size_t>(n)]);
        return 0;
    }
    // A negative or too-large n also lands here. An all-separator or empty value gives the empty
    // token.
    token = tokens.empty() ? std::string() : std::string(tokens.front());
    return -1;
}

} // namespace envlib
