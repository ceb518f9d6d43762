#include "reader/forwarddeclarations.hpp"

#include <algorithm>
#include <cstdint>
#include <gtest/gtest.h>
#include <string>
#include <utility>
#include <vector>

#include "support/conversion.hpp"
#include "support/unitwriter.hpp"

namespace unitrev {
namespace {

using Lines = std::vector<std::string>;
using test::UnitWriter;

constexpr std::uint8_t kField = 0x2C;

// Types: 1 TObject, 2 IInterface, 3 and 4 the class TA ('G', 'F') with one field FB of
// type TB (named, as in the units, by TB's 'F'), 5 and 6 the class TB, 7 `class of TB`, 8
// the interface IC, 9 `^IC`. The unit declares the types in the order given, in the
// interface section; the result is its type section from "type" to before "implementation".
Lines typeSection(const std::vector<std::pair<const char *, std::uint64_t>> &declarations) {
  UnitWriter w;
  w.header().uses('d', {"System"}, {{'f', "TObject"}, {'f', "IInterface"}});
  w.classType(4, 0).classBody({}).memberWith(kField, "FB", 0, 1, {6, 4}).u8(0x63);
  w.classType(6, 0).classBody({}).u8(0x63);
  w.classType(6, 0, 4);
  w.interfaceTypeWith({.parentType = 2}).u8(0x63);
  w.pointerType(8, 4);
  for (const auto &[name, type] : declarations)
    w.typeDeclaration(name, 0x40, type);
  w.endOfUnit();
  const Lines lines = test::splitLines(test::convert(w.data(), test::testSettings(false)).text);
  const auto start = std::find(lines.begin(), lines.end(), "type");
  const auto end = std::find(start, lines.end(), "implementation");
  Lines section(start, end);
  while (!section.empty() && section.back().empty())
    section.pop_back();
  return section;
}

// The forward line stands before the first declaration that names a later class or
// interface, once, and only then.
TEST(ForwardDeclarationsTest, BeforeTheFirstReference) {
  struct ForwardCase {
    const char *fault;
    std::vector<std::pair<const char *, std::uint64_t>> declarations;
    Lines lines;
  };
  const ForwardCase cases[] = {
      {"class reference before its class",
       {{"TBClass", 7}, {"TB", 6}},
       {"type", "  TB = class;", "  TBClass = class of TB;", "  TB = class", "  end;"}},
      {"interface named by a pointer type before it",
       {{"PIC", 9}, {"IC", 8}},
       {"type", "  IC = interface;", "  PIC = ^IC;", "  IC = interface", "  end;"}},
      // A second reference before the declaration must not repeat the forward line.
      {"forward line written twice",
       {{"TA", 4}, {"TBClass", 7}, {"TB", 6}},
       {"type", "  TB = class;", "  TA = class", "  public", "    FB: TB;", "  end;",
        "  TBClass = class of TB;", "  TB = class", "  end;"}},
      // Names are matched by their first byte and length first; 33 bytes take the length's
      // bits past 31.
      {"long class name not found",
       {{"TBClass", 7}, {"TClassWithANameOfThirtyThreeBytes", 6}},
       {"type", "  TClassWithANameOfThirtyThreeBytes = class;",
        "  TBClass = class of TClassWithANameOfThirtyThreeBytes;",
        "  TClassWithANameOfThirtyThreeBytes = class", "  end;"}},
      {"forward line for a class declared before",
       {{"TB", 6}, {"TBClass", 7}},
       {"type", "  TB = class", "  end;", "  TBClass = class of TB;"}},
  };
  for (const ForwardCase &c : cases) {
    SCOPED_TRACE(c.fault);
    EXPECT_EQ(typeSection(c.declarations), c.lines);
  }
}

} // namespace
} // namespace unitrev
