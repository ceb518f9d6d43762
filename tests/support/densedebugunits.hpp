// Units that are little else than one kind of debug record, of the fewest bytes per item,
// up to fileSize bytes: what the program keeps per item of a table, or per source-file
// record, against the few bytes the item takes in the file.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace unitrev::test {

// One table record of as many items as fit: code lines of two bytes, line ranges and local
// variables of three, struct scopes of five, symbol infos of five (an own item of one line,
// the unit heading's, which makes each symbol one the compiler declares).
std::vector<std::uint8_t> denseCodeLines(std::size_t fileSize);
std::vector<std::uint8_t> denseLineRanges(std::size_t fileSize);
std::vector<std::uint8_t> denseStructScopes(std::size_t fileSize);
std::vector<std::uint8_t> denseSymbolInfos(std::size_t fileSize);
std::vector<std::uint8_t> denseLocalVariables(std::size_t fileSize);
// Source-file and inline-source records of seven bytes, back to back: an empty name, the
// time stamp and a number.
std::vector<std::uint8_t> denseSourceFiles(std::size_t fileSize);
std::vector<std::uint8_t> denseInlineSourceFiles(std::size_t fileSize);
// Source-file records of number 1 in the first half, then a line-range table whose items of
// three bytes name file 3, which none has: each item looks up a file among all of them.
std::vector<std::uint8_t> denseSourceFilesAndLineRanges(std::size_t fileSize);

} // namespace unitrev::test
