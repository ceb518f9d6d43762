#include "driver/batchconverter.hpp"

#include "driver/filewalker.hpp"
#include "reader/dcuparser.hpp"

namespace unitrev {

void BatchConverter::convertArgument(std::string_view argument) const {
  FileWalker(argument).walk([this](const std::string &path) { convertFile(path); });
}

void BatchConverter::convertFile(const std::string &path) const {
  if (!settings_.silent)
    writeConsoleLine(settings_, path);
  DcuParser unit(settings_);
  unit.load(path);
  unit.parse();
  unit.save(path + ".pas");
}

} // namespace unitrev
