#include "reader/importedclass.hpp"

#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "reader/dcuparser.hpp"
#include "reader/unitsource.hpp"
#include "support/conversion.hpp"
#include "support/unitwriter.hpp"

namespace unitrev {
namespace {

using test::UnitWriter;
using Bytes = std::vector<std::uint8_t>;

class OneUnitSource : public UnitSource {
public:
  explicit OneUnitSource(Bytes bytes) : bytes_(std::move(bytes)) {}
  std::optional<Bytes> read(std::string_view unitName) override {
    if (lowerCase(unitName) != "shapes")
      return std::nullopt;
    return bytes_;
  }

private:
  Bytes bytes_;
};

constexpr std::uint8_t kMethod = 0x2E;
constexpr std::uint64_t kVirtual = 0x40;
constexpr std::uint64_t kOverride = 0x60;
constexpr std::uint64_t kDynamic = 0x80;

// Unit Shapes: TShape = class(TObject) FColor: Integer at 4, FOwner: TShape at 8; Draw virtual
// (slot 0), Changed dynamic (index -1), Destroy override (slot -1); TCircle = class(TShape)
// FRadius: Integer at 12; Draw override, Area virtual (slot 1), Resized dynamic (index -2).
// Symbols: 1 System, 2 TObject, 3 Integer, 4 .TShape, 5 TShape, 6-10 its members, 11 .TCircle,
// 12 TCircle, 13-16 its members. Types: 1 TObject, 2 Integer, 3 and 4 TShape, 5 and 6 TCircle.
Bytes shapesUnit() {
  UnitWriter writer;
  writer.header()
      .sourceFile("Shapes.pas")
      .uses('d', {"System"}, {{'f', "TObject"}, {'f', "Integer"}});
  writer.classSymbol({".TShape"}, 3).typeDeclaration("TShape", 0x40, 4, false, 0x10);
  writer.classType(4, 48).classBody({.parentType = 1, .instanceSize = 12, .vmtSymbol = 4});
  writer.fieldMember("FColor", 0, 2, 4).memberInfo(6, 4);
  writer.fieldMember("FOwner", 0, 4, 8).memberInfo(7, 4);
  writer.methodMember(kMethod, "Draw", kVirtual, 0, 0, 0).memberInfo(8, 4);
  writer.methodMember(kMethod, "Changed", kDynamic, -1, 0, 0).memberInfo(9, 4);
  writer.methodMember(kMethod, "Destroy", kOverride, -1, 0, 0).memberInfo(10, 4).u8(0x63);
  writer.classSymbol({".TCircle"}, 5).typeDeclaration("TCircle", 0x40, 6, false, 0x11);
  writer.classType(6, 48).classBody({.parentType = 4, .instanceSize = 16, .vmtSymbol = 11});
  writer.fieldMember("FRadius", 0, 2, 12).memberInfo(13, 6);
  writer.methodMember(kMethod, "Draw", kOverride, 0, 0, 0).memberInfo(14, 6);
  writer.methodMember(kMethod, "Area", kVirtual, 1, 0, 0).memberInfo(15, 6);
  writer.methodMember(kMethod, "Resized", kDynamic, -2, 0, 0).memberInfo(16, 6).u8(0x63);
  return writer.endOfUnit().file();
}

// Unit Canvas, which imports TCircle (type 1) and Integer (type 2).
Bytes canvasUnit() {
  UnitWriter writer;
  writer.header().sourceFile("Canvas.pas").uses('d', {"Shapes"}, {{'f', "TCircle", 0x11}});
  writer.uses('d', {"System"}, {{'f', "Integer"}});
  return writer.endOfUnit().file();
}

struct Canvas {
  Canvas() : source(shapesUnit()), used(source, settings), unit(settings) {
    unit.useUnits(&used);
    unit.init(canvasUnit());
    unit.parse();
  }
  Settings settings = test::testSettings();
  OneUnitSource source;
  UsedUnits used;
  DcuParser unit;
};

TEST(ImportedClassTest, MembersFoundInTheClassOrItsNearestParent) {
  Canvas canvas;
  const ImportedClass circle = ImportedClass::of(canvas.unit, 1);
  ASSERT_TRUE(circle);
  EXPECT_EQ(circle.name(), "TCircle");
  EXPECT_EQ(circle.parent().name(), "TShape");
  // Fields by their offsets, those of the parent too; a field of a class leads to its class.
  EXPECT_EQ(circle.fieldAt(12).name, "FRadius");
  EXPECT_EQ(circle.fieldAt(4).name, "FColor");
  EXPECT_FALSE(circle.fieldAt(4).type);
  const ImportedField owner = circle.fieldAt(8);
  EXPECT_EQ(owner.name, "FOwner");
  ASSERT_TRUE(owner.type);
  EXPECT_EQ(owner.type.name(), "TShape");
  EXPECT_EQ(owner.type.fieldAt(12).name, "");
  EXPECT_EQ(circle.fieldAt(16).name, "");
  // Virtual methods by the byte displacement of their slot from the VMT pointer: the override
  // of the nearest class, the slots before the pointer too (Destroy); dynamic ones by index.
  const struct {
    std::int64_t displacement;
    const char *method;
  } slots[] = {{0, "TCircle.Draw"}, {4, "TCircle.Area"}, {-4, "TShape.Destroy"}, {8, ""}, {2, ""}};
  for (const auto &slot : slots) {
    SCOPED_TRACE(slot.displacement);
    EXPECT_EQ(circle.virtualMethodAt(slot.displacement), slot.method);
  }
  EXPECT_EQ(circle.dynamicMethod(-1), "TShape.Changed");
  EXPECT_EQ(circle.dynamicMethod(-2), "TCircle.Resized");
  EXPECT_EQ(circle.dynamicMethod(-3), "");
  EXPECT_EQ(circle.parent().virtualMethodAt(0), "TShape.Draw");
  // What an override in a class of the user overrides, by a name in any case.
  ASSERT_NE(circle.method("changed"), nullptr);
  EXPECT_TRUE(circle.method("changed")->dynamic);
  EXPECT_EQ(circle.method("Paint"), nullptr);
}

TEST(ImportedClassTest, NoClassWithoutTheUsedUnitOrForOtherTypes) {
  // Integer is no class, and TCircle is none this unit can lay out when its unit fails to read.
  Canvas canvas;
  EXPECT_FALSE(ImportedClass::of(canvas.unit, 2));
  EXPECT_FALSE(ImportedClass::of(canvas.unit, 99));
  Settings settings = test::testSettings();
  OneUnitSource nothing({});
  UsedUnits used(nothing, settings);
  DcuParser alone(settings);
  alone.useUnits(&used);
  alone.init(canvasUnit());
  alone.parse();
  EXPECT_FALSE(ImportedClass::of(alone, 1));
}

} // namespace
} // namespace unitrev
