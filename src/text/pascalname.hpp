// A name of the unit file as Pascal source spells it. The compiler writes the leading "_" of
// System's and SysInit's helpers (_GetTls, _HandleFinally) as "@", which becomes the "_" it
// stands for, and marks the class constructor and destructor of a type with an "@" after
// their names ("Create@" for class constructor Create), which goes. A reserved word used as a name
// (a field called Type) takes the "&" that lets Delphi read it as an identifier.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace unitrev {

namespace pascal_bytes {
inline constexpr std::uint8_t kStarts = 1;
inline constexpr std::uint8_t kContinues = 2;
// By byte: whether it starts (kStarts) and continues (kContinues) an identifier.
inline constexpr std::array<std::uint8_t, 256> kClasses = [] {
  std::array<std::uint8_t, 256> classes{};
  for (std::size_t byte = 0; byte < classes.size(); ++byte) {
    if ((byte >= 'a' && byte <= 'z') || (byte >= 'A' && byte <= 'Z') || byte == '_' || byte >= 0x80)
      classes[byte] = kStarts | kContinues;
    else if (byte >= '0' && byte <= '9')
      classes[byte] = kContinues;
  }
  return classes;
}();
} // namespace pascal_bytes

class PascalName {
public:
  // One identifier.
  static std::string identifier(std::string_view name);
  // The identifier appended to out, where the text is made.
  static void appendIdentifier(std::string &out, std::string_view name);
  // A dotted name (TForm1.Button1Click), each part an identifier; parts that are no plain
  // identifier (generic arguments, unit-qualified instance names) stay as they are.
  static std::string qualified(std::string_view name);
  static bool isReservedWord(std::string_view name);
  // Whether two names are the same identifier: Pascal ignores the case of letters.
  static bool sameIdentifier(std::string_view a, std::string_view b);
  // Pascal's order of identifiers: by their letters regardless of case.
  static bool identifierLess(std::string_view a, std::string_view b);
  // A letter A..Z as its lower case, any other byte as it is: the case that Pascal
  // identifiers ignore is that of the ASCII letters.
  static constexpr char lowerCase(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
  }
  // The bytes of identifiers in Pascal text: ASCII letters, "_" and every byte of a UTF-8
  // sequence start one, digits also continue it. Looked up in a table: the texts are scanned
  // byte by byte.
  static bool isIdentifierStart(char c) {
    return (pascal_bytes::kClasses[static_cast<unsigned char>(c)] & pascal_bytes::kStarts) != 0;
  }
  static bool isIdentifierPart(char c) {
    return (pascal_bytes::kClasses[static_cast<unsigned char>(c)] & pascal_bytes::kContinues) != 0;
  }
};

} // namespace unitrev
