#include "parsers/types/propertydefaulttext.hpp"

#include <algorithm>
#include <fmt/format.h>
#include <optional>
#include <string_view>

#include "driver/common.hpp"
#include "parsers/declarations/valuedecoder.hpp"
#include "parsers/types/enumdefineparser.hpp"
#include "parsers/types/rangedefineparser.hpp"
#include "parsers/types/setdefineparser.hpp"
#include "reader/dcuparser.hpp"
#include "reader/usedunits.hpp"

namespace unitrev {
namespace {

// Types of other units that the RTL and VCL declare as integer types (Graphics.TColor =
// -$7FFFFFFF-1..$7FFFFFFF, Controls.TCursor = -32768..32767, ImgList.TImageIndex = type
// Integer, Windows.HKEY = type UINT ...): their defaults are plain numbers, which Delphi accepts
// for any type of integer kind. Other imported types may as well be enumerations or sets.
// Colours and handles read best in hexadecimal ($1FFFFFFF is clNone), the rest in decimal.
struct IntegerImport {
  std::string_view definition;
  bool hexadecimal;
};

constexpr IntegerImport kIntegerImports[] = {
    {"Graphics.TColor", true},       {"Windows.COLORREF", true},
    {"Windows.HKEY", true},          {"Windows.THandle", true},
    {"Windows.HWND", true},          {"Windows.DWORD", true},
    {"Types.DWORD", true},           {"Windows.UINT", false},
    {"Windows.LONG", false},         {"Windows.ULONG", false},
    {"Windows.WPARAM", false},       {"Windows.LPARAM", false},
    {"Controls.TCursor", false},     {"Controls.TModalResult", false},
    {"Controls.TBevelWidth", false}, {"Controls.TBorderWidth", false},
    {"Classes.TShortCut", false},    {"Classes.THelpContext", false},
    {"ImgList.TImageIndex", false},  {"Buttons.TNumGlyphs", false},
};

// "[a, b]" from the bits of a set whose element type this unit declares; the bits count from
// the set's first stored byte, as in its values.
std::string setText(const DcuParser &unit, const SetDefineParser &set, std::uint32_t value) {
  const BaseParser *element = unit.typeAt(set.elementType);
  if (value != 0 && dynamic_cast<const EnumDefineParser *>(element) == nullptr &&
      dynamic_cast<const RangeDefineParser *>(element) == nullptr &&
      !unit.importedType(set.elementType))
    return {};
  const ValueDecoder decoder(unit);
  std::string members;
  for (int bit = 0; bit < 32; ++bit) {
    if ((value >> bit & 1) == 0)
      continue;
    if (!members.empty())
      members += ", ";
    members += decoder.setMemberText(set.elementType, std::int64_t{set.flags} * 8 + bit);
  }
  return fmt::format("[{}]", members);
}

} // namespace

std::string PropertyDefaultText::of(const DcuParser &unit, std::uint64_t typeIndex,
                                    std::uint32_t value) {
  const BaseParser *type = unit.typeAt(typeIndex);
  const auto ordinal = static_cast<std::int32_t>(value);
  try {
    if (const auto *set = dynamic_cast<const SetDefineParser *>(type))
      return setText(unit, *set, value);
    if (dynamic_cast<const EnumDefineParser *>(type) != nullptr) {
      try {
        return ValueDecoder(unit).setMemberText(typeIndex, ordinal);
      } catch (const DcuException &) {
        // Members with values of their own ("A = 4"): the ordinal in a cast of the type,
        // which this unit declares.
        return fmt::format("{}({})", unit.typeName(typeIndex), ordinal);
      }
    }
    if (dynamic_cast<const RangeDefineParser *>(type) != nullptr)
      return unit.ordinalValueText(typeIndex, value);
    if (definitionOf(type) != nullptr)
      return {};
    const std::string definition = unit.typeDefinition(typeIndex);
    if (const auto *integer =
            std::ranges::find(kIntegerImports, definition, &IntegerImport::definition);
        integer != std::end(kIntegerImports))
      // A negative value in hexadecimal would be read as a positive Int64.
      return integer->hexadecimal && ordinal >= 0 ? fmt::format("${:08X}", value)
                                                  : fmt::format("{}", ordinal);
    const std::uint8_t bytes[4] = {
        static_cast<std::uint8_t>(value), static_cast<std::uint8_t>(value >> 8),
        static_cast<std::uint8_t>(value >> 16), static_cast<std::uint8_t>(value >> 24)};
    // A type of another unit that the used units lay out, written in its own terms.
    if (std::optional<std::string> text = ValueDecoder(unit).importedText(typeIndex, bytes))
      return *text;
    // The basic types by their name (Integer, Boolean, Char ...); any other name fails.
    return unit.decodeValueByName(definition, ByteView(bytes, 4), 0);
  } catch (const DcuException &) {
    return {};
  }
}

} // namespace unitrev
