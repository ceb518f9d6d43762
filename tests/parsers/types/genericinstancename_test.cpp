#include "parsers/types/genericinstancename.hpp"

#include <algorithm>
#include <gtest/gtest.h>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "support/conversion.hpp"
#include "support/unitwriter.hpp"

namespace unitrev {
namespace {

using test::UnitWriter;

TEST(GenericInstanceNameTest, PascalNameAsTheSourceWritesIt) {
  struct NameCase {
    const char *fault;
    const char *name;
    const char *pascal;
  };
  const NameCase cases[] = {
      // The braces and the unit's own qualification are the compiler's, not Pascal.
      {"instance of another unit's generic", "{Generics.Collections}TList<U_Main.TItem>",
       "TList<TItem>"},
      // System's types are written without their unit everywhere else too.
      {"argument of System", "{System}TArray<System.Byte>", "TArray<Byte>"},
      // An argument of a third unit keeps its unit, as every other import does.
      {"argument of another unit", "{Generics.Defaults}IComparer<Rtti.TRttiMethod>",
       "IComparer<Rtti.TRttiMethod>"},
      // Each argument is an own name; a type nested in the instance keeps its path.
      {"arguments and nested type",
       "{Generics.Collections}TDictionary<System.Integer,U_Main.TItem>.TPair",
       "TDictionary<Integer, TItem>.TPair"},
      // A unit whose name begins like the argument's unit must not lose part of a name.
      {"unit name as a prefix only", "{Generics.Collections}TList<U_MainX.TItem>",
       "TList<U_MainX.TItem>"},
      // Names of the unit's own declarations have no braces and stay as they are.
      {"ordinary name", "U_Main.TItem", "U_Main.TItem"},
  };
  for (const NameCase &c : cases) {
    SCOPED_TRACE(c.fault);
    EXPECT_EQ(GenericInstanceName::pascalName(c.name, "U_Main"), c.pascal);
  }
}

// In the unit that declares the generics, instance arguments name the generics' own
// parameters through their generic or routine; the source writes the parameter. Before, the
// unit's TList<T> had fields of type IComparer<TList<T>.T>.
TEST(GenericInstanceNameTest, ArgumentsThatNameTheUnitsOwnParameters) {
  const std::unordered_set<std::string_view> parameters = {"T", "TKey", "TValue"};
  const struct {
    const char *name;
    const char *pascal;
  } cases[] = {
      {"{Generics.Defaults}IComparer<Generics.Collections.TList<T>.T>", "IComparer<T>"},
      // A parameter of a generic routine, named through the routine.
      {"{Generics.Defaults}IComparer<Generics.Collections.TArray.Sort.T>", "IComparer<T>"},
      {"{Generics.Collections}TList<Generics.Collections.TList<T>.T>.TEnumerator",
       "TList<T>.TEnumerator"},
      {"{Generics.Collections}TEnumerable<Generics.Collections.TPair<Generics.Collections."
       "TDictionary<TKey,TValue>.TKey,Generics.Collections.TDictionary<TKey,TValue>.TValue>>",
       "TEnumerable<TPair<TKey, TValue>>"},
      // A type of another unit that ends in a parameter's name is no parameter of this one.
      {"{Generics.Collections}TList<Other.TThing.T>", "TList<Other.TThing.T>"},
      // A nested type of the unit whose name is no parameter keeps its path.
      {"{Generics.Collections}TList<Generics.Collections.TThing.TItem>", "TList<TThing.TItem>"},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(GenericInstanceName::pascalName(c.name, "Generics.Collections", &parameters),
              c.pascal);
  }
}

// Types 1 Integer, 2 'G', 3 'F' of the instance; symbols 1 System, 2 Integer, 3 the field
// FCount, 4 the instance's '*', 5 the variable Items, 6 the routine of the instance's method
// Get, 7 the routine Use, whose code calls Get.
std::vector<std::string> instanceUnitLines(bool debug) {
  constexpr const char *kInstance = "{Generics.Collections}TList<Other.TItem>";
  constexpr std::uint64_t kGet = 6;
  const std::vector<std::uint8_t> useCode = {0xE8, 0x00, 0x00, 0x00, 0x00, 0xC3};
  UnitWriter writer;
  writer.header().uses('d', {"System"}, {{'f', "Integer"}});
  writer.classType(3, 0).classBody({});
  writer.fieldMember("FCount", 1, 1, 4).u8(0x63);
  // flag3 0x04 marks what the compiler made from the generic.
  writer.u8(0x2A).nameFlags(kInstance, 0, 0, 4).packedUInt(3);
  writer.variable({"Items", 0x40}, 3);
  writer.routine({"{Generics.Collections}TList<Other.TItem>.Get", 0, 0, 4},
                 {.resultType = 1, .value6 = 3});
  writer.routineEnd();
  writer.routine({"Use"}, {.codeSize = useCode.size(), .resultType = 1}).routineEnd();
  writer.codeBlock(useCode).fixups({{1, 1, kGet}}).endOfUnit();
  return test::splitLines(test::convert(writer.data(), test::testSettings(debug)).text);
}

bool hasLine(const std::vector<std::string> &lines, const std::string &part) {
  return std::ranges::any_of(
      lines, [&](const std::string &line) { return line.find(part) != std::string::npos; });
}

TEST(GenericInstanceNameTest, InstancesAreNamedButNotDeclared) {
  const std::vector<std::string> plain = instanceUnitLines(false);
  // References read as the source writes them.
  EXPECT_TRUE(hasLine(plain, "Items: TList<Other.TItem>;"));
  // Neither the declaration nor the method implementation is the unit's source.
  EXPECT_FALSE(hasLine(plain, "= class"));
  EXPECT_FALSE(hasLine(plain, "FCount"));
  EXPECT_FALSE(hasLine(plain, "Get;"));
  // The code that calls its methods names them so too.
  EXPECT_TRUE(hasLine(plain, "call       TList<Other.TItem>.Get"));
  EXPECT_FALSE(hasLine(plain, "{Generics"));
  const std::vector<std::string> debug = instanceUnitLines(true);
  EXPECT_TRUE(hasLine(debug, "// {Generics.Collections}TList<Other.TItem>: instance of a generic "
                             "type of another unit"));
  EXPECT_TRUE(hasLine(
      debug, "// method of a generic instance {Generics.Collections}TList<Other.TItem>.Get"));
}

// Generics.Collections 0x20EBA: `28 3F "TArray.BinarySearch<Generics.Collections.TArray.
// BinarySearch.T>" 00 00 10 ...`, flag3 0x08 and a context 0xA7 after the six values, where the
// generic method itself, 0x4D53 `28 13 "TArray.BinarySearch" 80 00 00 ...`, has its parameter
// list 0xA6. Before, the instances were written as further implementations of the method,
// with the qualified argument in the parameter list.
TEST(GenericInstanceNameTest, InstancesOfGenericMethodsAreNotDeclared) {
  UnitWriter writer;
  writer.header().uses('d', {"System"}, {{'f', "Integer"}}).voidType();
  writer.routine({"TArray.Sort<Other.TItem>", 0, 0, 8}, {.resultType = 2}).routineEnd();
  writer.routine({"Sort"}, {.resultType = 2}).routineEnd().endOfUnit();
  const std::vector<std::string> plain =
      test::splitLines(test::convert(writer.data(), test::testSettings(false)).text);
  EXPECT_FALSE(hasLine(plain, "TArray.Sort"));
  EXPECT_TRUE(hasLine(plain, "procedure Sort;"));
  const std::vector<std::string> debug =
      test::splitLines(test::convert(writer.data(), test::testSettings(true)).text);
  EXPECT_TRUE(hasLine(debug, "// instance of a generic method TArray.Sort<Other.TItem>: flag1: $0, "
                             "flag2: $0, flag3: $8"));
}

} // namespace
} // namespace unitrev
