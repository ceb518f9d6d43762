// Runs a program as a child process with a time limit and keeps its standard output and
// standard error apart, for tests that must tell a refused unit from a crash or a hang. The
// child may be given an address-space limit, be signalled while it runs, and reports the
// peak of its resident memory.
#pragma once

#include <chrono>
#include <cstdint>
#include <string>
#include <string_view>
#include <sys/types.h>
#include <vector>

namespace unitrev::test {

struct ChildRun {
  bool timedOut = false; // killed at the time limit
  bool exited = false;   // ended by exit(); exitStatus is valid
  int exitStatus = -1;
  int signal = 0; // the signal that ended it, when it did not exit
  std::string out;
  std::string err;
  std::uint64_t peakResidentKiB = 0; // the largest resident set the child had

  // True when it exited with 0 or 1: converted, or refused with a report.
  bool endedNormally() const { return exited && (exitStatus == 0 || exitStatus == 1); }
  // The last line of the standard output, without its line feed ("" when there is none).
  std::string_view lastLine() const;
  // How it ended, for failure messages: "status 1", "signal 11", "timed out".
  std::string ending() const;
};

struct ChildLimits {
  std::uint64_t addressSpace = 0; // bytes of RLIMIT_AS; 0 leaves the limit as it is
  // Bytes of RLIMIT_FSIZE; 0 leaves it. SIGXFSZ is then ignored, so that a write past the
  // limit fails with EFBIG instead of ending the child.
  std::uint64_t fileSize = 0;
};

// A running child. The arguments are passed as they are, without a shell, so paths need no
// quoting; the child inherits the environment (and with it the sanitizer options). A child
// still running when the object goes is killed and reaped.
class ChildProcess {
public:
  ChildProcess(const std::string &program, const std::vector<std::string> &arguments,
               ChildLimits limits = {});
  ~ChildProcess();
  ChildProcess(const ChildProcess &) = delete;
  ChildProcess &operator=(const ChildProcess &) = delete;

  void signal(int number) const;
  // Collects the output until the child ends, killing it at the limit.
  ChildRun wait(std::chrono::milliseconds limit);

private:
  pid_t pid_ = -1;
  int out_ = -1;
  int err_ = -1;
};

ChildRun runChild(const std::string &program, const std::vector<std::string> &arguments,
                  std::chrono::milliseconds limit, ChildLimits limits = {});

// True when the text holds a report of AddressSanitizer, LeakSanitizer or
// UndefinedBehaviorSanitizer.
bool hasSanitizerReport(std::string_view err);

} // namespace unitrev::test
