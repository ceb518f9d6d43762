/*
 * Keeps the reader and the tag's offset, one byte before the current position.
 */
#include "parsers/declarations/baseparser.hpp"

#include "reader/dcuparser.hpp"

namespace unitrev {

void BaseParser::parse(DcuParser &reader) {
  parser_ = &reader;
  recordPosition_ = reader.position() - 1;
}

} // namespace unitrev
