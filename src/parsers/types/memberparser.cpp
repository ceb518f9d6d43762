/*
 * Reads the header that all member kinds share and gives each member two text forms. The debug
 * form prints the raw header values and lets the derived kind append its own fields. The
 * declaration form runs the kind's writeDeclaration into a fresh builder.
 */
#include "parsers/types/memberparser.hpp"

#include <fmt/compile.h>
#include <fmt/format.h>

#include "parsers/types/memberlines.hpp"
#include "reader/dcuparser.hpp"

namespace unitrev {
namespace {

struct Visibility {
  std::uint64_t value;
  std::string_view keyword;
};

// The values that the units show (form classes: published components and event handlers;
// library classes: private fields, protected and public methods, strict private fields).
constexpr Visibility kVisibilities[] = {
    {0, "private"}, {1, "public"}, {2, "protected"}, {5, "published"}, {8, "strict private"},
};

} // namespace

std::string_view MemberParser::visibilityKeyword() const {
  // The class-member bit is already masked off, so flag2 = 0x11 looks up 1 and gives "public"; an
  // unlisted value such as 3 gives an empty view.
  for (const Visibility &entry : kVisibilities)
    if (entry.value == visibility())
      return entry.keyword;
  return {};
}

void MemberParser::parse(DcuParser &reader) {
  NameParser::parse(reader);
  flag1 = reader.readPackedUInt();
  flag2 = reader.readPackedUInt();
  flag3 = reader.readPackedUInt();
}

void MemberParser::appendDebugLine(std::string &out) const {
  fmt::format_to(std::back_inserter(out),
                 FMT_COMPILE("{} {}; flag1: ${:X}, flag2: ${:X}, flag3: ${:X}, "), kindName(), name,
                 flag1, flag2, flag3);
  appendDebugFields(out);
}

DcuStringArray MemberParser::declaration() const {
  DcuStringArray lines;
  // No heading is held here, so a member that declares nothing yields no lines.
  MemberLines member(lines, 0);
  writeDeclaration(member);
  return lines;
}

DcuStringArray MemberParser::text() const {
  DcuStringArray lines;
  if (reader().settings().debug) {
    std::string line;
    appendDebugLine(line);
    lines.addLineComment(line);
  }
  return lines;
}

} // namespace unitrev
