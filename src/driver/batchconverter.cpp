#include "driver/batchconverter.hpp"

#include <vector>

#include "driver/filewalker.hpp"
#include "reader/dcuparser.hpp"

namespace unitrev {

void BatchConverter::convertArgument(std::string_view argument) {
  std::vector<std::string> paths;
  FileWalker(argument).walk([&paths](const std::string &path) { paths.push_back(path); });
  for (const std::string &path : paths)
    unitPath_.addRunUnit(path);
  for (const std::string &path : paths)
    convertFile(path);
}

void BatchConverter::convertFile(const std::string &path) {
  if (!settings_.silent)
    writeConsoleLine(settings_, path);
  DcuParser unit(settings_);
  unit.useUnits(&usedUnits_);
  unit.load(path);
  unit.parse();
  // Known while the text is written: a used unit that refers back to this one finds it.
  const bool remembered = usedUnits_.remember(unit);
  unit.save(path + ".pas");
  if (remembered)
    usedUnits_.forget(unit.unitName);
}

} // namespace unitrev
