// Writes the example units into the folder given as the last argument (scripts and the test
// build call it with examples/); with --crafted first, the crafted units instead, which
// scripts/fuzz takes as seeds; with --dense SIZE, the units dense with records of SIZE bytes
// each, for measuring the memory a unit takes. The bytes come from the test fixture writer.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <vector>

#include "support/craftedunits.hpp"
#include "support/exampleunits.hpp"

namespace {

using unitrev::test::ExampleUnit;

std::vector<ExampleUnit> denseUnits(std::size_t size) {
  return {{"dense-symbols.dcu", unitrev::test::denseSymbols(size)},
          {"dense-numbering.dcu", unitrev::test::denseNumbering(size)},
          {"dense-fixups.dcu", unitrev::test::denseFixups(size)}};
}

} // namespace

int main(int argc, char **argv) {
  const bool crafted = argc == 3 && std::strcmp(argv[1], "--crafted") == 0;
  const bool dense = argc == 4 && std::strcmp(argv[1], "--dense") == 0;
  const unsigned long long size = dense ? std::strtoull(argv[2], nullptr, 10) : 0;
  if ((argc != 2 && !crafted && !dense) || (dense && size == 0)) {
    std::fprintf(stderr, "usage: makeexamples [--crafted | --dense SIZE] FOLDER\n");
    return 2;
  }
  const auto units = dense     ? denseUnits(size)
                     : crafted ? unitrev::test::craftedUnits()
                               : unitrev::test::exampleUnits();
  for (const auto &unit : units) {
    const std::filesystem::path path = std::filesystem::path(argv[argc - 1]) / unit.fileName;
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char *>(unit.bytes.data()),
              static_cast<std::streamsize>(unit.bytes.size()));
    if (!out) {
      std::fprintf(stderr, "cannot write %s\n", path.c_str());
      return 1;
    }
    if (!crafted)
      std::printf("%s\n", path.c_str());
  }
  return 0;
}
