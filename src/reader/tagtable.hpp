// The record tags of the unit format: for each, what the record loop creates, the fields it
// sets before parsing and the collections of the unit model the new object joins. A new
// record kind is one row here plus one parser class.
#pragma once

#include <cstdint>

namespace unitrev {

class BaseParser;
class DcuParser;

// Collections of the unit model that a new record is appended to, before it is parsed.
enum Collection : unsigned {
  kDeclarations = 1u << 0,
  kBlockOwners = 1u << 1,
  kSymbols = 1u << 2,
  kTypes = 1u << 3,
};

// Numbering: a top-level numbering record 0x9E, the most frequent record of some units, kept
// by its offset alone.
enum class TagAction { Record, Numbering, CodeBlock, EndOfUnit };

struct TagEntry {
  std::uint8_t tag = 0;
  TagAction action = TagAction::Record;
  // Creates the parser, sets what must be set before parse, and stores it in the unit
  // model's typed lists or single fields.
  BaseParser *(*create)(DcuParser &reader) = nullptr;
  unsigned collections = 0;
};

// The row of a tag, or nullptr for a tag the program does not know.
const TagEntry *findTag(std::uint8_t tag);

// Appends a parser to the collections named by the mask.
void registerParser(DcuParser &reader, BaseParser *parser, unsigned collections);

} // namespace unitrev
