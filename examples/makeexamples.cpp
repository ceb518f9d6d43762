// Writes the example units into the folder given as the only argument (scripts and the test
// build call it with examples/); the bytes come from the test fixture writer.
#include <cstdio>
#include <filesystem>
#include <fstream>

#include "support/exampleunits.hpp"

int main(int argc, char **argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: makeexamples FOLDER\n");
    return 2;
  }
  for (const auto &unit : unitrev::test::exampleUnits()) {
    const std::filesystem::path path = std::filesystem::path(argv[1]) / unit.fileName;
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char *>(unit.bytes.data()),
              static_cast<std::streamsize>(unit.bytes.size()));
    if (!out) {
      std::fprintf(stderr, "cannot write %s\n", path.c_str());
      return 1;
    }
    std::printf("%s\n", path.c_str());
  }
  return 0;
}
