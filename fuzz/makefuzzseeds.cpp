// Writes the crafted units of the fixture writer into the folder given as the only argument,
// as seeds for the unit fuzzer (scripts/fuzz): numbering jumps, counts and sizes past the
// data, nesting without end.
#include <cstdio>
#include <filesystem>
#include <fstream>

#include "support/craftedunits.hpp"

int main(int argc, char **argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: makefuzzseeds FOLDER\n");
    return 2;
  }
  for (const auto &unit : unitrev::test::craftedUnits()) {
    const std::filesystem::path path = std::filesystem::path(argv[1]) / (unit.name + ".dcu");
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char *>(unit.bytes.data()),
              static_cast<std::streamsize>(unit.bytes.size()));
    if (!out) {
      std::fprintf(stderr, "cannot write %s\n", path.c_str());
      return 1;
    }
  }
  return 0;
}
