/*
 * Builds two unit files in memory, the second importing types and a routine from the first by name
 * and stamp. Later records refer to types and symbols by number, and the numbers follow from the
 * order of the writer calls, so a record added or moved shifts the ones after it.
 */
#include "support/colorunits.hpp"

#include "support/unitwriter.hpp"

namespace unitrev::test {

std::vector<std::uint8_t> colorsUnit() {
  UnitWriter writer;
  writer.header().sourceFile("Colors.pas").uses('d', {"System"}, {{'f', "Integer"}});
  writer.enumType(0, 0, 2, 4).typeDeclaration("TColor", 0x40, 2, false, kColorHash);
  const char *const members[] = {"Red", "Green", "Blue"};
  for (int i = 0; i < 3; ++i)
    writer.constant({members[i], 0x40, 0, 0, 0x100u + i}, 2, i);
  writer.setType(2, 1).typeDeclaration("TColors", 0x40, 3, false, kColorsHash);
  writer.recordType(8);
  // Color is symbol 8 and belongs to type 4, the record itself, whose declaration follows its
  // fields. Count starts at byte 4 and fills the 8 bytes.
  writer.fieldMember("Color", 0, 2, 0).memberInfo(8, 4);
  writer.fieldMember("Count", 0, 1, 4).memberInfo(9, 4).u8(0x63);
  writer.typeDeclaration("TSwatch", 0x40, 4, false, kSwatchHash);
  writer.pointerType(4).typeDeclaration("PSwatch", 0x40, 5, false, kPSwatchHash);
  writer.range('D', 0, 255, 1).typeDeclaration("TLevel", 0x40, 6, false, kLevelHash);
  writer.range('Q', 0, 0xFFFF, 2).typeDeclaration("TMark", 0x40, 7, false, kMarkHash);
  writer.typeDeclaration("TCount", 0x40, 1, false, kCountHash);
  // Two overloads of one routine.
  writer.routine({"Mix", 0x40, 0, 0, kMixHash}, {}).routineEnd();
  writer.routine({"Mix", 0x40, 0, 0, kMixHash + 1}, {}).routineEnd();
  writer.uses('d', {"System"}, {{'f', "TGUID"}, {'f', "Pointer"}});
  writer.recordType(20);
  writer.fieldMember("Id", 0, 8, 0).memberInfo(20, 10);
  writer.fieldMember("Data", 0, 9, 16).memberInfo(21, 10).u8(0x63);
  writer.typeDeclaration("TEntry", 0x40, 10, false, kEntryHash);
  return writer.endOfUnit().file();
}

// A changed stamp or name alters just the first three imports; the later ones keep the constants
// that colorsUnit declares.
std::vector<std::uint8_t> paintUnit(const Stamps &stamps) {
  UnitWriter writer;
  writer.header().sourceFile("Paint.pas");
  writer.uses('d', {"Colors"},
              {{'f', stamps.colorName, stamps.color},
               {'f', "TColors", stamps.colors},
               {'f', "TSwatch", stamps.swatch}});
  writer.enumType(1, 1, 2).typeDeclaration("TWarm", 0x40, 4);
  writer.constant({"Favourite", 0x40, 0, 0, 0x4444}, 1, 2);
  writer.uses('d', {"Strings"}, {{'f', "TText"}});
  // These become types 6, 7 and 8. Index type 1 has three values, so 12 bytes hold elements of 4
  // and 3 bytes hold elements of 1.
  writer.arrayType(1, 5, 0, 12).arrayType(1, 2, 0, 3).setType(1, 1);
  // Mix takes no type number, so TMark is 11, right after TLevel. Its stamp, 0x6001, picks the
  // second overload.
  writer.uses('d', {"Colors"},
              {{'f', "PSwatch", kPSwatchHash},
               {'f', "TLevel", kLevelHash},
               {'g', "Mix", kMixHash + 1},
               {'f', "TMark", kMarkHash},
               {'f', "TCount", kCountHash},
               {'f', "TEntry", kEntryHash}});
  writer.constant({"NoSwatch", 0x40, 0, 0, 0x4445}, 9, 0);
  return writer.endOfUnit().file();
}

} // namespace unitrev::test
