#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

// The INI reading rules shared by the profile-string reads, the writes and the file cache.
// Internal to platform.

namespace platform {

std::string_view trimBlanks(std::string_view s);
// One pair of identical outer quotes removed.
std::string_view unquote(std::string_view v);

// One line of the file: where its text ends and where its line break ends.
struct Line
{
    std::size_t begin;
    std::size_t textEnd;
    std::size_t end; // after the line break, if any
};

std::vector<Line> splitLines(std::string_view bytes);

enum class LineKind
{
    Blank,
    Header,
    Comment,
    Entry,  // a line with '='
    Orphan, // any other text: not a key, but part of its section
};

struct ClassifiedLine
{
    LineKind kind;
    std::string_view name;  // section name of a header, key of an entry
    std::string_view value; // trimmed raw value of an entry (quotes still on)
    std::size_t valueStart; // offset in the line where the value region begins (after '=' and blanks)
};

ClassifiedLine classifyLine(std::string_view text);

// The parsed file as the reads need it: the first section of each name and, in it, the first
// value of each key, both under their upper-cased names.
struct ParsedProfile
{
    std::unordered_map<std::string, std::unordered_map<std::string, std::string>> sections;
};

ParsedProfile parseProfile(std::string_view bytes);

} // namespace platform
