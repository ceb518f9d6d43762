// Runs a program as a child process with a time limit and keeps its standard output and
// standard error apart, for tests that must tell a refused unit from a crash or a hang.
#pragma once

#include <chrono>
#include <string>
#include <string_view>
#include <vector>

namespace unitrev::test {

struct ChildRun {
  bool timedOut = false; // killed at the time limit
  bool exited = false;   // ended by exit(); exitStatus is valid
  int exitStatus = -1;
  int signal = 0; // the signal that ended it, when it did not exit
  std::string out;
  std::string err;

  // True when it exited with 0 or 1: converted, or refused with a report.
  bool endedNormally() const { return exited && (exitStatus == 0 || exitStatus == 1); }
  // The last line of the standard output, without its line feed ("" when there is none).
  std::string_view lastLine() const;
  // How it ended, for failure messages: "status 1", "signal 11", "timed out".
  std::string ending() const;
};

// The arguments are passed as they are, without a shell, so paths need no quoting. The child
// inherits the environment (and with it the sanitizer options); at the limit it is killed.
ChildRun runChild(const std::string &program, const std::vector<std::string> &arguments,
                  std::chrono::milliseconds limit);

// True when the text holds a report of AddressSanitizer, LeakSanitizer or
// UndefinedBehaviorSanitizer.
bool hasSanitizerReport(std::string_view err);

} // namespace unitrev::test
