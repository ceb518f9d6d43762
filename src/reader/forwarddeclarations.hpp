// Forward declarations of the classes and interfaces of a unit section. The compiler keeps
// no record of `TFoo = class;`, and the unit's records can name a class before its own
// declaration (a class reference `TFooClass = class of TFoo;`, a field or parameter of a
// class declared earlier); Delphi accepts such a reference only after a forward
// declaration, so one is written before the first declaration whose text names the type.
#pragma once

#include <bitset>
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "text/dcustringarray.hpp"

namespace unitrev {

class BaseParser;

class ForwardDeclarations {
public:
  // The declarations of the unit in writing order and the sections of each (their
  // sectionMask()), of which those in section mask are written; the classes and interfaces
  // among them declared in full can be named early.
  ForwardDeclarations(const std::vector<BaseParser *> &declarations,
                      const std::vector<std::uint32_t> &sections, std::uint32_t mask);
  // To be called for each declaration of the section in order, with the text it writes:
  // the lines "TFoo = class;" ("IFoo = interface;", "IFoo = dispinterface;") of the types
  // that a type text names (outside comments and strings) and which are declared further
  // on, each type once. Empty for any other text.
  DcuStringArray linesBefore(const DcuStringArray &text);
  // In place of linesBefore for a declaration whose text is a routine's, which never needs
  // one.
  void passRoutine() { ++position_; }

private:
  struct Later {
    std::string_view keyword;
    std::size_t position;
  };
  // By type name: the types declared in full, with their declarations' positions.
  std::unordered_map<std::string_view, Later> later_;
  // By the first byte and the length of a name (their low five bits): whether one of later_
  // may have them. Most identifiers of a text are ruled out here without hashing them.
  static std::size_t filterBit(std::string_view name) {
    return (static_cast<unsigned char>(name.front()) & 31u) | (name.size() & 31u) << 5;
  }
  std::bitset<1024> mayBeLater_;
  std::size_t position_ = 0;
};

} // namespace unitrev
