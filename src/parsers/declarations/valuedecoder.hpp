// Values of constants and typed constants as Pascal text: numbers, booleans, floating-point
// numbers, quoted characters and strings converted to UTF-8, and arrays of them. A value is
// read at an offset of its byte view; strings carry their header directly before that offset
// (code page u16, element size u16, reference count u32, length u32 for the long form;
// reference count u32, length u32 for the short form; length u32 alone for WideString).
// Short strings hold a length byte and the characters; arrays their elements one after another,
// where a string element is a u32 reference to its characters in the extra data that follows
// the array (counted from the start of that data; 0 for the empty string).
// Sets hold one bit per member from the byte at their set type's first-byte field on; pointer,
// class-reference and procedural values are 4-byte addresses, whose target the fixup at their
// position in the code block names (a zero value without such a fixup is nil).
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "parsers/code/fixupitems.hpp"
#include "reader/dcuparser.hpp"
#include "reader/usedunits.hpp"

namespace unitrev {

class ArrayDefineParser;
class RecordDefineParser;

class ValueDecoder {
  static constexpr std::string_view kLayoutBytesStart = "({ ";
  static constexpr std::string_view kLayoutBytesEnd = " })";

public:
  explicit ValueDecoder(const DcuParser &unit) : unit_(unit) {}

  // True when a value text holds the bytes of a type that another unit lays out (in part or
  // whole): no Pascal value, since a typed constant's value cannot be a comment.
  static bool holdsLayoutBytes(std::string_view valueText) {
    return valueText.find(kLayoutBytesStart) != std::string_view::npos;
  }

  // By type index: enumerations, subranges, arrays and short strings here, every other type by
  // its definition text. Enumeration and integer-subrange values take the rest of bytes after
  // offset as their width; array elements are cut to their own width.
  std::string decode(std::uint64_t typeIndex, ByteView bytes, std::uint64_t offset) const;
  // By one of the basic type names; any other name fails with "Unknown type: ...".
  std::string decodeByName(std::string_view typeName, ByteView bytes, std::uint64_t offset) const;
  // The WideString value of a constant record: u32 length in characters (where the data of a
  // typed constant counts bytes), the UTF-16 characters, 00 00.
  std::string wideConstantText(ByteView bytes) const;
  // The value of an 80-bit extended that holds a value times 10000 (a Currency constant
  // that is no whole count of ten-thousandths), as "%Lg" of the value.
  std::string scaledExtendedText(ByteView bytes) const;
  // A value that a constant record stores as a packed integer.
  std::string decodePacked(std::uint64_t typeIndex, std::int64_t value) const;
  // True when the value text of the type is complete Pascal as it stands (enumerations,
  // subranges, sets, pointers, casts the decoder writes itself), false when a constant has to
  // write it in a cast of its type name, as Integer(5).
  bool standsAlone(std::uint64_t typeIndex) const;
  // A member of a set's element type (or of an ordinal type) as Pascal text; fails where its
  // name is not known.
  std::string setMemberText(std::uint64_t elementType, std::int64_t ordinal) const;
  // The value of an imported type that the used units lay out (an enumeration, subrange, set
  // or record of another unit, or nil of a type of addresses), from the bytes that start with
  // it; nothing where they do not tell it.
  std::optional<std::string> importedText(std::uint64_t typeIndex, ByteView raw) const;

private:
  // Where a value lies among arrays: how deeply nested (so that an array type that holds
  // itself fails instead of exhausting the stack), and the extra data after the outermost
  // array, which holds the strings that its elements refer to.
  struct ArrayContext {
    int depth = 0;
    ByteView extra;
  };

  std::string decodeNested(std::uint64_t typeIndex, ByteView bytes, std::uint64_t offset,
                           const ArrayContext &context) const;
  // "(e1, e2, ...)": as many elements as the index type has values, each as wide as the
  // array's size divided by their number. An imported index type takes its number of values
  // from the language (Boolean, Byte, Char ...) or from the width of the elements; with
  // neither, the array's bytes stand in a comment.
  std::string arrayText(std::uint64_t typeIndex, const ArrayDefineParser &array, ByteView bytes,
                        std::uint64_t offset, const ArrayContext &context) const;
  // The bytes that one element of the type takes in an array, where the type tells it: its size
  // in the unit, a basic type, a reference, or an imported type of a known width; 0 otherwise.
  std::uint64_t elementWidth(std::uint64_t typeIndex) const;
  // A length byte, then that many characters in the code page option.
  std::string shortStringText(std::uint64_t typeIndex, ByteView bytes, std::uint64_t offset) const;
  // The signed value of 1, 2, 4 or 8 bytes that fills bytes from offset to the end.
  std::string ordinalText(std::uint64_t typeIndex, ByteView bytes, std::uint64_t offset) const;
  // "(Field: value; ...)" from the fields of a record type of the unit, each as wide as its
  // type; fails for fields of no known width and for overlapping (variant) fields.
  std::string recordText(std::uint64_t typeIndex, const RecordDefineParser &record, ByteView bytes,
                         std::uint64_t offset, const ArrayContext &context) const;
  // "[a, b]" from the bits of bytes after offset; for an unnamed element type of another unit,
  // whose members this unit does not name, the ordinals in a comment.
  std::string setText(std::uint64_t typeIndex, ByteView bytes, std::uint64_t offset) const;
  // An address: the symbol that the fixup at the value names, nil for 0 without one.
  std::string addressText(std::uint64_t typeIndex, ByteView bytes, std::uint64_t offset,
                          const ArrayContext &context) const;
  // The zero-terminated characters at an offset of data as a literal, of the width that the
  // character pointer type gives them; nothing where no terminator comes before data ends.
  std::optional<std::string> charactersText(std::string_view characterType, ByteView data,
                                            std::uint64_t at) const;
  // Type($XXXX) for a type known only by its imported name: the value's bits in a cast; the
  // bytes in a comment where no cast fits (a size of no ordinal type).
  std::string importCastText(std::uint64_t typeIndex, ByteView bytes, std::uint64_t offset,
                             const ArrayContext &context) const;
  // The value of a type whose layout only the units named hold, as its bytes in a comment
  // inside parentheses: "({ 3 bytes laid out in Classes: $00 $01 @Name })", the 4 bytes of an
  // address as the symbol its fixup names; every byte, so that nothing of the unit is lost.
  std::string layoutBytesText(ByteView raw, std::string_view units) const;
  // Values of the imported types whose layout the language fixes (TDateTime, TGUID, TRect...).
  std::string knownImportText(std::string_view typeName, std::string_view definition,
                              ByteView bytes, std::uint64_t offset) const;
  // The value of a type of a used unit, as importedText, where context tells the values it
  // lies in.
  std::optional<std::string> declaredText(const ResolvedType &type, ByteView raw,
                                          const ArrayContext &context) const;
  // The bytes that a value of a type of a used unit takes inside another value; 0 where no
  // unit at hand tells it.
  std::uint64_t declaredWidth(const ResolvedType &type) const;
  // "(Field: value; ...)" of a record of a used unit, each field as wide as its type.
  std::optional<std::string> declaredRecordText(const ResolvedType &type, ByteView raw,
                                                const ArrayContext &context) const;
  // "(e1, e2, ...)" of an array of a used unit, as many elements as their width fits.
  std::optional<std::string> declaredArrayText(const ResolvedType &type, ByteView raw,
                                               const ArrayContext &context) const;
  // The 4 bytes of an address of a type of a used unit: the symbol its fixup names, nil for 0
  // without one; nothing for any other value.
  std::optional<std::string> declaredAddressText(ByteView raw, std::string_view typeName) const;
  // A string of a used unit's string type (AnsiString, UnicodeString, WideString): alone, the
  // reference, the header and the characters; inside another value, the reference into the
  // data after the outermost one. Nothing where the bytes hold no such string.
  std::optional<std::string> declaredStringText(std::string_view stringType, ByteView raw,
                                                const ArrayContext &context) const;
  // A pointer of a used unit's character pointer type: its characters, as the unit's own.
  std::optional<std::string> declaredCharactersText(std::string_view characterType, ByteView raw,
                                                    const ArrayContext &context) const;
  // The address fixup on the first 4 bytes of raw, where they lie in the code block.
  std::optional<FixupItem> referenceAt(ByteView raw) const;
  // The member name of an ordinal of an enumeration (or a subrange of one) of a used unit.
  std::optional<std::string> declaredMemberText(const ResolvedType &type,
                                                std::int64_t ordinal) const;
  ResolvedType resolved(const UnitDeclarations &unit, DeclaredTypeRef ref) const;
  // The code block offset of view's first byte, or false when the view lies elsewhere.
  bool codeOffsetOf(ByteView view, std::uint64_t &codeOffset) const;

  const DcuParser &unit_;
};

// The character pointer type by the name the language gives it (PAnsiChar, PWideChar, PChar),
// or "" for another type. Other units import these types by name, or by names of their own
// that the used units resolve (ActiveX.POleStr); System declares them, as pointers to its
// character types (PAnsiChar = ^AnsiChar).
std::string characterPointer(const DcuParser &unit, std::uint64_t typeIndex,
                             std::string_view definition);

// The size of the value of an imported type whose layout the language fixes (TDateTime 8,
// TGUID 16, Windows.TRect 16, Windows.DWORD 4...), by its definition text; 0 for any other.
std::uint32_t knownImportSize(std::string_view definition);

// The 10-byte x87 extended value (64-bit mantissa with explicit integer bit, 15-bit exponent,
// sign), computed from its fields, for platforms whose long double has another format.
// Invalid encodings (unnormals, pseudo-infinities) give NaN, as the x87 treats them.
long double extendedFromFields(std::span<const std::uint8_t, 10> bytes);

} // namespace unitrev
