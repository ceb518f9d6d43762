#include "reader/unittext.hpp"

#include <fmt/compile.h>
#include <fmt/format.h>

#include <algorithm>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "parsers/code/codelinesparser.hpp"
#include "parsers/code/fixupsparser.hpp"
#include "parsers/code/functiondefineparser.hpp"
#include "parsers/debug/debugtable.hpp"
#include "parsers/debug/linerangesparser.hpp"
#include "parsers/debug/localvariablesparser.hpp"
#include "parsers/debug/sourcefileparser.hpp"
#include "parsers/debug/structscopesparser.hpp"
#include "parsers/debug/symbolinfosparser.hpp"
#include "parsers/declarations/importbaseparser.hpp"
#include "parsers/declarations/nameparser.hpp"
#include "parsers/declarations/numberingparser.hpp"
#include "parsers/declarations/useparser.hpp"
#include "reader/dcuparser.hpp"
#include "reader/forwarddeclarations.hpp"
#include "reader/usedunits.hpp"
#include "text/dcustringarray.hpp"
#include "text/pascalcomment.hpp"

namespace unitrev {
namespace {

// A line comment's text without its "// ".
std::string_view stripComment(std::string_view line) {
  constexpr std::string_view kMark = "// ";
  return line.substr(0, kMark.size()) == kMark ? line.substr(kMark.size()) : line;
}

constexpr std::string_view kRule =
    "===============================================================================";

DcuStringArray headerComment(const DcuParser &unit) {
  DcuStringArray header;
  header.addLine(fmt::format("{{{}", kRule));
  header.addSection(banner());
  header.addBlankLine();
  header.addLine("Pascal source reconstructed from a compiled Delphi XE unit for Win32,");
  header.addLine("meant for recovering lost sources and for studying compiled units.");
  header.addBlankLine();
  header.addLine(fmt::format("Decompiled at: {}", unit.settings().clock().toIsoString()));
  header.addLine(fmt::format("{}}}", kRule));
  header.addBlankLine();
  return header;
}

// What the unit file says about itself, and its source files from the last to the first.
void addFileNotes(DcuStringArray &text, const DcuParser &unit) {
  text.addLineComment("Delphi XE for Win32 (Codename FULCRUM)");
  text.addLineComment(fmt::format("File size: {} bytes", unit.fileSize));
  text.addLineComment(fmt::format("Compiled at: {}", unit.compiledAt.toText()));
  text.addBlankLine();
  for (auto file = unit.sourceFiles.rbegin(); file != unit.sourceFiles.rend(); ++file)
    text.addLine((*file)->text().toString());
  text.addBlankLine();
}

// One section of the unit: which used units and declarations it holds, and which of the
// declarations' texts it shows.
struct Section {
  const char *keyword;
  std::uint32_t mask;
  DcuStringArray (BaseParser::*textOf)() const;
  // The interface leaves System and SysInit out of its clause (every unit uses them).
  bool hidesSystemUnits;
  // The keyword of its clause of units.
  const char *clause = "uses";
};

constexpr Section kInterfaceSection{"interface", kInterface, &BaseParser::interfaceText, true};
constexpr Section kImplementationSection{"implementation", kImplementation,
                                         &BaseParser::implementationText, false};
// A package names the units it contains, every used unit but the system units.
constexpr Section kPackageSection{"package", kInterface | kImplementation,
                                  &BaseParser::implementationText, true, "contains"};

bool isSystemUnit(std::string_view name) { return name == "System" || name == "SysInit"; }

// The uses clause; in debug mode each unit carries its imported names, and the hidden units
// (the system units; those the compiler added) show theirs as line comments where they stand.
void addUses(DcuStringArray &text, const DcuParser &unit, const Section &section) {
  const bool debug = unit.settings().debug;
  std::vector<std::string> items;
  for (const UseParser *use : unit.uses) {
    if ((use->sectionMask() & section.mask) == 0)
      continue;
    const std::string imports = debug ? use->text().toString(", ") : std::string();
    if (section.hidesSystemUnits && isSystemUnit(use->name)) {
      if (debug)
        text.addLineComment(fmt::format("{}: {}", use->name, imports));
      continue;
    }
    if (use->addedByCompiler()) {
      if (debug)
        text.addLineComment(fmt::format("{}, added by the compiler: {}", use->name, imports));
      continue;
    }
    items.push_back(debug ? fmt::format("{}{}", use->name, PascalComment::around(imports))
                          : std::string(use->name));
  }
  if (items.empty())
    return;
  text.addLine(section.clause);
  for (std::size_t i = 0; i < items.size(); ++i)
    text.addLine(items[i] + (i + 1 < items.size() ? "," : ";"), 1);
}

// The {$R} and {$L} directives of the files linked into the unit, after the implementation
// uses clause as Delphi source has them, in the order of their source-file numbers.
void addFileDirectives(DcuStringArray &text, const DcuParser &unit) {
  DcuStringArray directives;
  for (auto file = unit.sourceFiles.rbegin(); file != unit.sourceFiles.rend(); ++file)
    directives.addSection((*file)->directiveText(), 0);
  if (directives.empty())
    return;
  text.addBlankLine();
  text.addSection(directives, 0);
  text.addBlankLine();
}

// Pascal's order in a section: every declaration, then the initialization part, then the
// finalization part. The unit file keeps them in record order, where other routines (generic
// instances, compiler-made helpers) may follow and the finalization may come first.
int partRank(const BaseParser *declaration) {
  const FunctionDefineParser *routine = declaration->asRoutine();
  if (routine == nullptr)
    return 0;
  const std::string_view keyword = routine->sectionKeyword();
  return keyword == "initialization" ? 1 : keyword == "finalization" ? 2 : 0;
}

struct RankedDeclaration {
  int rank;
  const BaseParser *declaration;
  std::uint32_t sections;
};

// The unit's declarations as both sections write them, each with its rank and sections
// worked out once: not in every comparison of the sort, nor again for the second section
// (a routine's sections take look-ups of its class).
struct SectionDeclarations {
  explicit SectionDeclarations(const std::vector<BaseParser *> &declarations) {
    sections.reserve(declarations.size());
    ordered.reserve(declarations.size());
    for (const BaseParser *declaration : declarations) {
      sections.push_back(declaration->sectionMask());
      ordered.push_back({partRank(declaration), declaration, sections.back()});
    }
    std::ranges::stable_sort(ordered, {}, &RankedDeclaration::rank);
  }

  // In the unit's order.
  std::vector<std::uint32_t> sections;
  // In Pascal's order.
  std::vector<RankedDeclaration> ordered;
};

// The compiler's own declarations (System's Integer, True), which no source writes: written
// they would read Integer = Integer; in debug mode each line of them is a comment.
bool declaredByCompiler(const DcuParser &unit, const BaseParser *declaration) {
  return unit.symbolInfos != nullptr &&
         unit.symbolInfos->declaredByCompiler(unit.symbolNumber(declaration));
}

void addCompilerDeclaration(DcuStringArray &text, const DcuStringArray &declared) {
  DcuStringArray comment;
  for (const std::string &line : declared.lines())
    comment.addLineComment(fmt::format("declared by the compiler: {}", stripComment(line)));
  text.addSection(comment, 0);
}

void addSection(DcuStringArray &text, const DcuParser &unit, const Section &section,
                const SectionDeclarations &declarations) {
  text.addBlankLine();
  text.addLine(section.keyword);
  text.addBlankLine();
  // Each section's first const, type or var group needs its heading, even when the
  // interface ended with a group of the same kind.
  text.setLastContentType(ContentType::None);
  addUses(text, unit, section);
  if (section.mask == kImplementation)
    addFileDirectives(text, unit);
  ForwardDeclarations forwards(unit.declarations, declarations.sections, section.mask);
  bool initialization = false;
  for (const auto &[rank, declaration, sections] : declarations.ordered)
    if ((sections & section.mask) != 0) {
      // A finalization part needs an initialization part before it, if only an empty one.
      if (rank == 2 && !initialization) {
        text.addBlankLine();
        text.addLine("initialization");
      }
      initialization = initialization || rank == 1;
      if (const FunctionDefineParser *routine = declaration->asRoutine();
          routine != nullptr && section.mask == kImplementation) {
        // Its lines, the listing above all, go out as they are made.
        forwards.passRoutine();
        routine->writeImplementation(text);
        continue;
      }
      const DcuStringArray declared = (declaration->*section.textOf)();
      if (declaredByCompiler(unit, declaration)) {
        if (unit.settings().debug)
          addCompilerDeclaration(text, declared);
        continue;
      }
      text.addSection(forwards.linesBefore(declared), 0);
      text.addSection(declared, 0);
    }
}

// A table whose lines a function makes, and which is measured by a pass over them.
template <class EachLine> class LinesTable final : public DebugTable {
public:
  explicit LinesTable(EachLine eachLine) : eachLine_(std::move(eachLine)) {}
  void writeLines(const LineSink &sink) const override { eachLine_(sink); }

private:
  EachLine eachLine_;
};

// The symbol table: every entry that has a name, by its index (numbers that no record took
// are left out).
class SymbolsTable final : public DebugTable {
public:
  explicit SymbolsTable(const DcuParser &unit) : unit_(unit) {}

  void writeLines(const LineSink &sink) const override {
    sink("Symbols(Index Name)");
    fmt::memory_buffer line;
    unit_.symbols.forEach([&](std::uint64_t number, const BaseParser *record) {
      if (const NameParser *named = record->asName()) {
        line.clear();
        fmt::format_to(std::back_inserter(line), FMT_COMPILE("{} {}"), number, named->name);
        sink(std::string_view(line.data(), line.size()));
      }
    });
  }

  // Only the names can hold a "}".
  std::optional<Shape> knownShape() const override {
    Shape shape{1, false};
    unit_.symbols.forEach([&shape](std::uint64_t, const BaseParser *record) {
      if (const NameParser *named = record->asName()) {
        ++shape.lineCount;
        shape.holdsBrace = shape.holdsBrace || holdsBrace(named->name);
      }
    });
    return shape;
  }

private:
  const DcuParser &unit_;
};

// The type table: index, record offset, the name a type is used by, and its definition.
void typeLines(const DcuParser &unit, const DebugTable::LineSink &sink) {
  sink("Types(Index Position DeclareName, DefineName)");
  fmt::memory_buffer line;
  for (std::size_t i = 0; i < unit.types.size(); ++i) {
    line.clear();
    fmt::format_to(std::back_inserter(line), FMT_COMPILE("{} ${:X} {} {}"), i + 1,
                   unit.types[i]->recordPosition(), unit.typeName(i + 1),
                   unit.typeDefinition(i + 1));
    sink(std::string_view(line.data(), line.size()));
  }
}

// The records that annotate others or the numbering, by their offset: the objects and the
// numbering records kept by their offsets, merged.
void annotationLines(const DcuParser &unit, const DebugTable::LineSink &sink) {
  sink("Annotations(Position Record)");
  // One line made at a time, in the same buffer.
  fmt::memory_buffer line;
  const auto lineAt = [&](std::uint32_t position, std::string_view text) {
    line.clear();
    fmt::format_to(std::back_inserter(line), FMT_COMPILE("${:X} {}"), position, text);
    sink(std::string_view(line.data(), line.size()));
  };
  auto numbering = unit.numberings.begin();
  const auto numberingsBefore = [&](std::uint32_t end) {
    for (; numbering != unit.numberings.end() && *numbering < end; ++numbering)
      lineAt(*numbering, NumberingParser::debugText(unit.numberingAt(*numbering)));
  };
  for (const BaseParser *annotation : unit.annotations) {
    numberingsBefore(annotation->recordPosition());
    // Kept in a variable: the lines of a temporary would not outlive the loop's start.
    const DcuStringArray lines = annotation->text();
    for (const std::string_view text : lines.lineViews())
      lineAt(annotation->recordPosition(), stripComment(text));
  }
  numberingsBefore(UINT32_MAX);
}

// The imports that the used units of the run do not resolve, and why: a unit not at hand
// once for all its imports, else each import whose name or hash the unit does not have.
void unresolvedImportLines(const DcuParser &unit, const DebugTable::LineSink &sink) {
  sink("Unresolved imports(Name: Reason)");
  for (const UseParser *use : unit.uses) {
    std::string problem;
    if (unit.usedUnits()->find(use->name, problem) == nullptr) {
      sink(fmt::format("{}: {}", use->name, problem));
      continue;
    }
    for (const ImportBaseParser *import : use->imports)
      if (const std::string why = unit.importProblem(*import); !why.empty())
        sink(fmt::format("{}: {}", import->name, why));
  }
}

// The table, unless it has no lines but its header.
void addUnlessEmpty(DcuStringArray &text, const DebugTable &table) {
  const DebugTable::Shape shape = table.shape();
  if (shape.lineCount <= 1)
    return;
  table.addAsComment(text, shape);
  text.addBlankLine();
}

void addTables(DcuStringArray &text, const DcuParser &unit) {
  SymbolsTable(unit).addAsComment(text);
  text.addBlankLine();
  if (unit.usedUnits() != nullptr)
    addUnlessEmpty(text, LinesTable([&unit](const DebugTable::LineSink &sink) {
                     unresolvedImportLines(unit, sink);
                   }));
  if (!unit.annotations.empty() || !unit.numberings.empty()) {
    LinesTable([&unit](const DebugTable::LineSink &sink) {
      annotationLines(unit, sink);
    }).addAsComment(text);
    text.addBlankLine();
  }
  LinesTable([&unit](const DebugTable::LineSink &sink) {
    typeLines(unit, sink);
  }).addAsComment(text);
  text.addBlankLine();
  const DebugTable *const tables[] = {unit.fixups,       unit.codeLines,   unit.lineRanges,
                                      unit.structScopes, unit.symbolInfos, unit.localVariables};
  for (const DebugTable *table : tables) {
    if (table == nullptr)
      continue;
    table->addAsComment(text);
    text.addBlankLine();
  }
}

} // namespace

std::string UnitText::build() const {
  std::ostringstream text;
  write(text);
  return std::move(text).str();
}

namespace {

// A package's main unit, compiled from its .dpk: the flags record names it ".Name". Its source
// is the package clause, its resources and the units it contains, which are the units of the
// uses records; its routines are the compiler's entry points of the package
// (_GetPackageInfoTable, _PackageLoad), comments in debug mode. The packages it requires are
// not in the unit.
bool isPackage(const DcuParser &unit) { return unit.unitName.starts_with('.'); }

void addPackage(DcuStringArray &text, const DcuParser &unit) {
  text.addLine(fmt::format("package {};", std::string_view(unit.unitName).substr(1)));
  addFileDirectives(text, unit);
  text.addBlankLine();
  addUses(text, unit, kPackageSection);
  if (unit.settings().debug)
    for (const BaseParser *declaration : unit.declarations)
      if ((declaration->sectionMask() & kPackageSection.mask) != 0) {
        text.addBlankLine();
        text.addCommentBlock(declaration->implementationText());
      }
}

} // namespace

void UnitText::write(std::ostream &out) const {
  const bool debug = unit_.settings().debug;
  DcuStringArray text;
  text.streamTo(out);
  text.addSection(headerComment(unit_), 0);
  if (debug)
    addFileNotes(text, unit_);
  text.addBlankLine();
  if (isPackage(unit_)) {
    addPackage(text, unit_);
  } else {
    text.addLine(fmt::format("unit {};", unit_.unitName));
    const SectionDeclarations declarations(unit_.declarations);
    addSection(text, unit_, kInterfaceSection, declarations);
    addSection(text, unit_, kImplementationSection, declarations);
  }
  text.addBlankLine();
  text.addLine("end.");
  text.addBlankLine();
  if (debug)
    addTables(text, unit_);
  text.finish();
}

DcuStringArray banner() {
  DcuStringArray lines;
  lines.addLine(programVersion());
  lines.addLine("Released 2026-12-20");
  lines.addLine("Home page: the unitrev project repository");
  lines.addLine("Contact: the unitrev issue tracker");
  lines.addBlankLine();
  return lines;
}

} // namespace unitrev
