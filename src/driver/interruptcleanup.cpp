#include "driver/interruptcleanup.hpp"

#include <atomic>
#include <cerrno>
#include <pthread.h>
#include <unistd.h>

namespace unitrev {
namespace {

constexpr int kSignals[] = {SIGINT, SIGTERM, SIGHUP};

// Read by the handler: a lock-free atomic is safe to use there.
std::atomic<const char *> pendingFile{nullptr};
static_assert(std::atomic<const char *>::is_always_lock_free);

sigset_t handledSignals() {
  sigset_t set;
  sigemptyset(&set);
  for (const int signal : kSignals)
    sigaddset(&set, signal);
  return set;
}

} // namespace

// Only async-signal-safe calls: unlink, sigaction, raise. The signal stays blocked while the
// handler runs, so the raise takes effect with the default action as the handler returns.
void InterruptCleanup::handle(int signal) {
  const int savedErrno = errno;
  if (const char *path = pendingFile.exchange(nullptr))
    ::unlink(path);
  struct sigaction action {};
  action.sa_handler = SIG_DFL;
  sigemptyset(&action.sa_mask);
  ::sigaction(signal, &action, nullptr);
  ::raise(signal);
  errno = savedErrno;
}

void InterruptCleanup::installHandlers() {
  for (const int signal : kSignals) {
    struct sigaction current {};
    if (::sigaction(signal, nullptr, &current) != 0 || current.sa_handler == SIG_IGN)
      continue;
    struct sigaction action {};
    action.sa_handler = &InterruptCleanup::handle;
    action.sa_mask = handledSignals();
    ::sigaction(signal, &action, nullptr);
  }
}

void InterruptCleanup::setPendingFile(const char *path) { pendingFile.store(path); }

InterruptCleanup::Deferral::Deferral() {
  const sigset_t set = handledSignals();
  ::pthread_sigmask(SIG_BLOCK, &set, &previous_);
}

InterruptCleanup::Deferral::~Deferral() { ::pthread_sigmask(SIG_SETMASK, &previous_, nullptr); }

} // namespace unitrev
