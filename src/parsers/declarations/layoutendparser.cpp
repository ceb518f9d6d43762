/*
 * Ends the variant case list of the record type read last, so that later layout nodes no longer
 * join it.
 */
#include "parsers/declarations/layoutendparser.hpp"

#include "parsers/declarations/debugnote.hpp"
#include "parsers/types/recorddefineparser.hpp"

namespace unitrev {

void LayoutEndParser::parse(DcuParser &reader) {
  BaseParser::parse(reader);
  // The empty check comes first because back() needs an element; a null or other type leaves
  // nothing to close.
  if (auto *record =
          dynamic_cast<RecordDefineParser *>(reader.types.empty() ? nullptr : reader.types.back()))
    record->closeVariantCases();
}

DcuStringArray LayoutEndParser::text() const {
  return debugNoteText(reader(), "end of layout list");
}

} // namespace unitrev
