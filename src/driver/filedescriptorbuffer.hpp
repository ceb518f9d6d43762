// The stream buffer of an output file held by its descriptor: the text is gathered in a
// buffer of 64 KiB and written out in whole pieces. A failed write throws at once with the
// system's own cause (ENOSPC gives "No space left on device"), so the text stops being made.
#pragma once

#include <array>
#include <streambuf>
#include <string>

namespace unitrev {

class FileDescriptorBuffer : public std::streambuf {
public:
  // The descriptor stays the caller's; path names the file in error messages.
  FileDescriptorBuffer(int fd, std::string path);
  FileDescriptorBuffer(const FileDescriptorBuffer &) = delete;
  FileDescriptorBuffer &operator=(const FileDescriptorBuffer &) = delete;

  // Writes what the buffer holds; throws std::filesystem::filesystem_error when it cannot.
  void flush();

protected:
  int_type overflow(int_type c) override;
  std::streamsize xsputn(const char *text, std::streamsize count) override;
  int sync() override;

private:
  void writeAll(const char *bytes, std::size_t count);

  int fd_;
  std::string path_;
  std::array<char, 64 * 1024> buffer_;
};

} // namespace unitrev
