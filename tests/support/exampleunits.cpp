#include "support/exampleunits.hpp"

#include "support/unitwriter.hpp"

namespace unitrev::test {
namespace {

constexpr std::uint64_t kPublic = 0x40; // interface bit: a hash follows

UnitWriter::Decl exported(std::string_view name, std::uint32_t hash) {
  return {name, kPublic, 0, 0, hash};
}

UnitWriter::Decl local(std::string_view name) { return {name}; }

// Symbols of the unit Shapes, in record order (fixups name them by these numbers).
enum Symbol : std::uint64_t {
  kHandleFinally = 5,
  kHandleOnException = 6,
  kException = 12,
  kGuarded = 31,
  kSafe = 33,
};

// Types, in record order.
enum Type : std::uint64_t {
  kInteger = 1,
  kUnicodeString = 2,
  kVoid = 6,
  kShape = 7,
  kSmall = 8,
  kShapeSet = 9,
  kTable = 10,
  kName = 11,
};

// function Area(Shape: TShape; Size: Integer): Integer: the square of Size.
const std::vector<std::uint8_t> kAreaCode = {0x55, 0x8B, 0xEC, 0x8B, 0xC2, 0x0F,
                                             0xAF, 0xC0, 0x5D, 0xC3};

// procedure Guarded: one try/finally block around a nop.
const std::vector<std::uint8_t> kGuardedCode = {
    0x55, 0x8B, 0xEC, 0x33, 0xC0, 0x55, 0x68, 0x21, 0x00, 0x00, 0x00, 0x64, 0xFF, 0x30,
    0x64, 0x89, 0x20, 0x90, 0x33, 0xC0, 0x5A, 0x59, 0x59, 0x64, 0x89, 0x10, 0x68, 0x28,
    0x00, 0x00, 0x00, 0x90, 0xC3, 0xE9, 0x00, 0x00, 0x00, 0x00, 0xEB, 0xF7, 0x5D, 0xC3};

// procedure Safe: try/except with one "on Exception do" handler; the jump to
// System.@HandleOnException is followed by its table (count, class, handler).
const std::vector<std::uint8_t> kSafeCode = {
    0x55, 0x8B, 0xEC,                                           // frame
    0x33, 0xC0, 0x55, 0x68, 0x1C, 0x00, 0x00, 0x00,             // handler at $1C
    0x64, 0xFF, 0x30, 0x64, 0x89, 0x20,                         // try
    0x90,                                                       // the guarded code
    0x33, 0xC0, 0x5A, 0x59, 0x59, 0x64, 0x89, 0x10, 0xEB, 0x14, // end of try: jump to $30
    0xE9, 0x00, 0x00, 0x00, 0x00,                               // jmp @HandleOnException
    0x01, 0x00, 0x00, 0x00,                                     // one handler
    0x00, 0x00, 0x00, 0x00, 0x2D, 0x00, 0x00, 0x00,             // Exception at $2D
    0x90, 0x90, 0x90,                                           // the handler
    0x5D, 0xC3};

const std::vector<std::uint8_t> kReturn = {0xC3};

// Layout of the code block, in the order of its owners: 8 bytes of type data of TShape, the
// typed constant Limits, then the routines.
constexpr std::uint64_t kLimitsData = 8;
constexpr std::uint64_t kAreaAt = 12;
constexpr std::uint64_t kGuardedAt = kAreaAt + 10;
constexpr std::uint64_t kSafeAt = kGuardedAt + 42;

std::vector<std::uint8_t> codeBlock() {
  std::vector<std::uint8_t> block = {0x01, 0x06, 0x54, 0x53, 0x68, 0x61, 0x70, 0x65, // TShape
                                     0x2A, 0x00, 0x00, 0x00};                       // 42
  for (const auto *code : {&kAreaCode, &kGuardedCode, &kSafeCode, &kReturn, &kReturn})
    block.insert(block.end(), code->begin(), code->end());
  return block;
}

std::vector<std::uint8_t> greeting() {
  UnitWriter value;
  value.u16(1200).u16(2).u32(0xFFFFFFFF).u32(5);
  for (const char c : std::string_view("Hello"))
    value.u16(static_cast<std::uint16_t>(c));
  return value.data();
}

std::vector<std::uint8_t> shapes() {
  UnitWriter unit;
  unit.header(kCompiledAt)
      .dcuFlags()
      .sourceFile("Shapes.pas", 0)
      .sourceFile("Shapes.inc", 1)
      .uses(0x64, local("System"),
            {{'f', "Integer"}, {'f', "UnicodeString"}, {'g', "@HandleFinally"},
             {'g', "@HandleOnException"}, {'f', "Byte"}, {'f', "Boolean"}})
      .uses(0x64, local("SysInit"), {{'g', "@InitExe"}})
      .uses(0x64, local("SysUtils"), {{'f', "Exception"}, {'g', "IntToStr"}})
      .uses(0x65, local("Math"), {{'g', "Max"}})
      .voidType()
      .enumType(0, 0, 2, 8)
      .constant(exported("Circle", 0x11), kShape, 0)
      .constant(exported("Square", 0x12), kShape, 1)
      .constant(exported("Triangle", 0x13), kShape, 2)
      .typeDeclaration("TShape", kPublic, kShape)
      .range('D', 0, 9, 1)
      .typeDeclaration("TSmall", kPublic, kSmall)
      .setType(kShape, 1)
      .typeDeclaration("TShapes", kPublic, kShapeSet)
      .arrayType(kSmall, kInteger, 0, 40)
      .typeDeclaration("TTable", kPublic, kTable)
      .shortString(21)
      .typeDeclaration("TName", 0, kName)
      .constant(exported("MaxCount", 0x21), kInteger, 100)
      .constantBytes(local("Greeting"), kUnicodeString, greeting())
      .variable(exported("Count", 0x31), kInteger)
      .typedConstant(exported("Limits", 0x32), kInteger, kLimitsData)
      .routine(exported("Area", 0x41), {0, kAreaCode.size(), 0, 0, kInteger, 0})
      .param(local("Shape"), kShape, 0)
      .param(local("Size"), kInteger, 0)
      .routineEnd()
      .routine(local("Guarded"), {0, kGuardedCode.size(), 0, 0, kVoid, 0})
      .local(local("Total"), kInteger, -4)
      .routineEnd()
      .routine(local("Safe"), {0, kSafeCode.size(), 0, 0, kVoid, 0})
      .routineEnd()
      .routine(exported("Finalization", 0x51), {0, 1, 0, 0, kVoid, 0})
      .routineEnd()
      .routine(exported("Shapes", 0x52), {0, 1, 0, 0, kVoid, 0})
      .routineEnd()
      .codeBlock(codeBlock())
      .fixups({{kGuardedAt + 0x07, 1, kGuarded},
               {kGuardedAt + 0x1B, 1, kGuarded},
               {kGuardedAt + 0x22, 3, kHandleFinally},
               {kSafeAt + 0x07, 1, kSafe},
               {kSafeAt + 0x1D, 3, kHandleOnException},
               {kSafeAt + 0x25, 1, kException}})
      .codeLines({{12, kAreaAt}, {20, kGuardedAt}, {30, kSafeAt}})
      .lineRanges({{10, 30, 0}, {1, 4, 1}})
      .structScopes({{1, 2, 3, 4, 5}})
      .symbolInfos(0, {{28, 0, 12, {12, 13}}, {31, 0, 20, {}}})
      .localVariables({{29, 8, -4}, {32, 0, -4}})
      .endOfUnit();
  return unit.file();
}

} // namespace

std::vector<ExampleUnit> exampleUnits() { return {{"Shapes.dcu", shapes()}}; }

} // namespace unitrev::test
