// Short string record (tag 'K', 0x4B): the array layout (common type header, u8 flags,
// pu indexType, pu elementType) and pu extra1. The record loop sets isShortString so that the
// array parser reads extra1.
#pragma once

#include "parsers/types/arraydefineparser.hpp"

namespace unitrev {

class ShortStringDefineParser : public ArrayDefineParser {
public:
  // string[n], n the size without the length byte.
  std::string definitionText() const override;
};

} // namespace unitrev
