// A fresh folder under the system's temporary folder for tests that need real files; it is
// removed with everything in it when the test ends.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace unitrev::test {

class TemporaryDirectory {
public:
  TemporaryDirectory();
  ~TemporaryDirectory();
  TemporaryDirectory(const TemporaryDirectory &) = delete;
  TemporaryDirectory &operator=(const TemporaryDirectory &) = delete;

  const std::filesystem::path &path() const { return path_; }
  // The path of a name below the folder, as text.
  std::string operator/(const std::string &relative) const { return (path_ / relative).string(); }

  // Writes a file below the folder, creating the folders on the way.
  void write(const std::string &relative, const std::vector<std::uint8_t> &bytes) const;
  void makeDirectory(const std::string &relative) const;
  // The whole content of a file below the folder.
  std::string read(const std::string &relative) const;
  // The names in the folder, or in a folder below it, sorted.
  std::vector<std::string> names(const std::string &relative = ".") const;

private:
  std::filesystem::path path_;
};

} // namespace unitrev::test
