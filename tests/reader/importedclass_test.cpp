#include "reader/importedclass.hpp"

#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "reader/dcuparser.hpp"
#include "reader/unitsource.hpp"
#include "support/conversion.hpp"
#include "support/shapeunits.hpp"
#include "support/unitwriter.hpp"

namespace unitrev {
namespace {

using test::UnitWriter;
using Bytes = std::vector<std::uint8_t>;

// Unit Canvas, which imports TCircle (type 1) and Integer (type 2).
Bytes canvasUnit() {
  UnitWriter writer;
  writer.header()
      .sourceFile("Canvas.pas")
      .uses('d', {"Shapes"}, {{'f', "TCircle", test::kCircleHash}});
  writer.uses('d', {"System"}, {{'f', "Integer"}});
  return writer.endOfUnit().file();
}

struct Canvas {
  Canvas() : used(source, settings), unit(settings) {
    unit.useUnits(&used);
    unit.init(canvasUnit());
    unit.parse();
  }
  Settings settings = test::testSettings();
  test::ShapesSource source;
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
  test::ShapesSource nothing(Bytes{});
  UsedUnits used(nothing, settings);
  DcuParser alone(settings);
  alone.useUnits(&used);
  alone.init(canvasUnit());
  alone.parse();
  EXPECT_FALSE(ImportedClass::of(alone, 1));
}

} // namespace
} // namespace unitrev
