#include "driver/filedescriptorbuffer.hpp"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <system_error>
#include <unistd.h>

namespace unitrev {

FileDescriptorBuffer::FileDescriptorBuffer(int fd, std::string path)
    : fd_(fd), path_(std::move(path)) {
  setp(buffer_.data(), buffer_.data() + buffer_.size());
}

void FileDescriptorBuffer::writeAll(const char *bytes, std::size_t count) {
  while (count > 0) {
    const ssize_t written = ::write(fd_, bytes, count);
    if (written < 0 && errno == EINTR)
      continue;
    if (written <= 0) {
      // A write of 0 bytes for a non-empty request only happens when the device is full.
      const int error = written < 0 ? errno : ENOSPC;
      throw std::filesystem::filesystem_error("Cannot write the file", path_,
                                              std::error_code(error, std::generic_category()));
    }
    bytes += written;
    count -= static_cast<std::size_t>(written);
  }
}

void FileDescriptorBuffer::flush() {
  const std::size_t pending = static_cast<std::size_t>(pptr() - pbase());
  // Emptied first: after a failure the bytes are not written a second time.
  setp(buffer_.data(), buffer_.data() + buffer_.size());
  writeAll(buffer_.data(), pending);
}

FileDescriptorBuffer::int_type FileDescriptorBuffer::overflow(int_type c) {
  flush();
  if (!traits_type::eq_int_type(c, traits_type::eof())) {
    *pptr() = traits_type::to_char_type(c);
    pbump(1);
  }
  return traits_type::not_eof(c);
}

std::streamsize FileDescriptorBuffer::xsputn(const char *text, std::streamsize count) {
  const auto size = static_cast<std::size_t>(count);
  if (size <= static_cast<std::size_t>(epptr() - pptr())) {
    std::memcpy(pptr(), text, size);
    pbump(static_cast<int>(size));
    return count;
  }
  // A piece larger than the room left goes out directly after what is buffered.
  flush();
  if (size < buffer_.size()) {
    std::memcpy(pptr(), text, size);
    pbump(static_cast<int>(size));
  } else {
    writeAll(text, size);
  }
  return count;
}

int FileDescriptorBuffer::sync() {
  flush();
  return 0;
}

} // namespace unitrev
