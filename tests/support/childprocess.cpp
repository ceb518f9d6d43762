#include "support/childprocess.hpp"

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <fmt/format.h>
#include <poll.h>
#include <spawn.h>
#include <stdexcept>
#include <sys/wait.h>
#include <system_error>
#include <unistd.h>

extern char **environ;

namespace unitrev::test {
namespace {

[[noreturn]] void fail(const char *what, int error = errno) {
  throw std::system_error(error, std::generic_category(), what);
}

// Both ends close on exec; posix_spawn's dup2 gives the child its own copies.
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
    closeRead();
    closeWrite();
  }
  Pipe(const Pipe &) = delete;
  Pipe &operator=(const Pipe &) = delete;

  void closeRead() {
    if (read >= 0)
      ::close(read);
    read = -1;
  }
  void closeWrite() {
    if (write >= 0)
      ::close(write);
    write = -1;
  }
};

class SpawnActions {
public:
  SpawnActions() {
    if (const int error = ::posix_spawn_file_actions_init(&actions_))
      fail("posix_spawn_file_actions_init", error);
  }
  ~SpawnActions() { ::posix_spawn_file_actions_destroy(&actions_); }
  SpawnActions(const SpawnActions &) = delete;
  SpawnActions &operator=(const SpawnActions &) = delete;

  void redirect(int from, int to) {
    if (const int error = ::posix_spawn_file_actions_adddup2(&actions_, from, to))
      fail("posix_spawn_file_actions_adddup2", error);
  }
  const posix_spawn_file_actions_t *get() const { return &actions_; }

private:
  posix_spawn_file_actions_t actions_;
};

// Reads what the pipe holds now; false once the writer has closed it.
bool drain(int fd, std::string &into) {
  char buffer[65536];
  const ssize_t n = ::read(fd, buffer, sizeof buffer);
  if (n > 0) {
    into.append(buffer, static_cast<std::size_t>(n));
    return true;
  }
  if (n < 0 && (errno == EINTR || errno == EAGAIN))
    return true;
  return false;
}

} // namespace

std::string_view ChildRun::lastLine() const {
  std::string_view text = out;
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

ChildRun runChild(const std::string &program, const std::vector<std::string> &arguments,
                  std::chrono::milliseconds limit) {
  Pipe out;
  Pipe err;
  SpawnActions actions;
  actions.redirect(out.write, STDOUT_FILENO);
  actions.redirect(err.write, STDERR_FILENO);

  std::vector<char *> argv;
  argv.push_back(const_cast<char *>(program.c_str()));
  for (const std::string &argument : arguments)
    argv.push_back(const_cast<char *>(argument.c_str()));
  argv.push_back(nullptr);

  pid_t pid = 0;
  if (const int error =
          ::posix_spawn(&pid, program.c_str(), actions.get(), nullptr, argv.data(), environ))
    fail("posix_spawn", error);
  out.closeWrite();
  err.closeWrite();

  ChildRun run;
  const auto deadline = std::chrono::steady_clock::now() + limit;
  pollfd fds[2] = {{out.read, POLLIN, 0}, {err.read, POLLIN, 0}};
  std::string *sinks[2] = {&run.out, &run.err};
  int open = 2;
  while (open > 0) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
        deadline - std::chrono::steady_clock::now());
    if (left.count() <= 0) {
      run.timedOut = true;
      ::kill(pid, SIGKILL);
      break;
    }
    const int ready = ::poll(fds, 2, static_cast<int>(left.count()));
    if (ready < 0 && errno != EINTR)
      fail("poll");
    for (int i = 0; i < 2 && ready > 0; ++i) {
      if (fds[i].fd < 0 || fds[i].revents == 0)
        continue;
      if (!drain(fds[i].fd, *sinks[i])) {
        fds[i].fd = -1; // poll ignores negative descriptors
        --open;
      }
    }
  }

  int status = 0;
  while (::waitpid(pid, &status, 0) < 0)
    if (errno != EINTR)
      fail("waitpid");
  if (!run.timedOut && WIFEXITED(status)) {
    run.exited = true;
    run.exitStatus = WEXITSTATUS(status);
  } else if (WIFSIGNALED(status)) {
    run.signal = WTERMSIG(status);
  }
  return run;
}

bool hasSanitizerReport(std::string_view err) {
  // "ERROR: AddressSanitizer", "ERROR: LeakSanitizer", "SUMMARY: UndefinedBehaviorSanitizer"
  // and UBSan's "file:line:col: runtime error: ..." when it does not halt.
  return err.find("Sanitizer") != std::string_view::npos ||
         err.find("runtime error:") != std::string_view::npos;
}

} // namespace unitrev::test
