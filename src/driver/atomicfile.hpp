// An output file written whole or not at all. The bytes go to a new temporary file in the
// target's folder, created exclusively under a name no one can foresee and without following
// links, so nothing planted there is written through and two runs never share it. Once
// written and flushed to the disk it is renamed over the target; the last rename wins, and a
// reader sees the old file or the new one, never a part. On every failure, when the object
// goes without commit, and on an interrupt (InterruptCleanup) the temporary file is removed.
#pragma once

#include <optional>
#include <ostream>
#include <string>

#include "driver/filedescriptorbuffer.hpp"

namespace unitrev {

class AtomicFile {
public:
  // Creates the temporary file; throws std::filesystem::filesystem_error with the system's
  // cause when it cannot.
  explicit AtomicFile(std::string target);
  ~AtomicFile();
  AtomicFile(const AtomicFile &) = delete;
  AtomicFile &operator=(const AtomicFile &) = delete;

  // Where the bytes go; a failed write throws std::filesystem::filesystem_error from it.
  std::ostream &stream() { return stream_; }
  // Flushes the bytes to the disk and renames the temporary file over the target.
  void commit();

  const std::string &temporaryPath() const { return temporary_; }

private:
  // Closes the descriptor; false, with errno set, when closing reports an error.
  bool close();
  // Closes and removes the temporary file, once.
  void abandon();
  [[noreturn]] void fail(const char *what, int error);

  std::string target_;
  std::string temporary_;
  int fd_ = -1;
  bool exists_ = false; // the temporary file is there
  std::optional<FileDescriptorBuffer> buffer_;
  std::ostream stream_{nullptr};
};

} // namespace unitrev
