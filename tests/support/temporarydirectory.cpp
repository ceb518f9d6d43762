/*
 * Gives a test its own folder on disk, which it fills and reads through names relative to that
 * folder. Creating, writing and reading report failure by throwing, while filesystem errors during
 * removal are dropped, because a destructor must not throw.
 */
#include "support/temporarydirectory.hpp"

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <system_error>

namespace unitrev::test {

TemporaryDirectory::TemporaryDirectory() {
  // mkdtemp replaces the six X in place with a unique ending, so the pattern has to be a writable
  // string and holds the real name afterwards.
  std::string pattern = (std::filesystem::temp_directory_path() / "unitrev-XXXXXX").string();
  if (::mkdtemp(pattern.data()) == nullptr)
    throw std::system_error(errno, std::generic_category(), "mkdtemp");
  // The canonical form, so that paths printed by the program compare as text.
  path_ = std::filesystem::canonical(pattern);
}

TemporaryDirectory::~TemporaryDirectory() {
  std::error_code ignored;
  // Tests may leave folders without permissions; give them back so that all can go.
  for (auto it = std::filesystem::recursive_directory_iterator(
           path_, std::filesystem::directory_options::skip_permission_denied, ignored);
       it != std::filesystem::recursive_directory_iterator(); it.increment(ignored)) {
    // is_directory follows symbolic links; without the second test, a link to a folder elsewhere
    // would change the permissions of its target.
    if (it->is_directory(ignored) && !it->is_symlink(ignored))
      std::filesystem::permissions(it->path(), std::filesystem::perms::owner_all,
                                   std::filesystem::perm_options::add, ignored);
  }
  std::filesystem::remove_all(path_, ignored);
}

void TemporaryDirectory::write(const std::string &relative,
                               const std::vector<std::uint8_t> &bytes) const {
  const std::filesystem::path file = path_ / relative;
  std::filesystem::create_directories(file.parent_path());
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char *>(bytes.data()),
            static_cast<std::streamsize>(bytes.size()));
  if (!out)
    throw std::runtime_error("cannot write " + file.string());
}

void TemporaryDirectory::makeDirectory(const std::string &relative) const {
  std::filesystem::create_directories(path_ / relative);
}

std::string TemporaryDirectory::read(const std::string &relative) const {
  std::ifstream in(path_ / relative, std::ios::binary);
  if (!in)
    throw std::runtime_error("cannot read " + (path_ / relative).string());
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Lists one level, files and folders alike. The order of a directory iterator is unspecified, so
// sorting lets tests compare with a fixed list.
std::vector<std::string> TemporaryDirectory::names(const std::string &relative) const {
  std::vector<std::string> found;
  for (const auto &entry : std::filesystem::directory_iterator(path_ / relative))
    found.push_back(entry.path().filename().string());
  std::sort(found.begin(), found.end());
  return found;
}

} // namespace unitrev::test
