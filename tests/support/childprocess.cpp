/*
 * Starts a program with its standard output and standard error on two separate pipes, and gathers
 * both until it ends or a deadline passes. The constructor forks, applies the limits in the child
 * and keeps only the read ends. wait polls those ends, appends what arrives to a ChildRun, then
 * reaps the child and records how it ended. A positive pid_ means a child not yet reaped, which is
 * what signal and the destructor go by.
 */
#include "support/childprocess.hpp"

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <fmt/format.h>
#include <poll.h>
#include <stdexcept>
#include <sys/resource.h>
#include <sys/wait.h>
#include <system_error>
#include <unistd.h>

extern char **environ;

namespace unitrev::test {
namespace {

// The default argument is evaluated at the call, so errno is taken before building the exception
// can change it.
[[noreturn]] void fail(const char *what, int error = errno) {
  throw std::system_error(error, std::generic_category(), what);
}

// Both ends close on exec; the child's dup2 gives it its own copies.
struct Pipe {
  int read = -1;
  int write = -1;

  Pipe() {
    int ends[2];
    if (::pipe2(ends, O_CLOEXEC) != 0)
      fail("pipe2");
    read = ends[0];
    write = ends[1];
  }
  ~Pipe() {
    closeEnd(read);
    closeEnd(write);
  }
  Pipe(const Pipe &) = delete;
  Pipe &operator=(const Pipe &) = delete;

  static void closeEnd(int &fd) {
    if (fd >= 0)
      ::close(fd);
    fd = -1;
  }
  int takeRead() {
    const int fd = read;
    read = -1;
    return fd;
  }
};

// Reads what the pipe holds now; false once the writer has closed it.
bool drain(int fd, std::string &into) {
  char buffer[65536];
  const ssize_t n = ::read(fd, buffer, sizeof buffer);
  if (n > 0) {
    into.append(buffer, static_cast<std::size_t>(n));
    return true;
  }
  // An interrupted read counts as still open, so the caller polls again; end of file (0) or
  // another error ends the stream.
  if (n < 0 && (errno == EINTR || errno == EAGAIN))
    return true;
  return false;
}

} // namespace

std::string_view ChildRun::lastLine() const {
  std::string_view text = out;
  // Only one line feed goes: "a\nb\n" gives "b", while "a\n\n" gives an empty line.
  if (text.ends_with('\n'))
    text.remove_suffix(1);
  const std::size_t start = text.rfind('\n');
  return start == std::string_view::npos ? text : text.substr(start + 1);
}

std::string ChildRun::ending() const {
  if (timedOut)
    return "timed out";
  if (exited)
    return fmt::format("status {}", exitStatus);
  return fmt::format("signal {}", signal);
}

ChildProcess::ChildProcess(const std::string &program, const std::vector<std::string> &arguments,
                           ChildLimits limits) {
  Pipe out;
  Pipe err;
  // Built before the fork, since filling a vector allocates memory. The pointers borrow from
  // program and arguments, which outlive the constructor.
  std::vector<char *> argv;
  argv.push_back(const_cast<char *>(program.c_str()));
  for (const std::string &argument : arguments)
    argv.push_back(const_cast<char *>(argument.c_str()));
  argv.push_back(nullptr);
  const rlimit addressSpace{limits.addressSpace, limits.addressSpace};
  const rlimit fileSize{limits.fileSize, limits.fileSize};

  // Between fork and exec the child only makes system calls.
  pid_ = ::fork();
  if (pid_ < 0)
    fail("fork");
  if (pid_ == 0) {
    if (::dup2(out.write, STDOUT_FILENO) < 0 || ::dup2(err.write, STDERR_FILENO) < 0)
      ::_exit(127);
    if (limits.addressSpace != 0 && ::setrlimit(RLIMIT_AS, &addressSpace) != 0)
      ::_exit(127);
    if (limits.fileSize != 0 &&
        (::signal(SIGXFSZ, SIG_IGN) == SIG_ERR || ::setrlimit(RLIMIT_FSIZE, &fileSize) != 0))
      ::_exit(127);
    ::execve(program.c_str(), argv.data(), environ);
    ::_exit(127);
  }
  // takeRead leaves -1 behind, so the Pipe destructors spare the read ends and close the parent's
  // write ends. With a write end still open here, the pipes would never report end of file.
  out_ = out.takeRead();
  err_ = err.takeRead();
}

ChildProcess::~ChildProcess() {
  if (pid_ > 0) {
    ::kill(pid_, SIGKILL);
    while (::waitpid(pid_, nullptr, 0) < 0 && errno == EINTR) {
    }
  }
  Pipe::closeEnd(out_);
  Pipe::closeEnd(err_);
}

void ChildProcess::signal(int number) const {
  // kill takes 0 and negative numbers as process groups or as every process it may signal, hence
  // the guard.
  if (pid_ > 0 && ::kill(pid_, number) != 0)
    fail("kill");
}

ChildRun ChildProcess::wait(std::chrono::milliseconds limit) {
  ChildRun run;
  const auto deadline = std::chrono::steady_clock::now() + limit;
  pollfd fds[2] = {{out_, POLLIN, 0}, {err_, POLLIN, 0}};
  std::string *sinks[2] = {&run.out, &run.err};
  int open = 2;
  while (open > 0) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
        deadline - std::chrono::steady_clock::now());
    // Rounding down to whole milliseconds ends the wait with under 1 ms left. It also keeps from
    // poll a negative timeout, which would mean waiting forever.
    if (left.count() <= 0) {
      run.timedOut = true;
      ::kill(pid_, SIGKILL);
      break;
    }
    const int ready = ::poll(fds, 2, static_cast<int>(left.count()));
    if (ready < 0 && errno != EINTR)
      fail("poll");
    for (int i = 0; i < 2 && ready > 0; ++i) {
      // A hang-up sets revents even without POLLIN; the read then returns 0 and the stream is
      // closed.
      if (fds[i].fd < 0 || fds[i].revents == 0)
        continue;
      if (!drain(fds[i].fd, *sinks[i])) {
        fds[i].fd = -1; // poll ignores negative descriptors
        --open;
      }
    }
  }

  int status = 0;
  rusage usage{};
  while (::wait4(pid_, &status, 0, &usage) < 0)
    if (errno != EINTR)
      fail("wait4");
  // Once reaped, the number may pass to another process, so the destructor must not kill it.
  pid_ = -1;
  run.peakResidentKiB = static_cast<std::uint64_t>(usage.ru_maxrss);
  if (!run.timedOut && WIFEXITED(status)) {
    run.exited = true;
    run.exitStatus = WEXITSTATUS(status);
  } else if (WIFSIGNALED(status)) {
    run.signal = WTERMSIG(status);
  }
  return run;
}

ChildRun runChild(const std::string &program, const std::vector<std::string> &arguments,
                  std::chrono::milliseconds limit, ChildLimits limits) {
  return ChildProcess(program, arguments, limits).wait(limit);
}

bool hasSanitizerReport(std::string_view err) {
  // "ERROR: AddressSanitizer", "ERROR: LeakSanitizer", "SUMMARY: UndefinedBehaviorSanitizer"
  // and UBSan's "file:line:col: runtime error: ..." when it does not halt.
  return err.find("Sanitizer") != std::string_view::npos ||
         err.find("runtime error:") != std::string_view::npos;
}

} // namespace unitrev::test
