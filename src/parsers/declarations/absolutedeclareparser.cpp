#include "parsers/declarations/absolutedeclareparser.hpp"

#include <fmt/format.h>

#include "reader/dcuparser.hpp"
#include "text/pascalcomment.hpp"

namespace unitrev {

DcuStringArray AbsoluteDeclareParser::text() const {
  DcuStringArray lines;
  const bool debug = reader().settings().debug;
  std::string typeText = reader().typeName(typeIndex);
  // In routines the value is the symbol number of the overlaid variable or parameter
  // (AsgDD.dcu: FormatEtcArrayOut absolute the out parameter FormatEtcArray); it is written
  // only when it names one declared before this variable, as Pascal requires.
  if (offset > 0 && static_cast<std::uint64_t>(offset) < reader().symbolNumber(this))
    if (const auto *overlaid = dynamic_cast<const VariableDeclareParser *>(
            reader().symbols.find(static_cast<std::uint64_t>(offset))))
      if (overlaid != this && overlaid->hasVisibleName())
        typeText += fmt::format(" absolute {}", overlaid->name);
  // The raw value of the overlay, where plain variables keep their offset.
  const std::string fields = debugFields(static_cast<std::uint64_t>(offset));
  if (hasVisibleName()) {
    lines.setContentType(ContentType::Var);
    lines.addLine(debug ? fmt::format("{}: {}{};", name, typeText,
                                      PascalComment::around(fields + ", absolute"))
                        : fmt::format("{}: {};", name, typeText));
  } else if (debug) {
    lines.addLineComment(fmt::format("var {}: {}; {}, absolute", name, typeText, fields));
  }
  return lines;
}

} // namespace unitrev
