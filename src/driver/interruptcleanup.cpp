#include "driver/interruptcleanup.hpp"

#include <array>
#include <atomic>
#include <cerrno>
#include <pthread.h>
#include <unistd.h>

namespace unitrev {
namespace {

constexpr int kSignals[] = {SIGINT, SIGTERM, SIGHUP};

// Read by the handler: lock-free atomics are safe to use there.
std::array<std::atomic<const char *>, InterruptCleanup::kMaxMarkedFiles> markedFiles{};
// Where mark starts looking for a free slot, so that it mostly finds one at once.
std::atomic<std::size_t> nextMark{0};
// Changes under way on other threads, which the handler waits for.
std::atomic<int> changes{0};
// Set by the handler before it waits: no change starts after it.
std::atomic<bool> ending{false};
static_assert(std::atomic<const char *>::is_always_lock_free);
static_assert(std::atomic<int>::is_always_lock_free);
static_assert(std::atomic<bool>::is_always_lock_free);

sigset_t handledSignals() {
  sigset_t set;
  sigemptyset(&set);
  for (const int signal : kSignals)
    sigaddset(&set, signal);
  return set;
}

} // namespace

// Only async-signal-safe calls: atomics, unlink, sigaction, raise. The signals stay blocked
// on this thread while the handler runs, and no Change is held here (it blocks them), so the
// wait ends once the other threads finish theirs. The raise takes effect with the default
// action as the handler returns.
void InterruptCleanup::handle(int signal) {
  const int savedErrno = errno;
  ending.store(true);
  while (changes.load() != 0) {
  }
  for (std::atomic<const char *> &marked : markedFiles)
    if (const char *path = marked.exchange(nullptr))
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

std::optional<std::size_t> InterruptCleanup::mark(const char *path) {
  const std::size_t start = nextMark.load();
  for (std::size_t i = 0; i < kMaxMarkedFiles; ++i) {
    const std::size_t slot = (start + i) % kMaxMarkedFiles;
    const char *free = nullptr;
    if (markedFiles[slot].compare_exchange_strong(free, path)) {
      nextMark.store((slot + 1) % kMaxMarkedFiles);
      return slot;
    }
  }
  return std::nullopt;
}

void InterruptCleanup::unmark(std::size_t mark) { markedFiles[mark].store(nullptr); }

// Counted before ending is looked at, and the handler sets ending before it looks at the
// count: of the two, at least one sees the other.
InterruptCleanup::Change::Change() {
  const sigset_t set = handledSignals();
  ::pthread_sigmask(SIG_BLOCK, &set, &previous_);
  changes.fetch_add(1);
  if (ending.load()) {
    changes.fetch_sub(1);
    for (;;)
      ::pause();
  }
}

InterruptCleanup::Change::~Change() {
  changes.fetch_sub(1);
  ::pthread_sigmask(SIG_SETMASK, &previous_, nullptr);
}

} // namespace unitrev
