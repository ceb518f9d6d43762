// Reads one record with a chosen parser class outside the record loop, as an enclosing
// record does with its sub-records: consumes the (sub-)tag byte, creates the parser, appends
// it to the unit's symbols and parses it.
#pragma once

#include "reader/dcuparser.hpp"

namespace unitrev::test {

template <class T> T *readSubRecord(DcuParser &reader) {
  reader.readUInt8();
  T *parser = reader.create<T>();
  reader.addSymbol(parser);
  parser->parse(reader);
  return parser;
}

} // namespace unitrev::test
