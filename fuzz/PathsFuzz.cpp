// The functions that turn text into paths and names. Whatever passes IsContainedPath, joined to
// a root, resolves below it; findFiles lists exactly the names it should, in its order;
// matchesWildcard agrees with a plain recursive matcher; text survives the code-page round trip;
// split lines and tokens put back together give the input; region substitution as specified.
#include "FuzzSupport.h"

#include "envlib/TextHelpers.h"
#include "platform/FileCache.h"
#include "platform/FileSystem.h"
#include "platform/PathCheck.h"
#include "platform/TextCodec.h"
#include "terraintool/FeatureTree.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

using fuzzsupport::require;
namespace fs = std::filesystem;

namespace {

// The path as the operating system takes it: its bytes up to the first NUL, "." and ".."
// applied.
fs::path asTheSystemSeesIt(const fs::path& host)
{
    const std::string& s = host.native();
    return fs::path(s.substr(0, s.find('\0'))).lexically_normal();
}

bool below(const fs::path& path, const fs::path& root)
{
    const auto [r, p] = std::mismatch(root.begin(), root.end(), path.begin(), path.end());
    return r == root.end() && p != path.end();
}

void containment(const std::string& root, std::string_view name)
{
    // A few folders in other letter cases, so resolution walks existing names too.
    platform::createFolders(root + "/Scenery/World");
    const bool contained = platform::IsContainedPath(name);
    require(!platform::IsContainedName(name) ||
                (contained && name.find_first_of("\\/") == std::string_view::npos),
            "IsContainedName passed what IsContainedPath does not");
    if (!contained)
        return;
    const fs::path rootHost = fs::path(root).lexically_normal();
    require(below(asTheSystemSeesIt(platform::toHostPath(root + "\\" + std::string(name))), rootHost),
            "a contained name joined to the root resolves outside it");
    require(below(asTheSystemSeesIt(platform::toHostPath(root + "/sCENERY\\" + std::string(name))), rootHost),
            "a contained name joined to a folder below the root resolves outside it");
    // A drive letter maps into the prefix's device folder.
    ::setenv("WINEPREFIX", root.c_str(), 1);
    require(below(asTheSystemSeesIt(platform::toHostPath("q:\\" + std::string(name))),
                  rootHost / "dosdevices" / "q:"),
            "a contained name below a drive resolves outside the drive's folder");
}

// '*' any run, '?' any one byte, letters folded as the file system folds them. A table of
// which suffixes match, so that runs of '*' cost no more than other characters.
bool globMatch(std::string_view name, std::string_view pattern)
{
    // at[i][j]: name from i matches pattern from j.
    std::vector<std::vector<char>> at(name.size() + 1, std::vector<char>(pattern.size() + 1, 0));
    at[name.size()][pattern.size()] = 1;
    for (std::size_t i = name.size() + 1; i-- > 0;)
        for (std::size_t j = pattern.size(); j-- > 0;) {
            if (pattern[j] == '*')
                at[i][j] = at[i][j + 1] || (i < name.size() && at[i + 1][j]);
            else
                at[i][j] =
                    i < name.size() &&
                    (pattern[j] == '?' || platform::foldUpper(static_cast<unsigned char>(pattern[j])) ==
                                              platform::foldUpper(static_cast<unsigned char>(name[i]))) &&
                    at[i + 1][j + 1];
        }
    return at[0][0] != 0;
}

bool expectedMatch(std::string_view name, std::string_view pattern)
{
    if (pattern == "*" || pattern == "*.*")
        return true;
    // As on Windows, "name.*" also matches a name without an extension.
    if (pattern.size() >= 2 && pattern.substr(pattern.size() - 2) == ".*" &&
        name.find('.') == std::string_view::npos && globMatch(name, pattern.substr(0, pattern.size() - 2)))
        return true;
    return globMatch(name, pattern);
}

void wildcard(std::string_view input)
{
    const std::size_t cut = input.find('\n');
    if (cut == std::string_view::npos)
        return;
    const std::string_view name = input.substr(0, std::min<std::size_t>(cut, 40));
    const std::string_view pattern = input.substr(cut + 1, 40);
    require(platform::matchesWildcard(name, pattern) == expectedMatch(name, pattern), "matchesWildcard");
}

void listing(const std::string& root, std::string_view input)
{
    // Lines: the pattern, then the names to create.
    std::vector<std::string> lines = fuzzsupport::splitInput(input, '\n');
    std::string pattern = lines[0];
    std::erase_if(pattern, [](char c) { return c == '\\' || c == '/' || c == '\0'; });
    const std::string folder = root + "\\Texture";
    require(platform::createFolders(folder), "cannot create the folder");
    // The names the folder ends up with: one per folded name, spelled as first created. Short enough
    // that their UTF-8 (up to three bytes a character) fits a host name.
    std::map<std::string, std::string> expected;
    for (std::size_t i = 1; i < lines.size() && i <= 12; ++i) {
        const std::string& name = lines[i];
        // A name holding an escape of a host byte (a control character, which no Windows name holds)
        // names that byte's file, and comes back from the listing as the escape the host name gives.
        if (!platform::IsContainedName(name) || name.find('\0') != std::string::npos || name.size() > 60 ||
            platform::fromHostText(platform::toHostText(name)) != name)
            continue;
        require(platform::replaceFile(folder + "\\" + name, "x"), "cannot create a listed name");
        expected.try_emplace(platform::foldName(name), name);
        require(platform::folderHolds(folder, name), "folderHolds misses a name just created");
    }
    std::vector<std::string> want;
    for (const char* dot : {".", ".."})
        if (platform::matchesWildcard(dot, pattern))
            want.emplace_back(dot);
    for (const auto& [folded, name] : expected)
        if (platform::matchesWildcard(name, pattern))
            want.push_back(name);
    require(platform::findFiles(folder + "\\" + pattern) == want, "findFiles lists other names");
}

void codec(std::string_view text)
{
    // Text without the escape marker goes out and comes back as it was; any host bytes come in as
    // text that goes back out as exactly those bytes.
    const std::string host = platform::toHostText(text);
    if (text.find('\x1A') == std::string_view::npos)
        require(platform::fromHostText(host) == text, "the code-page round trip changed the text");
    require(platform::toHostText(platform::fromHostText(text)) == text,
            "host bytes did not survive the trip");
    // Any host text comes in as something that goes back out unchanged.
    const std::string in = platform::fromHostText(text);
    require(platform::fromHostText(platform::toHostText(in)) == in,
            "host text does not settle after one trip");
    const std::string folded = platform::foldName(text);
    require(folded.size() == text.size() && platform::foldName(folded) == folded, "foldName");
    require(platform::equalsNoCaseAscii(text, platform::asciiUpper(text)), "asciiUpper");
}

void pieces(std::string_view input)
{
    std::string joined;
    const std::vector<envlib::TextLine> lines = envlib::SplitTextLines(input);
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const envlib::TextLine& line = lines[i];
        require(line.text.find_first_of("\r\n") == std::string_view::npos, "a split line holds a line break");
        require(line.ending == "\r\n" || line.ending == "\n" || line.ending == "\r" ||
                    (line.ending.empty() && i + 1 == lines.size()),
                "a split line's ending");
        joined += line.text;
        joined += line.ending;
    }
    require(joined == input, "the split lines do not give the input back");

    // Tokens: the first line, tabs as blanks, blanks at the end cut, split at the separator.
    if (input.empty())
        return;
    const char separator = input[0];
    const std::string_view value = input.substr(1);
    std::string expected(value.substr(0, std::min(value.find_first_of("\r\n"), value.size())));
    while (!expected.empty() && (expected.back() == ' ' || expected.back() == '\t'))
        expected.pop_back();
    std::replace(expected.begin(), expected.end(), '\t', ' ');
    std::string tokensJoined;
    std::string token;
    int n = 0;
    for (; n < 200 && envlib::ListToken(value, n, separator, token) == 0; ++n) {
        require(!token.empty() && token.find(separator) == std::string::npos,
                "a token is empty or holds the separator");
        tokensJoined += token;
    }
    std::string first;
    if (n < 200) {
        std::erase(expected, separator);
        require(tokensJoined == expected, "the tokens do not give the line back");
        require(envlib::ListToken(value, 0, separator, first) == (n == 0 ? -1 : 0),
                "ListToken's first token");
        std::string missing;
        require(envlib::ListToken(value, n, separator, missing) == -1 && missing == first,
                "a missing token does not give the first one");
    }

    // Region substitution.
    const std::size_t cut = input.find('\n');
    if (cut == std::string_view::npos)
        return;
    const std::string_view folder = input.substr(0, cut), region = input.substr(cut + 1);
    const std::string result = terraintool::SubstituteRegion(folder, region);
    const std::size_t at = folder.find("xxx");
    if (at == std::string_view::npos) {
        require(result == folder, "a folder without xxx changed");
    } else {
        require(result.compare(0, at, folder, 0, at) == 0 &&
                    result.size() == folder.size() - 3 + std::min<std::size_t>(region.size(), 3) &&
                    result.compare(at, std::min<std::size_t>(region.size(), 3), region, 0,
                                   std::min<std::size_t>(region.size(), 3)) == 0 &&
                    result.compare(result.size() - (folder.size() - at - 3), std::string::npos, folder,
                                   at + 3) == 0,
                "SubstituteRegion");
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    // The first byte chooses the function, the rest is its text.
    if (size < 1)
        return 0;
    const std::string_view input = fuzzsupport::asText(data + 1, size - 1);
    switch (data[0] % 5) {
    case 0: {
        const platform::FileCache cache;
        containment(fuzzsupport::freshFolder("paths"), input);
        break;
    }
    case 1: {
        const platform::FileCache cache;
        listing(fuzzsupport::freshFolder("paths"), input);
        break;
    }
    case 2:
        wildcard(input);
        break;
    case 3:
        codec(input);
        break;
    default:
        pieces(input);
        break;
    }
    return 0;
}
