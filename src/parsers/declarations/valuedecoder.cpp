#include "parsers/declarations/valuedecoder.hpp"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fmt/format.h>
#include <limits>
#include <type_traits>
#include <vector>

#include "parsers/code/fixupsparser.hpp"
#include "parsers/declarations/additionalparser.hpp"
#include "parsers/declarations/constdeclareparser.hpp"
#include "parsers/declarations/importbaseparser.hpp"
#include "parsers/declarations/useparser.hpp"
#include "parsers/types/arraydefineparser.hpp"
#include "parsers/types/classbodydefineparser.hpp"
#include "parsers/types/enumdefineparser.hpp"
#include "parsers/types/fieldmemberparser.hpp"
#include "parsers/types/pointerdefineparser.hpp"
#include "parsers/types/proceduredefineparser.hpp"
#include "parsers/types/rangedefineparser.hpp"
#include "parsers/types/recorddefineparser.hpp"
#include "parsers/types/setdefineparser.hpp"
#include "parsers/types/shortstringdefineparser.hpp"
#include "text/codepage.hpp"

namespace unitrev {
namespace {

enum class Kind {
  Unsigned,
  Signed,
  Boolean, // True only for 1
  NonZero, // True for anything but 0
  Single,
  Double,
  Currency, // signed, in ten-thousandths
  Extended,
  AnsiChar,
  Char, // a UTF-16 unit in Unicode versions, else an AnsiChar
  WideChar,
  Ucs4Char,
  Empty,
  AnsiString,
  Utf8String,
  UnicodeString,
  WideString,
};

struct BasicType {
  std::string_view name;
  Kind kind;
  std::uint8_t width; // bytes read at the value's start; 0 where the kind decides
};

constexpr BasicType kBasicTypes[] = {
    {"Byte", Kind::Unsigned, 1},
    {"UInt8", Kind::Unsigned, 1},
    {"Int8", Kind::Signed, 1},
    {"ShortInt", Kind::Signed, 1},
    {"Word", Kind::Unsigned, 2},
    {"UInt16", Kind::Unsigned, 2},
    {"Int16", Kind::Signed, 2},
    {"SmallInt", Kind::Signed, 2},
    {"Int32", Kind::Signed, 4},
    {"Integer", Kind::Signed, 4},
    {"LongInt", Kind::Signed, 4},
    {"NativeInt", Kind::Signed, 4},
    {"UInt32", Kind::Unsigned, 4},
    {"Cardinal", Kind::Unsigned, 4},
    {"LongWord", Kind::Unsigned, 4},
    {"NativeUInt", Kind::Unsigned, 4},
    {"Int64", Kind::Signed, 8},
    {"UInt64", Kind::Unsigned, 8},
    {"Comp", Kind::Signed, 8},
    {"Boolean", Kind::Boolean, 1},
    {"ByteBool", Kind::NonZero, 1},
    {"WordBool", Kind::NonZero, 2},
    {"LongBool", Kind::NonZero, 4},
    {"Single", Kind::Single, 4},
    {"Real", Kind::Double, 8},
    {"Double", Kind::Double, 8},
    {"Currency", Kind::Currency, 8},
    {"Extended", Kind::Extended, 10},
    {"AnsiChar", Kind::AnsiChar, 1},
    {"Char", Kind::Char, 0},
    {"WideChar", Kind::WideChar, 2},
    {"UCS2Char", Kind::WideChar, 2},
    {"UCS4Char", Kind::Ucs4Char, 4},
    {"PAnsiChar", Kind::Empty, 0},
    {"AnsiString", Kind::AnsiString, 0},
    {"UTF8String", Kind::Utf8String, 0},
    {"UnicodeString", Kind::UnicodeString, 0},
    // The import of System that stands for the language's string type, UnicodeString here.
    {"string", Kind::UnicodeString, 0},
    {"WideString", Kind::WideString, 0},
};

// Real units nest arrays a few levels deep; an array type that holds itself goes no further.
constexpr int kMaxArrayNesting = 64;

// String headers, counted back from the first character.
constexpr std::uint64_t kLongHeader = 12;  // code page, element size, reference count, length
constexpr std::uint64_t kShortHeader = 8;  // reference count, length in bytes
constexpr std::uint64_t kLengthHeader = 4; // length in bytes
// A string, an address: one reference wide inside another value.
constexpr std::uint64_t kReferenceSize = 4;

std::uint64_t littleEndian(ByteView bytes) {
  std::uint64_t value = 0;
  for (std::size_t i = bytes.size(); i > 0; --i)
    value = value << 8 | bytes[i - 1];
  return value;
}

std::int64_t signExtended(std::uint64_t value, std::size_t width) {
  const unsigned shift = 64 - 8 * static_cast<unsigned>(width);
  return static_cast<std::int64_t>(value << shift) >> shift;
}

std::string_view asText(ByteView bytes) {
  return {reinterpret_cast<const char *>(bytes.data()), bytes.size()};
}

template <class Number> Number parsedBack(const char *text);
template <> float parsedBack<float>(const char *text) { return std::strtof(text, nullptr); }
template <> double parsedBack<double>(const char *text) { return std::strtod(text, nullptr); }
template <> long double parsedBack<long double>(const char *text) {
  return std::strtold(text, nullptr);
}

// The fewest significant digits that read back as the same value, in printf's %g form (at
// most 9 for a Single, 17 for a Double, 21 for an Extended): six digits would change most
// values. Infinities and NaN, which have no literal, as the constant expressions Delphi's own
// units use for them.
template <class Number> std::string floatText(Number value) {
  if (std::isnan(value))
    return "0.0 / 0.0";
  if (std::isinf(value))
    return value < 0 ? "-1.0 / 0.0" : "1.0 / 0.0";
  char text[64];
  for (int digits = 1;; ++digits) {
    if constexpr (std::is_same_v<Number, long double>)
      std::snprintf(text, sizeof text, "%.*Lg", digits, value);
    else
      std::snprintf(text, sizeof text, "%.*g", digits, static_cast<double>(value));
    if (parsedBack<Number>(text) == value || digits >= std::numeric_limits<Number>::max_digits10)
      return text;
  }
}

// A Currency is a count of ten-thousandths: its exact decimal, the fraction without trailing
// zeros.
std::string currencyText(std::int64_t units) {
  const std::uint64_t magnitude =
      units < 0 ? 0 - static_cast<std::uint64_t>(units) : static_cast<std::uint64_t>(units);
  std::string text = fmt::format("{}{}", units < 0 ? "-" : "", magnitude / 10000);
  if (magnitude % 10000 != 0) {
    std::string fraction = fmt::format("{:04}", magnitude % 10000);
    fraction.erase(fraction.find_last_not_of('0') + 1);
    text += "." + fraction;
  }
  return text;
}

long double extendedValue(std::span<const std::uint8_t, 10> bytes) {
  // Where long double is the x87 format itself, the bytes are the value.
  if constexpr (std::numeric_limits<long double>::digits == 64 &&
                std::numeric_limits<long double>::max_exponent == 16384 &&
                std::endian::native == std::endian::little) {
    long double value{};
    std::memcpy(&value, bytes.data(), bytes.size());
    return value;
  } else {
    return extendedFromFields(bytes);
  }
}

// A character that is one code point (a UTF-16 unit or a UCS-4 value) as a literal.
std::string codePointLiteral(std::uint64_t codePoint) {
  std::string text;
  appendUtf8(text, static_cast<char32_t>(codePoint));
  return pascalLiteral(text);
}

// One value of a view: p = bytes[offset], with every read checked against the view first.
struct Value {
  std::string_view typeName;
  ByteView bytes;
  std::uint64_t offset;

  // The count bytes from p on.
  ByteView at(std::uint64_t count) const {
    if (offset > bytes.size() || count > bytes.size() - offset)
      throw pastTheEnd();
    return bytes.subspan(offset, count);
  }
  // The bytes from p to the end of the view.
  ByteView rest() const {
    if (offset > bytes.size())
      throw pastTheEnd();
    return bytes.subspan(offset);
  }
  // The size bytes that end at p.
  ByteView header(std::uint64_t size) const {
    if (offset > bytes.size() || offset < size)
      throw DcuException(fmt::format(
          "The header of the {} value at offset {} lies outside its data.", typeName, offset));
    return bytes.subspan(offset - size, size);
  }
  std::uint64_t unsignedAt(std::uint64_t width) const { return littleEndian(at(width)); }
  std::int64_t signedAt(std::uint64_t width) const {
    return signExtended(unsignedAt(width), width);
  }

private:
  DcuException pastTheEnd() const {
    return DcuException(
        fmt::format("The value of type {} at offset {} reaches past its data.", typeName, offset));
  }
};

// Characters of a string with the long header, and the code page it names.
struct LongString {
  std::uint32_t codePage;
  ByteView characters;
};

LongString longString(const Value &value) {
  const ByteView header = value.header(kLongHeader);
  const std::uint64_t elementSize = littleEndian(header.subspan(2, 2));
  const std::uint64_t length = littleEndian(header.subspan(8, 4));
  // At most 2^32 elements of 2^16 bytes: the product stays far inside 64 bits.
  return {static_cast<std::uint32_t>(littleEndian(header.first(2))),
          value.at(length * elementSize)};
}

// Characters of a string whose header ends with its length in bytes.
ByteView byteCountedString(const Value &value, std::uint64_t headerSize) {
  return value.at(littleEndian(value.header(headerSize).last(4)));
}

// Strings whose values are held by reference: inside an array only the reference is there.
bool isReferencedString(std::string_view typeName) {
  const auto *type = std::ranges::find(kBasicTypes, typeName, &BasicType::name);
  if (type == std::end(kBasicTypes))
    return false;
  switch (type->kind) {
  case Kind::AnsiString:
  case Kind::Utf8String:
  case Kind::UnicodeString:
  case Kind::WideString:
    return true;
  default:
    return false;
  }
}

// The size of the header before the characters of a string type held by reference.
std::uint64_t stringHeaderSize(std::string_view stringType, bool unicode) {
  const auto *type = std::ranges::find(kBasicTypes, stringType, &BasicType::name);
  if (type == std::end(kBasicTypes))
    return 0;
  switch (type->kind) {
  case Kind::AnsiString:
    return unicode ? kLongHeader : kShortHeader;
  case Kind::Utf8String:
  case Kind::UnicodeString:
    return kLongHeader;
  case Kind::WideString:
    return kLengthHeader;
  default:
    return 0;
  }
}

// The record as an import or an enumeration, nullptr for another kind or no record.
const ImportBaseParser *importOf(const BaseParser *type) {
  return type != nullptr ? type->asImport() : nullptr;
}
const EnumDefineParser *enumerationOf(const BaseParser *type) {
  return type != nullptr ? type->asEnumeration() : nullptr;
}

// The number of values of an array's index type: the bounds of a subrange or of an
// enumeration (whose members may leave gaps, which take elements all the same); 0 when the
// index type has no bounds in the unit.
std::uint64_t elementCount(const BaseParser *indexType) {
  std::int64_t low = 0;
  std::int64_t high = -1;
  if (const auto *range = dynamic_cast<const RangeDefineParser *>(indexType)) {
    low = range->low;
    high = range->high;
  } else if (const auto *enumeration = enumerationOf(indexType)) {
    low = enumeration->low;
    high = enumeration->high;
  }
  // The whole 64-bit range wraps around to 0, which no array can hold either.
  return high < low ? 0 : static_cast<std::uint64_t>(high) - static_cast<std::uint64_t>(low) + 1;
}

// Imported types whose layout the language fixes, by their definition text.
enum class KnownLayout { DateTime, Guid, Ordinal, Rect, Point, Size, CharSet };

struct KnownImport {
  std::string_view definition;
  std::uint32_t size;
  KnownLayout layout;
};

constexpr KnownImport kKnownImports[] = {
    {"TDateTime", 8, KnownLayout::DateTime},
    {"TDate", 8, KnownLayout::DateTime},
    {"TTime", 8, KnownLayout::DateTime},
    {"TGUID", 16, KnownLayout::Guid},
    {"Windows.THandle", 4, KnownLayout::Ordinal},
    {"Windows.TRect", 16, KnownLayout::Rect},
    {"Types.TRect", 16, KnownLayout::Rect},
    {"Windows.TPoint", 8, KnownLayout::Point},
    {"Types.TPoint", 8, KnownLayout::Point},
    {"Windows.TSize", 8, KnownLayout::Size},
    {"Types.TSize", 8, KnownLayout::Size},
    {"SysUtils.TSysCharSet", 32, KnownLayout::CharSet},
};

// Imported types of Win32 whose width the language and the Windows headers fix, but whose
// values are written as casts of their bits like any other imported ordinal type.
struct ImportWidth {
  std::string_view definition;
  std::uint32_t size;
};

constexpr ImportWidth kImportWidths[] = {
    {"Windows.DWORD", 4},   {"Types.DWORD", 4},      {"Windows.UINT", 4},   {"Windows.BOOL", 4},
    {"Windows.LONG", 4},    {"Windows.ULONG", 4},    {"Windows.WPARAM", 4}, {"Windows.LPARAM", 4},
    {"Windows.LRESULT", 4}, {"Windows.COLORREF", 4}, {"Windows.HWND", 4},   {"Windows.HKEY", 4},
    {"Graphics.TColor", 4}, {"Controls.TCursor", 2},
};

// The number of values of the System ordinal types whose range the language fixes, by name;
// 0 for any other (the other booleans among them, whose ordinal of True is not certain).
std::uint64_t fixedValueCount(std::string_view definition, bool unicode) {
  struct FixedCount {
    std::string_view definition;
    std::uint64_t count;
  };
  static constexpr FixedCount kFixedCounts[] = {
      {"Boolean", 2},      {"Byte", 256},     {"UInt8", 256},      {"ShortInt", 256},
      {"Int8", 256},       {"AnsiChar", 256}, {"Word", 65536},     {"UInt16", 65536},
      {"SmallInt", 65536}, {"Int16", 65536},  {"WideChar", 65536}, {"UCS2Char", 65536},
  };
  if (definition == "Char")
    return unicode ? 65536 : 256;
  const auto *fixed = std::ranges::find(kFixedCounts, definition, &FixedCount::definition);
  return fixed == std::end(kFixedCounts) ? 0 : fixed->count;
}

const KnownImport *knownImport(std::string_view definition) {
  const auto *known = std::ranges::find(kKnownImports, definition, &KnownImport::definition);
  return known == std::end(kKnownImports) ? nullptr : known;
}

// Names of imports that are no opaque ordinal type, although the basic-type table lacks them.
constexpr std::string_view kNotOrdinalImports[] = {"string",        "ShortString", "Real48",
                                                   "RawByteString", "Variant",     "OleVariant"};

// Imported names of the types whose values are addresses: pointers, and the classes and
// interfaces of System that the language itself declares.
constexpr std::string_view kAddressImports[] = {"Pointer",    "PChar",    "PAnsiChar",
                                                "PWideChar",  "TObject",  "TClass",
                                                "IInterface", "IUnknown", "IDispatch"};

// What symbol lookups give for a number that no named record took.
constexpr std::string_view kNoName = "Unknown";

// Fixup kind of a 32-bit absolute address in the code block.
constexpr std::uint8_t kAddressFixup = 4;

bool isCharacterPointer(std::string_view definition) {
  return definition == "PChar" || definition == "PAnsiChar" || definition == "PWideChar";
}

// An imported class, where this unit shows it: its unit also gives this unit the address of
// its VMT, the import named like the class with a dot before its own name ("Forms..TForm"
// beside "Forms.TForm", ".TObject" beside "TObject" for the unqualified names of System).
bool isImportedClass(const ImportBaseParser &import) {
  if (import.owner == nullptr)
    return false;
  const std::string_view owner = import.owner->name;
  const bool qualified = import.name.size() > owner.size() && import.name.starts_with(owner) &&
                         import.name[owner.size()] == '.';
  const std::size_t bareStart = qualified ? owner.size() + 1 : 0;
  const std::string vmt =
      fmt::format("{}.{}", import.name.substr(0, bareStart), import.name.substr(bareStart));
  return std::ranges::any_of(import.owner->imports, [&](const ImportBaseParser *other) {
    return other != &import && other->name == vmt;
  });
}

// An import whose values are addresses, by its name or by the VMT beside it.
bool isAddressImport(const BaseParser *type, std::string_view definition) {
  const auto *import = importOf(type);
  return import != nullptr &&
         (std::ranges::find(kAddressImports, definition) != std::end(kAddressImports) ||
          isImportedClass(*import));
}

// A compiler-made name, also behind the unit name of an import ("sConst.:3").
bool isHiddenImportName(std::string_view name) {
  const std::size_t dot = name.rfind('.');
  return isHiddenName(name) || (dot != std::string_view::npos && dot + 1 < name.size() &&
                                isHiddenName(name.substr(dot + 1)));
}

// An unnamed type of another unit (an enumeration written inside a declaration there).
bool isHiddenImport(const BaseParser *type, std::string_view definition) {
  return importOf(type) != nullptr && isHiddenImportName(definition);
}

// A type known only by the name of its import, which is none of the basic types: its values
// are written as their bits in a cast.
bool isOpaqueImport(const BaseParser *type, std::string_view definition) {
  return importOf(type) != nullptr &&
         std::ranges::find(kBasicTypes, definition, &BasicType::name) == std::end(kBasicTypes) &&
         std::ranges::find(kNotOrdinalImports, definition) == std::end(kNotOrdinalImports) &&
         !isAddressImport(type, definition) && knownImport(definition) == nullptr &&
         !isHiddenImportName(definition);
}

// Pointers, class references, procedural types, class and interface instances, dynamic arrays.
bool isAddressType(const BaseParser *type, std::string_view definition) {
  const TypeDefineParser *defined = definitionOf(type);
  return (defined != nullptr && defined->holdsAddress()) || isAddressImport(type, definition);
}

// The type is written by a name of its own, so a cast to it is valid Pascal.
bool hasOwnName(const BaseParser *type) {
  if (const auto *definition = definitionOf(type))
    return !isHiddenName(definition->declaredName());
  const NameParser *named = type != nullptr ? type->asName() : nullptr;
  return named != nullptr && !isHiddenImportName(named->name);
}

// The address fixup at a code block offset, or none; a fixup of another kind there fails.
std::optional<FixupItem> addressFixupAt(const DcuParser &unit, std::uint64_t codeOffset) {
  if (unit.fixups == nullptr)
    return std::nullopt;
  std::optional<FixupItem> found;
  unit.fixups->forEachAt(codeOffset, [&](const FixupItem &item) {
    // A fixup of kind 0 marks where an owner's data starts; it says nothing of the value.
    if (item.flag == 0)
      return;
    if (item.flag != kAddressFixup)
      throw DcuException(fmt::format("The fixup of kind ${:02X} at code offset ${:X} is no "
                                     "address; the value there is not known.",
                                     item.flag, codeOffset));
    found = item;
  });
  return found;
}

// A class is the address of its VMT's entry point: this many bytes past the VMT symbol.
constexpr std::uint64_t kClassPointerOffset = 88;

// How an address addend bytes past the symbol that a fixup names reads: a class by its name
// (the VMT symbol ".TName", or "Unit..TName" imported, with the class pointer's offset), the
// start of anything else by @Name; any other address fails.
std::string symbolReference(const DcuParser &unit, std::uint64_t index, std::uint64_t addend,
                            std::string_view typeName) {
  const std::string_view name = unit.symbolName(index);
  if (name.empty() || name == kNoName)
    throw DcuException(
        fmt::format("The address of type {} names symbol {}, which has no name.", typeName, index));
  const std::size_t dots = name.find("..");
  const bool vmt = name.front() == '.' || dots != std::string_view::npos;
  if (addend != (vmt ? kClassPointerOffset : 0))
    throw DcuException(fmt::format("The address of type {} points {} bytes into symbol {} ({}); "
                                   "its value need to be deduced.",
                                   typeName, addend, index, name));
  if (name.front() == '.')
    return std::string(name.substr(1));
  if (dots != std::string_view::npos)
    return fmt::format("{}{}", name.substr(0, dots), name.substr(dots + 1));
  return fmt::format("@{}", name);
}

// True when the symbol is an additional record: the data stored after a typed constant.
bool namesStoredData(const DcuParser &unit, std::uint64_t symbol) {
  return dynamic_cast<const AdditionalParser *>(unit.symbols.find(symbol)) != nullptr;
}

// A string whose characters lie at an offset of the data stored after an array or a record,
// with the long header before them: UTF-16 units for an element size of 2, else bytes in the
// header's code page.
std::string storedStringText(std::string_view typeName, ByteView stored, std::uint64_t at) {
  const Value value{typeName, stored, at};
  const ByteView header = value.header(kLongHeader);
  const LongString string = longString(value);
  if (littleEndian(header.subspan(2, 2)) == 2)
    return pascalLiteral(utf16ToUtf8(asText(string.characters)));
  return pascalLiteral(
      CodePage::convert(string.codePage, CodePage::kUtf8, asText(string.characters)));
}

// True when a start fixup (kind 0) of the symbol sits at the code offset.
bool startsAt(const DcuParser &unit, std::uint64_t symbol, std::uint64_t codeOffset) {
  if (unit.fixups == nullptr)
    return false;
  bool starts = false;
  unit.fixups->forEachAt(codeOffset, [&](const FixupItem &item) {
    starts = starts || (item.flag == 0 && item.symbolIndex == symbol);
  });
  return starts;
}

// The characters from at up to the first zero element (1 or 2 bytes wide), or nothing when
// no zero element ends them inside bytes.
bool zeroTerminated(ByteView bytes, std::uint64_t at, std::size_t width, ByteView &characters) {
  for (std::uint64_t end = at; end <= bytes.size() && bytes.size() - end >= width; end += width)
    if (littleEndian(bytes.subspan(end, width)) == 0) {
      characters = bytes.subspan(at, end - at);
      return true;
    }
  return false;
}

// Writes runs of three or more consecutive ordinals as a .. b.
std::string foldedList(const std::vector<std::int64_t> &ordinals, bool fold,
                       const auto &memberText) {
  std::string text;
  for (std::size_t i = 0; i < ordinals.size();) {
    std::size_t last = i;
    while (fold && last + 1 < ordinals.size() && ordinals[last + 1] == ordinals[last] + 1)
      ++last;
    if (!text.empty())
      text += ", ";
    if (last - i >= 2) {
      text += memberText(ordinals[i]) + ".." + memberText(ordinals[last]);
      i = last + 1;
    } else {
      text += memberText(ordinals[i]);
      ++i;
    }
  }
  return "[" + text + "]";
}

// The unit that lays out an imported type, or nothing for a type of this unit.
std::string_view layoutUnit(const BaseParser *type) {
  const auto *import = importOf(type);
  return import != nullptr && import->owner != nullptr ? std::string_view(import->owner->name)
                                                       : std::string_view();
}

// "A", "A and B": the units that lay out the types, each once, in their order.
std::string unitList(std::initializer_list<const BaseParser *> types) {
  std::vector<std::string_view> units;
  for (const BaseParser *type : types)
    if (const std::string_view unit = layoutUnit(type);
        !unit.empty() && std::ranges::find(units, unit) == units.end())
      units.push_back(unit);
  std::string text;
  for (std::size_t i = 0; i < units.size(); ++i)
    text += fmt::format("{}{}", i == 0 ? "" : i + 1 == units.size() ? " and " : ", ", units[i]);
  return text;
}

// The width of a basic type whose value lies wholly in its own bytes (no strings), by its name;
// 0 for any other name.
std::uint64_t basicWidth(std::string_view name, bool unicode) {
  const auto *basic = std::ranges::find(kBasicTypes, name, &BasicType::name);
  if (basic == std::end(kBasicTypes))
    return 0;
  if (basic->kind == Kind::Char)
    return unicode ? 2 : 1;
  return basic->width;
}

// The width of a type of System by its name, where the language fixes it: the basic types,
// the types of knownImportSize, addresses; 0 for any other.
std::uint64_t systemWidth(std::string_view name, bool unicode) {
  if (std::ranges::find(kAddressImports, name) != std::end(kAddressImports))
    return 4;
  if (const KnownImport *known = knownImport(name))
    return known->size;
  return basicWidth(name, unicode);
}

bool isOrdinalWidth(std::size_t width) {
  return width == 1 || width == 2 || width == 4 || width == 8;
}

} // namespace

std::string characterPointer(const DcuParser &unit, std::uint64_t typeIndex,
                             std::string_view definition) {
  if (isCharacterPointer(definition))
    return std::string(definition);
  if (const auto *pointer = dynamic_cast<const PointerDefineParser *>(unit.typeAt(typeIndex))) {
    const std::string base = unit.typeName(pointer->baseType);
    if (base == "AnsiChar" || base == "WideChar" || base == "Char")
      return "P" + base;
  }
  // Another unit's alias of one (ActiveX.POleStr = PWideChar).
  const ResolvedType imported = unit.importedType(typeIndex);
  if (imported && imported.type->isAddress())
    return imported.type->languageType;
  return isCharacterPointer(imported.systemName) ? std::string(imported.systemName) : std::string();
}

std::uint32_t knownImportSize(std::string_view definition) {
  // An untyped pointer is one address.
  if (definition == "Pointer")
    return 4;
  if (const KnownImport *known = knownImport(definition))
    return known->size;
  const auto *width = std::ranges::find(kImportWidths, definition, &ImportWidth::definition);
  return width != std::end(kImportWidths) ? width->size : 0;
}

std::uint64_t ValueDecoder::elementWidth(std::uint64_t typeIndex) const {
  const BaseParser *type = unit_.typeAt(typeIndex);
  if (const auto *defined = definitionOf(type))
    return defined->size;
  if (importOf(type) == nullptr)
    return 0;
  const std::string definition = unit_.typeDefinition(typeIndex);
  // Strings and addresses are one reference wide inside an array.
  if (isReferencedString(definition) || isAddressImport(type, definition))
    return 4;
  if (definition == "Char")
    return isUnicodeVersion(unit_.version) ? 2 : 1;
  if (definition == "ShortString")
    return 256;
  if (const auto *basic = std::ranges::find(kBasicTypes, definition, &BasicType::name);
      basic != std::end(kBasicTypes))
    return basic->width;
  // A type that the used units lay out, of the size they give it.
  const ResolvedType imported = unit_.importedType(typeIndex);
  if (imported && imported.type->kind != DeclaredType::Kind::Other)
    return imported.type->size;
  if (!imported.systemName.empty())
    return systemWidth(imported.systemName, isUnicodeVersion(unit_.version));
  return knownImportSize(definition);
}

std::string ValueDecoder::decode(std::uint64_t typeIndex, ByteView bytes,
                                 std::uint64_t offset) const {
  return decodeNested(typeIndex, bytes, offset, {});
}

std::string ValueDecoder::decodeNested(std::uint64_t typeIndex, ByteView bytes,
                                       std::uint64_t offset, const ArrayContext &context) const {
  const BaseParser *type = unit_.typeAt(typeIndex);
  // Imports (most types of values) are none of the kinds that follow.
  const TypeDefineParser *defined = definitionOf(type);
  if (defined != nullptr && defined->asEnumeration() != nullptr)
    return ordinalText(typeIndex, bytes, offset);
  if (const auto *range = dynamic_cast<const RangeDefineParser *>(defined)) {
    const std::string typeName = unit_.typeName(typeIndex);
    const Value value{typeName, bytes, offset};
    switch (range->rangeType) {
    case RangeType::Char:
      return unit_.charLiteral(value.at(1)[0]);
    case RangeType::WideChar:
      return codePointLiteral(value.unsignedAt(2));
    case RangeType::Integer:
      return ordinalText(typeIndex, bytes, offset);
    }
  }
  // Short strings are arrays too, of characters after their length byte.
  if (dynamic_cast<const ShortStringDefineParser *>(defined) != nullptr)
    return shortStringText(typeIndex, bytes, offset);
  if (const auto *array = dynamic_cast<const ArrayDefineParser *>(defined))
    return arrayText(typeIndex, *array, bytes, offset, context);
  if (dynamic_cast<const SetDefineParser *>(defined) != nullptr)
    return setText(typeIndex, bytes, offset);
  if (const auto *record = dynamic_cast<const RecordDefineParser *>(defined))
    return recordText(typeIndex, *record, bytes, offset, context);
  const std::string definition = unit_.typeDefinition(typeIndex);
  if (definition == "ShortString")
    return shortStringText(typeIndex, bytes, offset);
  if (context.depth > 0 && isReferencedString(definition)) {
    const std::uint64_t characters = Value{definition, bytes, offset}.unsignedAt(4);
    return characters == 0 ? "''" : decodeByName(definition, context.extra, characters);
  }
  // A type that the used units lay out; its addresses name their targets as any address does.
  // An ordinal type whose width alone the language fixes takes its text from them too.
  const ResolvedType imported = unit_.importedType(typeIndex);
  if (const KnownImport *known = knownImport(definition);
      known != nullptr && (known->layout != KnownLayout::Ordinal || !imported))
    return knownImportText(unit_.typeName(typeIndex), definition, bytes, offset);
  // Method pointers, two addresses, are no address of this kind.
  const bool importedAddress = imported && imported.type->isAddress();
  if ((imported && !importedAddress) || !imported.systemName.empty())
    if (std::optional<std::string> text =
            declaredText(imported, Value{definition, bytes, offset}.rest(), context))
      return *text;
  if (isAddressType(type, definition) || importedAddress)
    return addressText(typeIndex, bytes, offset, context);
  if (isOpaqueImport(type, definition))
    return importCastText(typeIndex, bytes, offset, context);
  return decodeByName(definition, bytes, offset);
}

std::string ValueDecoder::decodePacked(std::uint64_t typeIndex, std::int64_t value) const {
  const BaseParser *type = unit_.typeAt(typeIndex);
  const std::string definition = unit_.typeDefinition(typeIndex);
  if (const ResolvedType imported = unit_.importedType(typeIndex)) {
    std::uint8_t bytes[8];
    for (int i = 0; i < 8; ++i)
      bytes[i] = static_cast<std::uint8_t>(static_cast<std::uint64_t>(value) >> (8 * i));
    if (std::optional<std::string> text = importedText(typeIndex, ByteView(bytes, 8)))
      return *text;
  }
  const bool opaque = isOpaqueImport(type, definition);
  if (opaque || (isAddressType(type, definition) && value != 0)) {
    if (!hasOwnName(type))
      throw DcuException(
          fmt::format("Unknown type: {}, its value need to be deduced.", definition));
    if (value < 0)
      return fmt::format("{}({})", unit_.typeName(typeIndex), value);
    // As many hexadecimal digits as the smallest ordinal width that holds the value.
    const auto bits = static_cast<std::uint64_t>(value);
    const int width = bits <= 0xFF ? 1 : bits <= 0xFFFF ? 2 : bits <= 0xFFFFFFFF ? 4 : 8;
    return fmt::format("{}(${:0{}X})", unit_.typeName(typeIndex), bits, 2 * width);
  }
  if (isAddressType(type, definition))
    return "nil";
  std::uint8_t bytes[8];
  for (int i = 0; i < 8; ++i)
    bytes[i] = static_cast<std::uint8_t>(static_cast<std::uint64_t>(value) >> (8 * i));
  return decode(typeIndex, ByteView(bytes, 8), 0);
}

bool ValueDecoder::standsAlone(std::uint64_t typeIndex) const {
  const BaseParser *type = unit_.typeAt(typeIndex);
  const std::string definition = unit_.typeDefinition(typeIndex);
  return dynamic_cast<const RangeDefineParser *>(type) != nullptr ||
         enumerationOf(type) != nullptr || dynamic_cast<const SetDefineParser *>(type) != nullptr ||
         isAddressType(type, definition) || isOpaqueImport(type, definition) ||
         knownImport(definition) != nullptr;
}

bool ValueDecoder::codeOffsetOf(ByteView view, std::uint64_t &codeOffset) const {
  const ByteView block = unit_.codeBlock;
  if (block.empty() || view.empty())
    return false;
  // Compared as addresses: a view into other data is not ordered against the block.
  const auto start = reinterpret_cast<std::uintptr_t>(block.data());
  const auto at = reinterpret_cast<std::uintptr_t>(view.data());
  if (at < start || at - start >= block.size() || view.size() > block.size() - (at - start))
    return false;
  codeOffset = at - start;
  return true;
}

std::string ValueDecoder::recordText(std::uint64_t typeIndex, const RecordDefineParser &record,
                                     ByteView bytes, std::uint64_t offset,
                                     const ArrayContext &context) const {
  const std::string typeName = unit_.typeName(typeIndex);
  if (context.depth >= kMaxArrayNesting)
    throw DcuException(fmt::format("The value of record type {} nests more than {} types deep.",
                                   typeName, kMaxArrayNesting));
  const ByteView data = Value{typeName, bytes, offset}.at(record.size);
  // The strings of a record's fields lie in the data after the record, as those of an
  // array's elements do.
  const ArrayContext inner{
      context.depth + 1, context.depth == 0 ? bytes.subspan(offset + record.size) : context.extra};
  std::vector<const FieldMemberParser *> fields;
  for (const MemberParser *member : record.members)
    if (const auto *field = dynamic_cast<const FieldMemberParser *>(member))
      fields.push_back(field);
  std::string text;
  std::uint64_t end = 0;
  for (std::size_t i = 0; i < fields.size(); ++i) {
    const FieldMemberParser *field = fields[i];
    const auto start = static_cast<std::uint64_t>(field->offset);
    // The width of the field's type as for an array element. A type of another unit whose
    // width the unit does not tell takes the room up to the next field, or to the record's end.
    std::uint64_t width = elementWidth(field->typeIndex);
    if (width == 0 && field->offset >= 0 && start <= data.size()) {
      const std::int64_t next =
          i + 1 < fields.size() ? fields[i + 1]->offset : static_cast<std::int64_t>(data.size());
      width = next > field->offset ? static_cast<std::uint64_t>(next) - start : 0;
    }
    // A field that starts before the end of the one before begins another case of a variant
    // part. The unit does not record which case the constant was written with, so only its
    // bytes are certain.
    if (field->offset >= 0 && start < end)
      return layoutBytesText(data, "");
    if (width == 0 || field->offset < 0 || start > data.size() || width > data.size() - start)
      throw DcuException(fmt::format("The field {} of record type {} has no known place; its "
                                     "value need to be deduced.",
                                     field->name, typeName));
    end = start + width;
    if (!text.empty())
      text += "; ";
    text += fmt::format("{}: {}", field->name,
                        decodeNested(field->typeIndex, data.subspan(start, width), 0, inner));
  }
  return fmt::format("({})", text);
}

std::string ValueDecoder::setText(std::uint64_t typeIndex, ByteView bytes,
                                  std::uint64_t offset) const {
  const auto &set = dynamic_cast<const SetDefineParser &>(*unit_.typeAt(typeIndex));
  const ByteView bits = Value{unit_.typeName(typeIndex), bytes, offset}.rest();
  std::vector<std::int64_t> ordinals;
  for (std::size_t i = 0; i < bits.size(); ++i)
    for (int bit = 0; bit < 8; ++bit)
      if ((bits[i] >> bit & 1) != 0)
        ordinals.push_back(
            (static_cast<std::int64_t>(set.flags) + static_cast<std::int64_t>(i)) * 8 + bit);
  // Members with names stay one by one; characters and numbers fold into ranges.
  const BaseParser *element = unit_.typeAt(set.elementType);
  const std::string definition = unit_.typeDefinition(set.elementType);
  const ResolvedType imported = unit_.importedType(set.elementType);
  const bool namedImport = imported && (imported.type->kind == DeclaredType::Kind::Enumeration);
  if (isHiddenImport(element, definition) && !namedImport && !ordinals.empty()) {
    const std::string members =
        foldedList(ordinals, true, [](std::int64_t ordinal) { return fmt::format("{}", ordinal); });
    return fmt::format("[{{ members by ordinal, named in {}: {} }}]", unitList({element}),
                       std::string_view(members).substr(1, members.size() - 2));
  }
  const bool fold =
      enumerationOf(element) == nullptr && !isOpaqueImport(element, definition) && !namedImport;
  return foldedList(ordinals, fold, [this, &set](std::int64_t ordinal) {
    return setMemberText(set.elementType, ordinal);
  });
}

std::string ValueDecoder::setMemberText(std::uint64_t elementType, std::int64_t ordinal) const {
  const BaseParser *element = unit_.typeAt(elementType);
  const std::string definition = unit_.typeDefinition(elementType);
  const auto unknown = [&] {
    return DcuException(
        fmt::format("The member {} of a set of {} has no known name; its value need to be deduced.",
                    ordinal, unit_.typeName(elementType)));
  };
  if (const auto *enumeration = enumerationOf(element)) {
    // A subrange of an enumeration holds no members of its own; its base does.
    const EnumDefineParser *named = enumeration;
    if (named->members.empty())
      named = enumerationOf(unit_.typeAt(enumeration->baseType));
    // Members are positions 0, 1, 2 ... only where the enumeration has type data; otherwise
    // they carry values of their own.
    if (named != nullptr && named->dataSize != 0 && ordinal >= 0 &&
        static_cast<std::uint64_t>(ordinal) < named->members.size())
      return named->members[static_cast<std::size_t>(ordinal)];
    // A subrange of an enumeration of another unit.
    if (named == nullptr)
      if (const ResolvedType base = unit_.importedType(enumeration->baseType))
        if (std::optional<std::string> text = declaredMemberText(base, ordinal))
          return *text;
    throw unknown();
  }
  if (const ResolvedType imported = unit_.importedType(elementType))
    if (std::optional<std::string> text = declaredMemberText(imported, ordinal))
      return *text;
  if (const auto *range = dynamic_cast<const RangeDefineParser *>(element)) {
    if (range->rangeType == RangeType::Char)
      return unit_.charLiteral(static_cast<std::uint8_t>(ordinal));
    if (range->rangeType == RangeType::Integer)
      return fmt::format("{}", ordinal);
    throw unknown();
  }
  if (definition == "AnsiChar" || (definition == "Char" && !isUnicodeVersion(unit_.version)))
    return unit_.charLiteral(static_cast<std::uint8_t>(ordinal));
  if (definition == "Boolean" && ordinal <= 1)
    return ordinal == 1 ? "True" : "False";
  if (definition == "Byte" || definition == "UInt8")
    return fmt::format("{}", ordinal);
  if (isOpaqueImport(element, definition))
    return fmt::format("{}({})", unit_.typeName(elementType), ordinal);
  throw unknown();
}

std::optional<std::string> ValueDecoder::importedText(std::uint64_t typeIndex, ByteView raw) const {
  const ResolvedType imported = unit_.importedType(typeIndex);
  if (!imported && imported.systemName.empty())
    return std::nullopt;
  return declaredText(imported, raw, {});
}

ResolvedType ValueDecoder::resolved(const UnitDeclarations &unit, DeclaredTypeRef ref) const {
  return unit_.usedUnits() != nullptr ? unit_.usedUnits()->resolve(unit, ref) : ResolvedType{};
}

std::optional<std::string> ValueDecoder::declaredMemberText(const ResolvedType &type,
                                                            std::int64_t ordinal) const {
  const DeclaredType *enumeration = type.type;
  // A subrange holds no members of its own; its base does.
  if (enumeration->kind == DeclaredType::Kind::Enumeration && enumeration->members.empty())
    enumeration = resolved(*type.unit, enumeration->base).type;
  if (enumeration == nullptr || enumeration->kind != DeclaredType::Kind::Enumeration)
    return std::nullopt;
  return enumeration->memberNamed(ordinal);
}

std::uint64_t ValueDecoder::declaredWidth(const ResolvedType &type) const {
  if (type)
    return type.type->size;
  // Inside another value a string is one reference.
  return isReferencedString(type.systemName)
             ? kReferenceSize
             : systemWidth(type.systemName, isUnicodeVersion(unit_.version));
}

std::optional<std::string> ValueDecoder::declaredText(const ResolvedType &type, ByteView raw,
                                                      const ArrayContext &context) const {
  if (!type) {
    // A type of System, when System itself is not at hand: the basic types and those whose
    // layout the language fixes by their names, addresses as addresses.
    const std::string_view name = type.systemName;
    if (isReferencedString(name))
      return declaredStringText(name, raw, context);
    if (isCharacterPointer(name))
      return declaredCharactersText(name, raw, context);
    if (const KnownImport *known = knownImport(name); known != nullptr && known->size <= raw.size())
      return knownImportText(name, name, raw.first(known->size), 0);
    if (std::ranges::find(kAddressImports, name) != std::end(kAddressImports))
      return raw.size() < 4 ? std::nullopt : declaredAddressText(raw.first(4), name);
    const std::uint64_t width = basicWidth(name, isUnicodeVersion(unit_.version));
    if (width == 0 || width > raw.size())
      return std::nullopt;
    return decodeByName(name, raw.first(width), 0);
  }
  const DeclaredType &declared = *type.type;
  if (context.depth >= kMaxArrayNesting || declared.size == 0 || declared.size > raw.size())
    return std::nullopt;
  // System's types whose layout the language fixes read as they do without System at hand
  // (a TGUID as its text, not as its fields).
  if (const KnownImport *known =
          type.unit->unitName == "System" ? knownImport(declared.name) : nullptr;
      known != nullptr && known->size == declared.size)
    return knownImportText(declared.name, declared.name, raw.first(known->size), 0);
  // Alone, a string or a pointer to characters has its characters in its own data, after it.
  if (declared.kind == DeclaredType::Kind::String)
    return declaredStringText(declared.languageType, raw, context);
  if (declared.kind == DeclaredType::Kind::Address && !declared.languageType.empty())
    return declaredCharactersText(declared.languageType, raw, context);
  const ByteView value = raw.first(declared.size);
  const auto ordinal = [&value] { return signExtended(littleEndian(value), value.size()); };
  // The strings of a record's fields and an array's elements lie in the data after the
  // outermost value.
  const ArrayContext inner{context.depth + 1,
                           context.depth == 0 ? raw.subspan(declared.size) : context.extra};
  switch (declared.kind) {
  case DeclaredType::Kind::Enumeration:
    if (!isOrdinalWidth(value.size()))
      return std::nullopt;
    // An ordinal without a member name is written as the unit's own enumerations are.
    return declaredMemberText(type, ordinal()).value_or(fmt::format("{}", ordinal()));
  case DeclaredType::Kind::Range:
    if (!isOrdinalWidth(value.size()))
      return std::nullopt;
    switch (declared.rangeType) {
    case RangeType::Char:
      return unit_.charLiteral(value[0]);
    case RangeType::WideChar: {
      // A lone surrogate has no UTF-8 form; such a value keeps the form it had without the
      // used unit.
      const std::uint64_t unit = littleEndian(value);
      if (value.size() != 2 || (unit >= 0xD800 && unit <= 0xDFFF))
        return std::nullopt;
      return codePointLiteral(unit);
    }
    case RangeType::Integer:
      return declared.low >= 0 ? fmt::format("{}", littleEndian(value))
                               : fmt::format("{}", ordinal());
    }
    return std::nullopt;
  case DeclaredType::Kind::Set: {
    const ResolvedType element = resolved(*type.unit, declared.base);
    std::vector<std::string> members;
    for (std::size_t i = 0; i < value.size(); ++i)
      for (int bit = 0; bit < 8; ++bit) {
        if ((value[i] >> bit & 1) == 0)
          continue;
        const std::int64_t member =
            (std::int64_t{declared.firstByte} + static_cast<std::int64_t>(i)) * 8 + bit;
        std::optional<std::string> text =
            element ? declaredMemberText(element, member) : std::nullopt;
        if (!text)
          return std::nullopt;
        members.push_back(std::move(*text));
      }
    return fmt::format("[{}]", fmt::join(members, ", "));
  }
  case DeclaredType::Kind::Record:
    return declaredRecordText(type, value, inner);
  case DeclaredType::Kind::Array:
    return declaredArrayText(type, value, inner);
  case DeclaredType::Kind::ShortString: {
    const std::uint64_t length = value[0];
    if (length >= value.size())
      return std::nullopt;
    return pascalLiteral(CodePage::convert(unit_.settings().codePage, CodePage::kUtf8,
                                           asText(value.subspan(1, length))));
  }
  case DeclaredType::Kind::Address:
  case DeclaredType::Kind::Class:
    if (value.size() == kReferenceSize)
      return declaredAddressText(value, declared.name);
    // A method pointer, code and object: nil where both are.
    if (value.size() == 2 * kReferenceSize && littleEndian(value) == 0 && !referenceAt(value) &&
        !referenceAt(value.subspan(kReferenceSize)))
      return "nil";
    return std::nullopt;
  case DeclaredType::Kind::String:
    break; // decoded above, from all of raw
  case DeclaredType::Kind::Other:
    // A basic type of System read from System itself (Boolean, Double ...).
    if (basicWidth(declared.name, isUnicodeVersion(unit_.version)) == declared.size)
      return decodeByName(declared.name, value, 0);
    return std::nullopt;
  }
  return std::nullopt;
}

std::optional<std::string> ValueDecoder::declaredAddressText(ByteView raw,
                                                             std::string_view typeName) const {
  std::uint64_t codeOffset = 0;
  const std::optional<FixupItem> fixup =
      codeOffsetOf(raw, codeOffset) ? addressFixupAt(unit_, codeOffset) : std::nullopt;
  if (fixup)
    return symbolReference(unit_, fixup->symbolIndex, littleEndian(raw), typeName);
  if (littleEndian(raw) == 0)
    return "nil";
  return std::nullopt;
}

std::optional<FixupItem> ValueDecoder::referenceAt(ByteView raw) const {
  std::uint64_t codeOffset = 0;
  return raw.size() >= kReferenceSize && codeOffsetOf(raw.first(kReferenceSize), codeOffset)
             ? addressFixupAt(unit_, codeOffset)
             : std::nullopt;
}

std::optional<std::string> ValueDecoder::declaredStringText(std::string_view stringType,
                                                            ByteView raw,
                                                            const ArrayContext &context) const {
  // Only a reference in the unit's data can lead to characters: a packed default value holds
  // none.
  std::uint64_t codeOffset = 0;
  if (raw.size() < kReferenceSize || !codeOffsetOf(raw.first(kReferenceSize), codeOffset))
    return std::nullopt;
  const std::uint64_t bits = littleEndian(raw.first(kReferenceSize));
  if (!referenceAt(raw))
    return bits == 0 ? std::optional<std::string>("''") : std::nullopt;
  // Alone, the header and the characters follow the reference; inside another value the
  // reference counts from the start of the data after the outermost one.
  const std::uint64_t header = stringHeaderSize(stringType, isUnicodeVersion(unit_.version));
  const ByteView stored = context.depth == 0 ? raw : context.extra;
  const std::uint64_t at = context.depth == 0 ? kReferenceSize + header : bits;
  if (header == 0 || at < header || at > stored.size())
    return std::nullopt;
  // The length word ends the header; the long header counts elements of the size it gives.
  std::uint64_t length = littleEndian(stored.subspan(at - 4, 4));
  if (header == kLongHeader)
    length *= littleEndian(stored.subspan(at - header + 2, 2));
  if (length > stored.size() - at)
    return std::nullopt;
  return decodeByName(stringType, stored, at);
}

std::optional<std::string> ValueDecoder::declaredCharactersText(std::string_view characterType,
                                                                ByteView raw,
                                                                const ArrayContext &context) const {
  const std::optional<FixupItem> fixup = referenceAt(raw);
  if (!fixup)
    return raw.size() >= kReferenceSize && littleEndian(raw.first(kReferenceSize)) == 0
               ? std::optional<std::string>("nil")
               : std::nullopt;
  // As the unit's own pointers: alone, the characters start a symbol of their own right after
  // the pointer; inside another value they lie in the data after the outermost one.
  std::uint64_t codeOffset = 0;
  codeOffsetOf(raw.first(kReferenceSize), codeOffset);
  const bool alone = context.depth == 0;
  if (alone && !startsAt(unit_, fixup->symbolIndex, codeOffset + kReferenceSize))
    return std::nullopt;
  return charactersText(characterType, alone ? raw.subspan(kReferenceSize) : context.extra,
                        littleEndian(raw.first(kReferenceSize)));
}

std::optional<std::string> ValueDecoder::declaredRecordText(const ResolvedType &type, ByteView raw,
                                                            const ArrayContext &context) const {
  std::string text;
  std::uint64_t end = 0;
  for (const DeclaredField &field : type.type->fields) {
    const ResolvedType fieldType = resolved(*type.unit, field.type);
    const std::uint64_t width = declaredWidth(fieldType);
    const auto start = static_cast<std::uint64_t>(field.offset);
    // Overlapping fields are cases of a variant part, of which the unit keeps no choice.
    if (width == 0 || field.offset < 0 || start < end || start > raw.size() ||
        width > raw.size() - start)
      return std::nullopt;
    end = start + width;
    std::optional<std::string> value = declaredText(fieldType, raw.subspan(start, width), context);
    if (!value)
      return std::nullopt;
    if (!text.empty())
      text += "; ";
    text += fmt::format("{}: {}", field.name, *value);
  }
  return fmt::format("({})", text);
}

std::optional<std::string> ValueDecoder::declaredArrayText(const ResolvedType &type, ByteView raw,
                                                           const ArrayContext &context) const {
  const ResolvedType element = resolved(*type.unit, type.type->base);
  const std::uint64_t width = declaredWidth(element);
  // Every element is as wide as its type; the array holds a whole number of them.
  if (width == 0 || raw.size() % width != 0)
    return std::nullopt;
  std::string text = "(";
  for (std::uint64_t at = 0; at < raw.size(); at += width) {
    std::optional<std::string> value = declaredText(element, raw.subspan(at, width), context);
    if (!value)
      return std::nullopt;
    if (at != 0)
      text += ", ";
    text += *value;
  }
  return text + ")";
}

std::string ValueDecoder::addressText(std::uint64_t typeIndex, ByteView bytes, std::uint64_t offset,
                                      const ArrayContext &context) const {
  const BaseParser *type = unit_.typeAt(typeIndex);
  const std::string typeName = unit_.typeName(typeIndex);
  const std::string definition = unit_.typeDefinition(typeIndex);
  const auto *procedure = dynamic_cast<const ProcedureDefineParser *>(type);
  // A method pointer is two addresses, code and object.
  const std::uint64_t width = procedure != nullptr && procedure->isMethodPointer() ? 8 : 4;
  const Value value{typeName, bytes, offset};
  const std::string characterType = characterPointer(unit_, typeIndex, definition);
  const bool characters = !characterType.empty();
  // Alone, the value fills its data (a pointer to characters may hold them after it); bytes
  // beyond the address would go unwritten.
  if (context.depth == 0 && value.rest().size() != width && !characters)
    throw DcuException(fmt::format("The {} bytes of the {} value at offset {} are no address.",
                                   value.rest().size(), typeName, offset));
  const ByteView raw = value.at(width);
  const std::uint64_t bits = littleEndian(raw);
  std::uint64_t codeOffset = 0;
  const std::optional<FixupItem> fixup = width == 4 && codeOffsetOf(raw, codeOffset)
                                             ? addressFixupAt(unit_, codeOffset)
                                             : std::nullopt;
  if (!fixup) {
    if (bits == 0)
      return "nil";
    if (width == 4 && hasOwnName(type))
      return fmt::format("{}(${:08X})", typeName, bits);
    throw DcuException(fmt::format("Unknown type: {}, its value need to be deduced.", definition));
  }
  // The characters lie in the data after the array (of an array element), or in the data
  // right after the pointer, which starts a symbol of its own (of a constant alone); bits
  // count from the start of that data.
  if (characters) {
    const bool alone = context.depth == 0;
    if (alone && !startsAt(unit_, fixup->symbolIndex, codeOffset + width))
      throw DcuException(fmt::format("The characters of the {} value at code offset ${:X} do "
                                     "not follow it; its value need to be deduced.",
                                     definition, codeOffset));
    std::optional<std::string> text =
        charactersText(characterType, alone ? value.rest().subspan(width) : context.extra, bits);
    if (!text)
      throw DcuException(fmt::format("The characters of the {} value at offset {} lie outside "
                                     "its data.",
                                     definition, bits));
    return *std::move(text);
  }
  return symbolReference(unit_, fixup->symbolIndex, bits, typeName);
}

std::optional<std::string> ValueDecoder::charactersText(std::string_view characterType,
                                                        ByteView data, std::uint64_t at) const {
  const bool wide =
      characterType == "PWideChar" || (characterType == "PChar" && isUnicodeVersion(unit_.version));
  ByteView text;
  if (!zeroTerminated(data, at, wide ? 2 : 1, text))
    return std::nullopt;
  return wide ? pascalLiteral(utf16ToUtf8(asText(text)))
              : pascalLiteral(
                    CodePage::convert(unit_.settings().codePage, CodePage::kUtf8, asText(text)));
}

std::string ValueDecoder::importCastText(std::uint64_t typeIndex, ByteView bytes,
                                         std::uint64_t offset, const ArrayContext &context) const {
  const std::string typeName = unit_.typeName(typeIndex);
  const ByteView raw = Value{typeName, bytes, offset}.rest();
  std::uint64_t codeOffset = 0;
  // An address held by an imported type (a class reference, a procedure) names its target.
  if (raw.size() == 4 && codeOffsetOf(raw, codeOffset))
    if (const std::optional<FixupItem> fixup = addressFixupAt(unit_, codeOffset)) {
      // One that names the data after the constant (its additional record) is a string of a
      // type of another unit (xmldom.DOMString): its characters lie there, after the header.
      if (context.depth > 0 && namesStoredData(unit_, fixup->symbolIndex))
        return storedStringText(typeName, context.extra, littleEndian(raw));
      return symbolReference(unit_, fixup->symbolIndex, littleEndian(raw), typeName);
    }
  // A cast of the raw little-endian bits is valid Pascal for the ordinal types that such
  // sizes mostly belong to, and claims nothing the unit does not hold. Any other size (records,
  // sets, arrays of the other unit) leaves only the bytes to show.
  if (raw.size() == 1 || raw.size() == 2 || raw.size() == 4 || raw.size() == 8)
    return fmt::format("{}(${:0{}X})", typeName, littleEndian(raw), 2 * raw.size());
  return layoutBytesText(raw, unitList({unit_.typeAt(typeIndex)}));
}

std::string ValueDecoder::layoutBytesText(ByteView raw, std::string_view units) const {
  std::string text =
      fmt::format("{}{} byte{}{}{}:", kLayoutBytesStart, raw.size(), raw.size() == 1 ? "" : "s",
                  units.empty() ? "" : " laid out in ", units);
  std::size_t i = 0;
  while (i < raw.size()) {
    // Bytes that an address fixup fills hold only its addend: the address names its symbol.
    std::uint64_t codeOffset = 0;
    const std::optional<FixupItem> fixup =
        raw.size() - i >= 4 && codeOffsetOf(raw.subspan(i, 4), codeOffset)
            ? addressFixupAt(unit_, codeOffset)
            : std::nullopt;
    if (!fixup) {
      text += fmt::format(" ${:02X}", raw[i++]);
      continue;
    }
    const std::uint64_t addend = littleEndian(raw.subspan(i, 4));
    const std::string_view name = unit_.symbolName(fixup->symbolIndex);
    text += name.empty() || name == kNoName ? fmt::format(" @(symbol {})", fixup->symbolIndex)
                                            : fmt::format(" @{}", name);
    if (addend != 0)
      text += fmt::format("+{}", addend);
    i += 4;
  }
  return text + std::string(kLayoutBytesEnd);
}

std::string ValueDecoder::knownImportText(std::string_view typeName, std::string_view definition,
                                          ByteView bytes, std::uint64_t offset) const {
  const KnownImport &known = *knownImport(definition);
  const Value value{typeName, bytes, offset};
  const ByteView raw = value.at(known.size);
  const auto integer = [&raw](std::size_t at) {
    return signExtended(littleEndian(raw.subspan(at, 4)), 4);
  };
  switch (known.layout) {
  case KnownLayout::DateTime:
    return fmt::format("{}({})", typeName, floatText(std::bit_cast<double>(littleEndian(raw))));
  case KnownLayout::Guid:
    return fmt::format(
        "'{{{:08X}-{:04X}-{:04X}-{:02X}{:02X}-{:02X}{:02X}{:02X}{:02X}{:02X}{:02X}}}'",
        littleEndian(raw.first(4)), littleEndian(raw.subspan(4, 2)),
        littleEndian(raw.subspan(6, 2)), raw[8], raw[9], raw[10], raw[11], raw[12], raw[13],
        raw[14], raw[15]);
  case KnownLayout::Ordinal:
    return fmt::format("{}(${:0{}X})", typeName, littleEndian(raw), 2 * raw.size());
  case KnownLayout::Rect:
    return fmt::format("(Left: {}; Top: {}; Right: {}; Bottom: {})", integer(0), integer(4),
                       integer(8), integer(12));
  case KnownLayout::Point:
    return fmt::format("(X: {}; Y: {})", integer(0), integer(4));
  case KnownLayout::Size:
    return fmt::format("(cx: {}; cy: {})", integer(0), integer(4));
  case KnownLayout::CharSet: {
    std::vector<std::int64_t> ordinals;
    for (std::size_t i = 0; i < raw.size(); ++i)
      for (int bit = 0; bit < 8; ++bit)
        if ((raw[i] >> bit & 1) != 0)
          ordinals.push_back(static_cast<std::int64_t>(i) * 8 + bit);
    return foldedList(ordinals, true, [this](std::int64_t ordinal) {
      return unit_.charLiteral(static_cast<std::uint8_t>(ordinal));
    });
  }
  }
  return {};
}

std::string ValueDecoder::arrayText(std::uint64_t typeIndex, const ArrayDefineParser &array,
                                    ByteView bytes, std::uint64_t offset,
                                    const ArrayContext &context) const {
  const std::string typeName = unit_.typeName(typeIndex);
  if (context.depth >= kMaxArrayNesting)
    throw DcuException(fmt::format("The value of array type {} nests more than {} arrays deep.",
                                   typeName, kMaxArrayNesting));
  const BaseParser *indexType = unit_.typeAt(array.indexType);
  std::uint64_t count = elementCount(indexType);
  // An imported index type has no bounds in the unit: the language fixes the number of values
  // of some System types, and elements of a known width give it as the array size divided by
  // that width. A fixed number that disagrees with the width leaves the layout unknown.
  // An index type of another unit has the bounds that the used units give it; they count the
  // elements where the elements' width is known as well and the two agree with the size (an
  // element of a type that no unit at hand lays out, such as a string type, stays unknown).
  if (const ResolvedType imported = unit_.importedType(array.indexType);
      count == 0 && imported &&
      (imported.type->kind == DeclaredType::Kind::Enumeration ||
       imported.type->kind == DeclaredType::Kind::Range) &&
      imported.type->high >= imported.type->low) {
    const std::uint64_t bounded = static_cast<std::uint64_t>(imported.type->high) -
                                  static_cast<std::uint64_t>(imported.type->low) + 1;
    const std::uint64_t width = elementWidth(array.elementType);
    if (bounded != 0 && width != 0 && array.size / bounded == width && array.size % bounded == 0)
      count = bounded;
  }
  if (count == 0 && importOf(indexType)) {
    const std::uint64_t known = elementWidth(array.elementType);
    count = fixedValueCount(unit_.typeDefinition(array.indexType), isUnicodeVersion(unit_.version));
    if (count == 0 && known != 0 && array.size % known == 0)
      count = array.size / known;
    else if (count != 0 && known != 0 && (array.size % count != 0 || array.size / count != known))
      throw DcuException(fmt::format(
          "The {} bytes of array type {} do not hold the {} values of its index type {} as "
          "elements of {} bytes.",
          array.size, typeName, count, unit_.typeName(array.indexType), known));
    // Neither the number of elements nor their width is in this unit (an enumeration's width
    // follows the other unit's $MINENUMSIZE): only the bytes are certain.
    if (count == 0 && known == 0)
      return layoutBytesText(Value{typeName, bytes, offset}.at(array.size),
                             unitList({indexType, unit_.typeAt(array.elementType)}));
  }
  // Every element takes at least one byte, so the count is bounded by the bytes in the view.
  if (count == 0 || array.size == 0 || array.size % count != 0)
    throw DcuException(
        fmt::format("The {} bytes of array type {} do not divide into the {} values of its index "
                    "type {}.",
                    array.size, typeName, count, unit_.typeName(array.indexType)));
  const ByteView elements = Value{typeName, bytes, offset}.at(array.size);
  const ArrayContext inner{context.depth + 1,
                           context.depth == 0 ? bytes.subspan(offset + array.size) : context.extra};
  const std::uint64_t width = array.size / count;
  std::string text = "(";
  for (std::uint64_t i = 0; i < count; ++i) {
    if (i != 0)
      text += ", ";
    text += decodeNested(array.elementType, elements.subspan(i * width, width), 0, inner);
  }
  return text + ")";
}

std::string ValueDecoder::shortStringText(std::uint64_t typeIndex, ByteView bytes,
                                          std::uint64_t offset) const {
  const std::string typeName = unit_.typeName(typeIndex);
  const Value value{typeName, bytes, offset};
  const ByteView characters = value.at(1 + std::uint64_t{value.at(1)[0]}).subspan(1);
  return pascalLiteral(
      CodePage::convert(unit_.settings().codePage, CodePage::kUtf8, asText(characters)));
}

std::string ValueDecoder::ordinalText(std::uint64_t typeIndex, ByteView bytes,
                                      std::uint64_t offset) const {
  const std::string typeName = unit_.typeName(typeIndex);
  const ByteView digits = Value{typeName, bytes, offset}.rest();
  const std::size_t width = digits.size();
  if (width != 1 && width != 2 && width != 4 && width != 8)
    throw DcuException(fmt::format(
        "The ordinal value of type {} at offset {} is {} bytes wide; it must be 1, 2, 4 or 8.",
        typeName, offset, width));
  return fmt::format("{}", signExtended(littleEndian(digits), width));
}

std::string ValueDecoder::scaledExtendedText(ByteView bytes) const {
  const Value value{"Currency", bytes, 0};
  return floatText(extendedValue(value.at(10).first<10>()) / 10000.0L);
}

std::string ValueDecoder::wideConstantText(ByteView bytes) const {
  const Value value{"WideString", bytes, kLengthHeader};
  const std::uint64_t length = littleEndian(value.header(kLengthHeader));
  // At most 2^32 characters: the byte count stays far inside 64 bits.
  return pascalLiteral(utf16ToUtf8(asText(value.at(2 * length))));
}

std::string ValueDecoder::decodeByName(std::string_view typeName, ByteView bytes,
                                       std::uint64_t offset) const {
  const auto *type = std::ranges::find(kBasicTypes, typeName, &BasicType::name);
  if (type == std::end(kBasicTypes))
    throw DcuException(fmt::format("Unknown type: {}, its value need to be deduced.", typeName));
  const Value value{typeName, bytes, offset};
  const bool unicode = isUnicodeVersion(unit_.version);
  switch (type->kind) {
  case Kind::Unsigned:
    return fmt::format("{}", value.unsignedAt(type->width));
  case Kind::Signed:
    return fmt::format("{}", value.signedAt(type->width));
  case Kind::Boolean:
    return value.unsignedAt(type->width) == 1 ? "True" : "False";
  case Kind::NonZero:
    return value.unsignedAt(type->width) != 0 ? "True" : "False";
  case Kind::Single:
    return floatText(
        std::bit_cast<float>(static_cast<std::uint32_t>(value.unsignedAt(type->width))));
  case Kind::Double:
    return floatText(std::bit_cast<double>(value.unsignedAt(type->width)));
  case Kind::Currency:
    return currencyText(value.signedAt(type->width));
  case Kind::Extended:
    return floatText(extendedValue(value.at(type->width).first<10>()));
  case Kind::AnsiChar:
    return unit_.charLiteral(value.at(type->width)[0]);
  case Kind::Char:
    return unicode ? codePointLiteral(value.unsignedAt(2)) : unit_.charLiteral(value.at(1)[0]);
  case Kind::WideChar:
  case Kind::Ucs4Char:
    return codePointLiteral(value.unsignedAt(type->width));
  case Kind::Empty:
    return {};
  case Kind::AnsiString:
    if (unicode) {
      const LongString string = longString(value);
      return pascalLiteral(
          CodePage::convert(string.codePage, CodePage::kUtf8, asText(string.characters)));
    }
    return pascalLiteral(CodePage::convert(unit_.settings().codePage, CodePage::kUtf8,
                                           asText(byteCountedString(value, kShortHeader))));
  case Kind::Utf8String:
    return pascalLiteral(asText(longString(value).characters));
  case Kind::UnicodeString:
    return pascalLiteral(utf16ToUtf8(asText(longString(value).characters)));
  case Kind::WideString:
    // The length word counts bytes, as the typed-constant size counts it.
    return pascalLiteral(utf16ToUtf8(asText(byteCountedString(value, kLengthHeader))));
  }
  return {};
}

long double extendedFromFields(std::span<const std::uint8_t, 10> bytes) {
  const std::uint64_t mantissa = littleEndian(bytes.first<8>());
  const std::uint64_t signAndExponent = littleEndian(bytes.last<2>());
  const bool negative = (signAndExponent & 0x8000) != 0;
  const int exponent = static_cast<int>(signAndExponent & 0x7FFF);
  const bool integerBit = (mantissa >> 63) != 0;
  constexpr int kBias = 16383;
  constexpr int kFractionBits = 63;
  long double magnitude;
  if (exponent == 0x7FFF)
    magnitude = integerBit && (mantissa << 1) == 0 ? std::numeric_limits<long double>::infinity()
                                                   : std::numeric_limits<long double>::quiet_NaN();
  else if (exponent != 0 && !integerBit)
    magnitude = std::numeric_limits<long double>::quiet_NaN();
  else // denormals share the smallest normal exponent
    magnitude = std::ldexp(static_cast<long double>(mantissa),
                           (exponent == 0 ? 1 : exponent) - kBias - kFractionBits);
  return negative ? -magnitude : magnitude;
}

} // namespace unitrev
