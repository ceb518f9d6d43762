#include "parsers/types/enumdefineparser.hpp"

#include <fmt/format.h>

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

std::string EnumDefineParser::definitionText() const {
  if (!members.empty())
    return fmt::format("({})", fmt::join(members, ", "));
  const auto *base = dynamic_cast<const EnumDefineParser *>(reader().typeAt(baseType));
  if (base == nullptr || base->members.empty())
    return "(Unknowns)";
  // The bounds are ordinal values; they serve as positions only for members numbered 0, 1,
  // 2 and so on, so bounds past the list (or negative) are written as they are.
  const auto isPosition = [base](std::int64_t bound) {
    return bound >= 0 && static_cast<std::uint64_t>(bound) < base->members.size();
  };
  if (!isPosition(low) || !isPosition(high))
    return fmt::format("{} .. {}", low, high);
  return fmt::format("{} .. {}", base->members[static_cast<std::size_t>(low)],
                     base->members[static_cast<std::size_t>(high)]);
}

} // namespace unitrev
