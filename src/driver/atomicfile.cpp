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

// The target's name, cut to kKeptNameBytes, with ".<64 random bits in hex>.tmp" appended.
std::string temporaryName(const std::string &target) {
  const std::size_t nameStart = target.rfind('/') + 1; // npos + 1 is 0
  const std::size_t kept = std::min(target.size() - nameStart, kKeptNameBytes);
  std::random_device source;
  const std::uint64_t value = static_cast<std::uint64_t>(source()) << 32 | source();
  return fmt::format("{}.{:016x}.tmp", target.substr(0, nameStart + kept), value);
}

} // namespace

AtomicFile::AtomicFile(std::string target) : target_(std::move(target)) {
  int error = EEXIST;
  for (int attempt = 0; attempt < kNameTries && error == EEXIST; ++attempt) {
    temporary_ = temporaryName(target_);
    const InterruptCleanup::Deferral deferral;
    // O_EXCL refuses any entry already there, a link among them; O_NOFOLLOW says so twice.
    fd_ = ::open(temporary_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
    if (fd_ >= 0) {
      InterruptCleanup::setPendingFile(temporary_.c_str());
      exists_ = true;
      break;
    }
    error = errno;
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
  if (!exists_)
    return;
  const InterruptCleanup::Deferral deferral;
  ::unlink(temporary_.c_str());
  InterruptCleanup::setPendingFile(nullptr);
  exists_ = false;
}

void AtomicFile::fail(const char *what, int error) {
  abandon();
  throw std::filesystem::filesystem_error(what, target_,
                                          std::error_code(error, std::generic_category()));
}

void AtomicFile::commit() {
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
  const InterruptCleanup::Deferral deferral;
  if (::rename(temporary_.c_str(), target_.c_str()) != 0)
    fail("Cannot replace the file", errno);
  InterruptCleanup::setPendingFile(nullptr);
  exists_ = false;
}

} // namespace unitrev
