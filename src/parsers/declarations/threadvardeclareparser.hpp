// Threadvar record (tag '2', 0x32): the variable layout (name-and-flags header, pu type index,
// ps offset, trailers) of a variable with one instance per thread.
#pragma once

#include "parsers/declarations/variabledeclareparser.hpp"

namespace unitrev {

class ClassVarMemberParser;

class ThreadVarDeclareParser : public VariableDeclareParser {
public:
  // "Name: Type;" under a threadvar heading; nothing for a class threadvar's data, which its
  // member declares (a comment in debug mode), and a comment for another qualified name.
  DcuStringArray text() const override;

  // The class threadvar member that declares this data record (TThread.FCurrentThread);
  // nullptr elsewhere.
  const ClassVarMemberParser *classMember = nullptr;
};

} // namespace unitrev
