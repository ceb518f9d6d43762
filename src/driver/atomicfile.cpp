#include "driver/atomicfile.hpp"

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <filesystem>
#include <fmt/format.h>
#include <random>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>

#include "driver/interruptcleanup.hpp"

namespace unitrev {
namespace {

// Tries before giving up on names that others hold; each name has 64 random bits.
constexpr int kNameTries = 16;

// Bytes of the target's own name kept in the temporary name, so that the name stays within
// the 255 bytes a file name may have.
constexpr std::size_t kKeptNameBytes = 200;

// The target's name, cut to kKeptNameBytes, with ".<64 random bits in hex>.tmp" appended, in
// the folder that prefix names: empty or ending in '/'.
std::string temporaryName(const std::string &prefix, const std::string &target) {
  const std::size_t nameStart = target.rfind('/') + 1; // npos + 1 is 0
  const std::size_t kept = std::min(target.size() - nameStart, kKeptNameBytes);
  std::random_device source;
  const std::uint64_t value = static_cast<std::uint64_t>(source()) << 32 | source();
  return fmt::format("{}{}.{:016x}.tmp", prefix, std::string_view(target).substr(nameStart, kept),
                     value);
}

std::string folderOf(const std::string &target) {
  return target.substr(0, target.rfind('/') + 1); // npos + 1 is 0
}

} // namespace

AtomicFile::AtomicFile(std::string target) : AtomicFile(target, folderOf(target)) {}

AtomicFile::AtomicFile(std::string target, const std::string &folder) : target_(std::move(target)) {
  const std::string prefix = folder.empty() || folder.ends_with('/') ? folder : folder + '/';
  int error = EEXIST;
  for (int attempt = 0; attempt < kNameTries && error == EEXIST; ++attempt) {
    temporary_ = temporaryName(prefix, target_);
    const InterruptCleanup::Change change;
    // O_EXCL refuses any entry already there, a link among them; O_NOFOLLOW says so twice.
    fd_ = ::open(temporary_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
    if (fd_ < 0) {
      error = errno;
      continue;
    }
    mark_ = InterruptCleanup::mark(temporary_.c_str());
    if (!mark_) {
      // More outputs at a time than an interrupt could clean up.
      ::close(fd_);
      ::unlink(temporary_.c_str());
      fd_ = -1;
      error = EMFILE;
    }
    break;
  }
  if (fd_ < 0)
    throw std::filesystem::filesystem_error("Cannot create the file", target_,
                                            std::error_code(error, std::generic_category()));
  buffer_.emplace(fd_, target_);
  stream_.rdbuf(&*buffer_);
  // The buffer's own error, with the system's cause, passes through the stream.
  stream_.exceptions(std::ios::badbit);
}

AtomicFile::~AtomicFile() { abandon(); }

bool AtomicFile::close() {
  const int fd = fd_;
  fd_ = -1;
  return ::close(fd) == 0;
}

void AtomicFile::abandon() {
  if (fd_ >= 0)
    close();
  if (!mark_)
    return;
  const InterruptCleanup::Change change;
  ::unlink(temporary_.c_str());
  InterruptCleanup::unmark(*mark_);
  mark_.reset();
}

void AtomicFile::fail(const char *what, int error) {
  abandon();
  throw std::filesystem::filesystem_error(what, target_,
                                          std::error_code(error, std::generic_category()));
}

void AtomicFile::finish() {
  try {
    buffer_->flush();
  } catch (...) {
    abandon();
    throw;
  }
  if (::fsync(fd_) != 0)
    fail("Cannot write the file", errno);
  // Some file systems (NFS) report a failed write only when the file is closed.
  if (!close())
    fail("Cannot write the file", errno);
  // Nothing is written after this: a stream without its buffer is bad, and says so no more.
  stream_.exceptions(std::ios::goodbit);
  stream_.rdbuf(nullptr);
  buffer_.reset();
}

void AtomicFile::commit() {
  if (fd_ >= 0)
    finish();
  int error = 0;
  {
    // Left before fail, whose abandon makes a change of its own.
    const InterruptCleanup::Change change;
    if (::rename(temporary_.c_str(), target_.c_str()) == 0) {
      InterruptCleanup::unmark(*mark_);
      mark_.reset();
    } else {
      error = errno;
    }
  }
  if (error != 0)
    fail("Cannot replace the file", error);
}

} // namespace unitrev
