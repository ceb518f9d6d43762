/*
 * Builds the bytes of a small two-class unit record by record and serves them through the
 * UnitSource interface. The records refer to each other by number, and those numbers follow from
 * the order of writing, so adding or moving a record shifts the later ones.
 */
#include "support/shapeunits.hpp"

#include "reader/usedunits.hpp"
#include "support/unitwriter.hpp"

namespace unitrev::test {
namespace {

constexpr std::uint8_t kMethod = 0x2E;
constexpr std::uint64_t kVirtual = 0x40;
constexpr std::uint64_t kOverride = 0x60;
constexpr std::uint64_t kDynamic = 0x80;

} // namespace

std::vector<std::uint8_t> shapesUnit() {
  UnitWriter writer;
  writer.header()
      .sourceFile("Shapes.pas")
      .uses('d', {"System"}, {{'f', "TObject"}, {'f', "Integer"}});
  writer.classSymbol({".TShape"}, 3).typeDeclaration("TShape", 0x40, 4, false, 0x10);
  // Sizes follow from the fields: FOwner at 8 plus 4 bytes gives 12 here, and FRadius at 12 plus 4
  // gives 16 for TCircle.
  writer.classType(4, 48).classBody({.parentType = 1, .instanceSize = 12, .vmtSymbol = 4});
  writer.fieldMember("FColor", 0, 2, 4).memberInfo(6, 4);
  writer.fieldMember("FOwner", 0, 4, 8).memberInfo(7, 4);
  writer.methodMember(kMethod, "Draw", kVirtual, 0, 0, 0).memberInfo(8, 4);
  writer.methodMember(kMethod, "Changed", kDynamic, -1, 0, 0).memberInfo(9, 4);
  writer.methodMember(kMethod, "Destroy", kOverride, -1, 0, 0).memberInfo(10, 4).u8(0x63);
  writer.classSymbol({".TCircle"}, 5).typeDeclaration("TCircle", 0x40, 6, false, kCircleHash);
  writer.classType(6, 48).classBody({.parentType = 4, .instanceSize = 16, .vmtSymbol = 11});
  writer.fieldMember("FRadius", 0, 2, 12).memberInfo(13, 6);
  writer.methodMember(kMethod, "Draw", kOverride, 0, 0, 0).memberInfo(14, 6);
  writer.methodMember(kMethod, "Area", kVirtual, 1, 0, 0).memberInfo(15, 6);
  writer.methodMember(kMethod, "Resized", kDynamic, -2, 0, 0).memberInfo(16, 6).u8(0x63);
  return writer.endOfUnit().file();
}

// The name is compared in lower case, so SHAPES and Shapes both match; other names give nullopt.
std::optional<std::vector<std::uint8_t>> ShapesSource::read(std::string_view unitName) {
  if (lowerCase(unitName) != "shapes")
    return std::nullopt;
  return bytes_;
}

} // namespace unitrev::test
