// An output file written whole or not at all. The bytes go to a new temporary file in the
// target's folder, created exclusively under a name no one can foresee and without following
// links, so nothing planted there is written through and two runs never share it. Once
// written and flushed to the disk it is renamed over the target; the last rename wins, and a
// reader sees the old file or the new one, never a part. On every failure, when the object
// goes without commit, and on an interrupt (InterruptCleanup) the temporary file is removed.
// Writing and renaming may be apart in time: a run with several jobs writes a unit's output
// before the units ahead of it are done, and renames it in its turn.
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
  // The same, with the temporary file in folder, which holds the target's folder on the same
  // file system: the target's folder need only be there when the file is committed.
  AtomicFile(std::string target, const std::string &folder);
  ~AtomicFile();
  AtomicFile(const AtomicFile &) = delete;
  AtomicFile &operator=(const AtomicFile &) = delete;

  // Where the bytes go; a failed write throws std::filesystem::filesystem_error from it.
  std::ostream &stream() { return stream_; }
  // Flushes the bytes to the disk and closes the file, which frees its buffer; once only.
  void finish();
  // Finishes the file unless done, and renames it over the target.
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
  // Set while the temporary file is there.
  std::optional<std::size_t> mark_;
  std::optional<FileDescriptorBuffer> buffer_;
  std::ostream stream_{nullptr};
};

} // namespace unitrev
