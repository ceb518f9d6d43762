// Writes the example units into the folder given as the last argument (scripts and the test
// build call it with examples/); with --crafted first, the crafted units instead, which
// scripts/fuzz takes as seeds. The bytes come from the test fixture writer.
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>

#include "support/craftedunits.hpp"
#include "support/exampleunits.hpp"

int main(int argc, char **argv) {
  const bool crafted = argc == 3 && std::strcmp(argv[1], "--crafted") == 0;
  if (argc != 2 && !crafted) {
    std::fprintf(stderr, "usage: makeexamples [--crafted] FOLDER\n");
    return 2;
  }
  const auto units = crafted ? unitrev::test::craftedUnits() : unitrev::test::exampleUnits();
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
