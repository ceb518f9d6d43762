#include "driver/unitconverter.hpp"

#include <filesystem>
#include <system_error>

#include "reader/dcuparser.hpp"

namespace unitrev {
namespace {

// The folder of target, or the nearest one above it that is there.
std::string existingFolder(const std::string &target) {
  std::filesystem::path folder = std::filesystem::path(target).parent_path();
  std::error_code ignored;
  while (!folder.empty() && !std::filesystem::exists(folder, ignored))
    folder = folder.parent_path();
  return folder.empty() ? "." : folder.string();
}

} // namespace

UnitConverter::UnitConverter(const Settings &settings, UnitSource &unitPath)
    : settings_(settings), usedUnits_(unitPath, settings_) {
  settings_.console = [this](std::string_view line) { lines_->emplace_back(line); };
}

ConvertedUnit UnitConverter::convert(const std::string &path, const std::string &target) {
  ConvertedUnit unit;
  lines_ = &unit.readingLines;
  bool remembered = false;
  std::string unitName;
  try {
    DcuParser parser(settings_);
    parser.useUnits(&usedUnits_);
    parser.load(path);
    parser.parse();
    // Known while the text is written: a used unit that refers back to this one finds it.
    remembered = usedUnits_.remember(parser);
    unitName = parser.unitName;
    unit.parsed = true;
    lines_ = &unit.textLines;
    unit.output = std::make_unique<AtomicFile>(target, existingFolder(target));
    parser.write(unit.output->stream());
    unit.output->finish();
  } catch (...) {
    unit.failure = std::current_exception();
    unit.output.reset();
  }
  // Then forgotten, also after a failure of its text.
  if (remembered)
    usedUnits_.forget(unitName);
  usedUnits_.releaseUnused();
  lines_ = nullptr;
  return unit;
}

} // namespace unitrev
