// Intrinsic routine record (tag ')', 0x29, in System only): a routine that the compiler
// itself provides (Abs, Assigned, Length ...), one record per overload. Layout: the routine
// record's, but the header never holds a hash, the first of the six values is the
// intrinsic's index (shared by its overloads) and no code belongs to it: name, pu flag1, pu
// flag2, pu flag3, six pu, the parameter records up to 0x63, the trailers. The source does
// not declare intrinsics, so they are shown in debug mode only.
#pragma once

#include "parsers/code/functiondefineparser.hpp"

namespace unitrev {

class IntrinsicDefineParser : public FunctionDefineParser {
public:
  bool hasHash() const override { return false; }
  // Debug mode only, for the annotation table: the heading and the raw fields.
  DcuStringArray text() const override;
};

} // namespace unitrev
