#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

// The text of an installation's files as the simulator and the tools lay them out: the product's
// XML lists, the sections of TERRAIN.CFG and SCENERY.CFG. Shared by the demo builder and the
// tests' environment builder so that both write the same forms. No Qt: the benchmarks use it too.
// Every function ends each line with `eol`.
namespace demo::text {

using Fields = std::vector<std::pair<std::string, std::string>>;

// The XML escaping the tool writes: '&', '<' and '>' only.
std::string xmlEscape(std::string_view text);

// The declaration and the opening root element of a list.
std::string xmlListStart(std::string_view root, std::string_view eol);
// One record: each field as an element with its escaped text, in order.
std::string xmlRecord(std::string_view tag, const Fields& fields, std::string_view eol);
// The region list's cell list.
std::string xmlCellList(const std::vector<std::string>& cells, std::string_view eol);
std::string xmlListEnd(std::string_view root, std::string_view eol);

// A TERRAIN.CFG texture section after the empty line that precedes it.
std::string textureSection(std::size_t index, const Fields& keys, std::string_view eol);

// A SCENERY.CFG area section, from its header to its last key.
std::string areaSection(int number, std::string_view title, std::string_view local, int layer,
                        std::string_view active, std::string_view required, std::string_view eol);

} // namespace demo::text
