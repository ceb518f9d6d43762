// Broken copies of every real unit of the projects, of a share of the library units, of the
// example units and of a few units built here: 32
// truncations at evenly spread lengths and 32 copies with one byte changed, chosen by a fixed
// seed. Each must convert or be refused with a DcuException, with debug on and off; any other
// exception fails, a crash or a hang ends the run. A few of them also go through the program,
// which must then leave the unit's ".pas" or, when it refuses, no file at all.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fmt/format.h>
#include <functional>
#include <mutex>
#include <random>
#include <string>
#include <string_view>
#include <thread>
#include <typeinfo>
#include <vector>

#include "driver/common.hpp"
#include "reader/dcuparser.hpp"
#include "support/conversion.hpp"
#include "support/temporarydirectory.hpp"
#include "support/unitsweep.hpp"
#include "support/unitwriter.hpp"

// The sanitizers make a conversion many times slower; see kSizeLimit.
#include "support/sanitized.hpp"

#ifdef UNITREV_SANITIZED
#include <sanitizer/common_interface_defs.h>
#endif

namespace unitrev {
namespace {

namespace fs = std::filesystem;
using test::UnitGroup;
using test::UnitWriter;
using Bytes = std::vector<std::uint8_t>;

constexpr int kCuts = 32;
constexpr int kChanges = 32;
constexpr std::uint32_t kSeed = 0x5EED2026;
// Failures reported per case before the rest of it is skipped: one fault tends to show in
// many mutants.
constexpr int kFailureLimit = 20;
constexpr std::chrono::seconds kTimeLimit{60};
#ifdef UNITREV_SANITIZED
// Larger units are left to the sweep, which converts each of them through the program. A full
// conversion runs at about 1 MB/s there, and each unit gives some 40 conversions' worth of
// mutants: this keeps the test near a minute on two cores (half of the real units are below).
constexpr std::size_t kSizeLimit = 16 * 1024;
#else
constexpr std::size_t kSizeLimit = SIZE_MAX;
#endif
// One library unit in this many, the same ones every run: the library holds twice the bytes
// of the project units, of fewer kinds of code, and all of it goes through the sweep.
constexpr std::uint32_t kLibraryShare = 4;
constexpr std::string_view kLibraryFolder = "lib";

const fs::path kExamples = fs::path(UNITREV_SOURCE_DIR) / "examples";
constexpr std::string_view kBuiltGroup = "BuiltUnits";

struct NamedUnit {
  std::string label;
  Bytes bytes;
};

// --- units built here: the record kinds the real units do not reach yet ---

// Every kind of declaration, type definition and table, and two small routines.
// Symbols: 1 the flags record, 2 System, 3-6 its imports, 7 SysUtils, 8 SysUtils.Beep.
// Types: 1 Integer, 2 string, 3 Byte, 4 void, 5 the enumeration, 6 its subrange, 7 the set,
// 8 the array, 9 the short string.
Bytes declarationsUnit() {
  // clang-format off
  const Bytes code = {
      0x8D, 0x04, 0x10, 0xC3,                   // Add: lea eax, [eax+edx]; ret
      0x55, 0x8B, 0xEC, 0xE8, 0, 0, 0, 0,       // Caller: push ebp; mov ebp, esp; call Beep
      0x5D, 0xC3,                               // pop ebp; ret
  };
  // clang-format on
  UnitWriter writer;
  writer.header()
      .dcuFlags()
      .sourceFile("Mutant.pas")
      .sourceFile("Mutant.inc", 1)
      .uses(0x64, {"System"},
            {{'f', "Integer"}, {'f', "string"}, {'f', "Byte"}, {'g', "@HandleFinally"}})
      .uses(0x65, {"SysUtils"}, {{'g', "Beep"}})
      .voidType()
      .enumType(0, 0, 2, 0, 1)
      .constant({"kRed", 0x40}, 5, 0)
      .constant({"kGreen", 0x40}, 5, 1)
      .constant({"kBlue", 0x40}, 5, 2)
      .typeDeclaration("TKind", 0x40, 5)
      .range(0x44, -5, 5, 1)
      .typeDeclaration("TSmall", 0x40, 6)
      .setType(5, 1)
      .typeDeclaration("TKinds", 0, 7)
      .arrayType(6, 3, 0, 11)
      .typeDeclaration("TTable", 0, 8)
      .shortString(16)
      .typeDeclaration("TName", 0, 9)
      .constant({"kCount", 0x40}, 1, 42)
      .constant({"kLow"}, 6, -3)
      .variable({"Counter", 0x40}, 1)
      .u8('j')
      .routine({"Add", 0x40}, {.codeSize = 4, .resultType = 1})
      .param({"A"}, 1)
      .param({"B"}, 1)
      .routineEnd()
      .routine({"Caller"}, {.codeSize = 10, .resultType = 4})
      .local({"X"}, 1)
      .routineEnd()
      .codeBlock(code)
      .fixups({{8, 3, 8}})
      .codeLines({{10, 0}, {11, 4}, {12, 7}})
      .lineRanges({{10, 3, 0}})
      .structScopes({{1, 2, 3, 4, 5}})
      .symbolInfos(0, {{2, 0, 1, {10, 11}}})
      .localVariables({{13, 0, -4}})
      .endOfUnit();
  return writer.file();
}

// A routine with the compiler's try..finally frame, branches in both directions and data
// after its last return, so that changed bytes reach every path of the listing.
// Symbols: 1 System, 2 Integer, 3 System.@HandleFinally, 4 SysUtils, 5 SysUtils.Beep, 6 the
// routine. Types: 1 Integer, 2 void.
Bytes codeUnit() {
  // clang-format off
  const Bytes code = {
      0x55,                         // push ebp
      0x8B, 0xEC,                   // mov ebp, esp
      0x33, 0xC0,                   // xor eax, eax
      0x55,                         // push ebp
      0x68, 0x2A, 0, 0, 0,          // push the finally block (fixup)
      0x64, 0xFF, 0x30,             // push fs:[eax]
      0x64, 0x89, 0x20,             // mov fs:[eax], esp
      0x85, 0xC0,                   // test eax, eax
      0x74, 0x02,                   // jz +2
      0xF3, 0xA5,                   // rep movsd
      0x33, 0xC0,                   // xor eax, eax
      0x5A, 0x59, 0x59,             // pop edx; pop ecx; pop ecx
      0x64, 0x89, 0x10,             // mov fs:[eax], edx
      0x68, 0x31, 0, 0, 0,          // push the end (fixup)
      0xE8, 0, 0, 0, 0,             // call Beep (fixup)
      0xC3,                         // ret
      0xE9, 0, 0, 0, 0,             // jmp @HandleFinally (fixup)
      0xEB, 0xEE,                   // jmp back to the push
      0x5D,                         // pop ebp
      0xC3,                         // ret
      0xDE, 0xAD, 0xBE, 0xEF, 0x00, // data
  };
  // clang-format on
  UnitWriter writer;
  writer.header()
      .sourceFile("Frames.pas")
      .uses(0x64, {"System"}, {{'f', "Integer"}, {'g', "@HandleFinally"}})
      .uses(0x65, {"SysUtils"}, {{'g', "Beep"}})
      .voidType()
      .routine({"Guarded", 0x40}, {.codeSize = code.size(), .resultType = 2})
      .param({"Value"}, 1)
      .routineEnd()
      .codeBlock(code)
      .fixups({{7, 3, 6}, {0x20, 3, 6}, {0x25, 3, 5}, {0x2B, 3, 3}})
      .codeLines({{5, 0}, {6, 0x11}, {9, 0x2A}})
      .endOfUnit();
  return writer.file();
}

std::vector<NamedUnit> builtUnits() {
  return {
      {"built/minimal", UnitWriter().header().sourceFile("Tiny.pas").endOfUnit().file()},
      {"built/declarations", declarationsUnit()},
      {"built/code", codeUnit()},
  };
}

// --- mutants ---

// FNV-1a, so that each unit has its own fixed sequence of changes, whatever the order of the
// units.
std::uint32_t seedFor(std::string_view label) {
  std::uint32_t hash = 2166136261u;
  for (const char c : label)
    hash = (hash ^ static_cast<std::uint8_t>(c)) * 16777619u;
  return hash ^ kSeed;
}

using MutantVisitor = std::function<bool(const std::string &what, const Bytes &bytes)>;

// Calls visit with each mutant, shortest cut first, until it returns false. The standard
// distributions differ between libraries, so positions and values come from the engine's raw
// output, which the standard fixes.
void forEachMutant(const NamedUnit &unit, const MutantVisitor &visit) {
  const Bytes &bytes = unit.bytes;
  for (int i = 0; i < kCuts; ++i) {
    const std::size_t length = bytes.size() * i / kCuts;
    if (!visit(fmt::format("cut to {} bytes", length),
               Bytes(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(length))))
      return;
  }
  if (bytes.empty())
    return;
  std::mt19937 engine(seedFor(unit.label));
  Bytes changed = bytes;
  for (int i = 0; i < kChanges; ++i) {
    const std::size_t at = engine() % bytes.size();
    const auto flip = static_cast<std::uint8_t>(1 + engine() % 255); // never 0: a real change
    changed[at] ^= flip;
    const bool more = visit(fmt::format("byte ${:X} {:02X} -> {:02X}", at, bytes[at],
                                        static_cast<std::uint8_t>(changed[at])),
                            changed);
    changed[at] = bytes[at];
    if (!more)
      return;
  }
}

// Parses once, then writes the text with debug on and with debug off; "" when each of them
// ends or is refused with a DcuException, else what the other exception said.
std::string convertInMemory(const Bytes &bytes) {
  Settings settings = test::testSettings(true, true);
  settings.console = [](std::string_view) {};
  DcuParser unit(settings);
  unit.init(bytes);
  try {
    unit.parse();
  } catch (const DcuException &) {
    return "";
  } catch (const std::exception &error) {
    return fmt::format("parse: {}: {}", typeid(error).name(), error.what());
  }
  // The parser reads its settings through a reference at each text call, so both texts come
  // from the same parse.
  for (const bool debug : {true, false}) {
    settings.debug = debug;
    settings.indent = debug;
    try {
      (void)unit.toString();
    } catch (const DcuException &) {
      // A refusal; the other text may still fail otherwise.
    } catch (const std::exception &error) {
      return fmt::format("{} text: {}: {}", debug ? "debug" : "plain", typeid(error).name(),
                         error.what());
    }
  }
  return "";
}

// A crash or an endless loop in the conversion of one mutant would only show as the end of
// the whole case; this names the mutant. Past the limit, far beyond what any conversion takes,
// it ends the run; under the sanitizers it also speaks when their report ends the run.
class MutantWatch {
public:
  explicit MutantWatch(std::chrono::seconds limit) : limit_(limit), thread_([this] { watch(); }) {
    current_ = this;
#ifdef UNITREV_SANITIZED
    __sanitizer_set_death_callback([] {
      if (current_ != nullptr)
        std::fprintf(stderr, "while converting %s\n", current_->what_.c_str());
    });
#endif
  }

  ~MutantWatch() {
    {
      const std::lock_guard lock(mutex_);
      done_ = true;
    }
    changed_.notify_one();
    thread_.join();
    current_ = nullptr;
  }

  MutantWatch(const MutantWatch &) = delete;
  MutantWatch &operator=(const MutantWatch &) = delete;

  void start(std::string what) {
    {
      const std::lock_guard lock(mutex_);
      what_ = std::move(what);
      ++started_;
    }
    changed_.notify_one();
  }

private:
  void watch() {
    std::unique_lock lock(mutex_);
    while (!done_) {
      const std::uint64_t seen = started_;
      if (!changed_.wait_for(lock, limit_, [&] { return done_ || started_ != seen; })) {
        std::fprintf(stderr, "no end after %lld s converting %s\n",
                     static_cast<long long>(limit_.count()), what_.c_str());
        std::abort();
      }
    }
  }

  static inline MutantWatch *current_ = nullptr;
  const std::chrono::seconds limit_;
  std::mutex mutex_;
  std::condition_variable changed_;
  std::string what_ = "nothing yet";
  std::uint64_t started_ = 0;
  bool done_ = false;
  std::thread thread_;
};

// --- cases ---

std::vector<NamedUnit> unitsOf(const UnitGroup &group) {
  if (group.name == kBuiltGroup)
    return builtUnits();
  std::vector<NamedUnit> units;
  for (const fs::path &file : group.files) {
    if (fs::file_size(file) > kSizeLimit)
      continue;
    const std::string label = group.folder.name.empty()
                                  ? file.lexically_relative(kExamples).string()
                                  : group.listedName(file);
    if (group.folder.name == kLibraryFolder && seedFor(label) % kLibraryShare != 0)
      continue;
    units.push_back({label, test::readFileBytes(file)});
  }
  return units;
}

class MutationTest : public ::testing::TestWithParam<UnitGroup> {};

TEST_P(MutationTest, EveryMutantConvertsOrIsRefused) {
  const std::vector<NamedUnit> units = unitsOf(GetParam());
  if (units.empty())
    GTEST_SKIP() << "no units of this size in " << GetParam().name;
  int failures = 0;
  int mutants = 0;
  MutantWatch watch(kTimeLimit);
  for (const NamedUnit &unit : units) {
    // A built unit that the reader refused would leave its mutants nothing but its first
    // records to test.
    if (GetParam().name == kBuiltGroup) {
      EXPECT_NO_THROW(test::convert(unit.bytes)) << unit.label;
    }
    forEachMutant(unit, [&](const std::string &what, const Bytes &bytes) {
      ++mutants;
      watch.start(fmt::format("{}, {}", unit.label, what));
      const std::string failure = convertInMemory(bytes);
      if (failure.empty())
        return true;
      ADD_FAILURE() << unit.label << ", " << what << ": " << failure;
      return ++failures < kFailureLimit;
    });
    if (failures >= kFailureLimit)
      break;
  }
  RecordProperty("units", static_cast<int>(units.size()));
  RecordProperty("mutants", mutants);
}

// The program writes through a temporary file: whatever the mutant, a refused unit must leave
// no ".pas" and no ".tmp" beside it. Run on the group's smallest unit, to keep it quick.
TEST_P(MutationTest, ProgramLeavesNoPartialOutput) {
  std::vector<NamedUnit> units = unitsOf(GetParam());
  if (units.empty())
    GTEST_SKIP() << "no units of this size in " << GetParam().name;
  const NamedUnit &smallest =
      *std::min_element(units.begin(), units.end(), [](const NamedUnit &a, const NamedUnit &b) {
        return a.bytes.size() < b.bytes.size();
      });
  const test::TemporaryDirectory work;
  // A blank and a non-ASCII letter in the path, as real paths hold.
  const fs::path unit = work.path() / " mutant \xC3\xA9" / "Unit.dcu";
  int index = 0;
  forEachMutant(smallest, [&](const std::string &what, const Bytes &bytes) {
    // Every sixteenth: two cuts and two changed bytes, as each run costs a process.
    if (index++ % 16 != 0)
      return true;
    work.write(unit.lexically_relative(work.path()).string(), bytes);
    const test::UnitRun run = test::runUnit(UNITREV_EXECUTABLE, unit, {"-s"}, kTimeLimit);
    EXPECT_EQ(run.failure, "") << smallest.label << ", " << what;
    return true;
  });
}

std::vector<UnitGroup> mutationGroups() {
  std::vector<UnitGroup> groups = test::corpusGroups();
  groups.push_back({"ExampleUnits", test::unitFilesBelow(kExamples), {}});
  groups.push_back({std::string(kBuiltGroup), {}, {}});
  return groups;
}

INSTANTIATE_TEST_SUITE_P(Units, MutationTest, ::testing::ValuesIn(mutationGroups()),
                         [](const auto &info) { return info.param.name; });

} // namespace
} // namespace unitrev
