// Two units for the tests of used units: Colors, and Paint, which uses it.
#pragma once

#include <cstdint>
#include <vector>

namespace unitrev::test {

inline constexpr std::uint32_t kColorHash = 0x1111;
inline constexpr std::uint32_t kColorsHash = 0x2222;
inline constexpr std::uint32_t kSwatchHash = 0x3333;
inline constexpr std::uint32_t kPSwatchHash = 0x4444;
inline constexpr std::uint32_t kLevelHash = 0x5555;
inline constexpr std::uint32_t kMixHash = 0x6000;
inline constexpr std::uint32_t kMarkHash = 0x7000;
inline constexpr std::uint32_t kCountHash = 0x8000;
inline constexpr std::uint32_t kEntryHash = 0x9000;

// Unit Colors. Types: 1 System.Integer, 2 TColor = (Red, Green, Blue), 3 TColors = set of
// TColor, 4 TSwatch = record Color: TColor; Count: Integer; end. Symbols: 1 System,
// 2 Integer, 3 TColor, 4-6 the members, 7 TColors, 8 and 9 the fields, 10 TSwatch, then
// 11 PSwatch = ^TSwatch (type 5), 12 TLevel = 0 .. 255 (type 6), 13 TMark = WideChar (type 7),
// 14 TCount = Integer (System's), 15 and 16 two routines Mix, then 17 System again with
// 18 TGUID and 19 Pointer (types 8 and 9), 20 and 21 the fields of 22 TEntry = record Id: TGUID;
// Data: Pointer; end (type 10).
std::vector<std::uint8_t> colorsUnit();

// The stamps and the first name of Paint's imports from Colors.
struct Stamps {
  std::uint32_t color = kColorHash;
  std::uint32_t colors = kColorsHash;
  std::uint32_t swatch = kSwatchHash;
  const char *colorName = "TColor";
};

// Unit Paint, which uses Colors and Strings. Types: 1 Colors.TColor, 2 Colors.TColors,
// 3 Colors.TSwatch, 4 TWarm = Green .. Blue, 5 Strings.TText, 6 array [TColor] of TText of 12
// bytes, 7 array [TColor] of TColors, 8 set of TColor, 9 Colors.PSwatch, 10 Colors.TLevel,
// 11 Colors.TMark, 12 Colors.TCount, 13 Colors.TEntry.
// Its constant Favourite is the TColor 2, NoSwatch the PSwatch 0; it imports the second Mix.
std::vector<std::uint8_t> paintUnit(const Stamps &stamps = {});

} // namespace unitrev::test
