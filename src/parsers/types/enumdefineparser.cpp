#include "parsers/types/enumdefineparser.hpp"

#include <fmt/compile.h>
#include <fmt/format.h>

#include "reader/usedunits.hpp"

namespace unitrev {

void EnumDefineParser::parse(DcuParser &reader) {
  TypeDefineParser::parse(reader);
  extra1 = reader.readPackedUInt();
  extra2 = reader.readPackedUInt();
  baseType = reader.readPackedUInt();
  low = reader.readPackedInt();
  high = reader.readPackedInt();
  extra3 = reader.readPackedUInt();
}

namespace {

// "A .. C" from the bounds as positions in the base enumeration's members. The bounds are
// ordinal values; they serve as positions only for members numbered 0, 1, 2 and so on, so
// bounds past the list (or negative) are written as they are.
std::string subrangeText(const std::vector<std::string> &members, std::int64_t low,
                         std::int64_t high) {
  if (members.empty())
    return "(Unknowns)";
  const auto isPosition = [&members](std::int64_t bound) {
    return bound >= 0 && static_cast<std::uint64_t>(bound) < members.size();
  };
  if (!isPosition(low) || !isPosition(high))
    return fmt::format(FMT_COMPILE("{} .. {}"), low, high);
  return fmt::format(FMT_COMPILE("{} .. {}"), members[static_cast<std::size_t>(low)],
                     members[static_cast<std::size_t>(high)]);
}

} // namespace

std::string EnumDefineParser::definitionText() const {
  if (!members.empty())
    return fmt::format(FMT_COMPILE("({})"), fmt::join(members, ", "));
  if (const auto *base = dynamic_cast<const EnumDefineParser *>(reader().typeAt(baseType)))
    return subrangeText(base->members, low, high);
  // An enumeration of another unit has its members there, named by their ordinals.
  const ResolvedType imported = reader().importedType(baseType);
  if (!imported || imported.type->kind != DeclaredType::Kind::Enumeration ||
      imported.type->members.empty())
    return "(Unknowns)";
  const auto bound = [&imported](std::int64_t ordinal) {
    return imported.type->memberNamed(ordinal).value_or(fmt::format(FMT_COMPILE("{}"), ordinal));
  };
  return fmt::format(FMT_COMPILE("{} .. {}"), bound(low), bound(high));
}

} // namespace unitrev
