// Removes the temporary files of the outputs being written when SIGINT, SIGTERM or SIGHUP
// ends the program, then lets the signal end it as it would have (status and core as the
// default action gives them). A run with several jobs writes several outputs at a time, and
// keeps written ones until their turn to be renamed, so there may be many such files; the
// signal may come on any thread.
#pragma once

#include <csignal>
#include <cstddef>
#include <optional>

namespace unitrev {

class InterruptCleanup {
public:
  // Files marked at the same time at most.
  static constexpr std::size_t kMaxMarkedFiles = 16384;

  // Called once by the program at its start. A signal that is ignored then (nohup, a
  // background job) stays ignored.
  static void installHandlers();

  // Held while a marked file is created or removed and its mark set or cleared, so that the
  // two happen together: the signals wait on this thread, and a handler running on another
  // thread waits until the change is done before it removes the marked files. Once a handler
  // has started, the constructor does not return: the program is ending, and a file it would
  // create could be left behind, a path it would free could be in the handler's hands.
  // Changes do not nest: an inner one would wait for a handler that waits for the outer.
  class Change {
  public:
    Change();
    ~Change();
    Change(const Change &) = delete;
    Change &operator=(const Change &) = delete;

  private:
    sigset_t previous_;
  };

  // Within a Change: marks the file to remove on a signal; nothing when kMaxMarkedFiles files
  // are marked already. The text must stay valid until the mark is cleared.
  static std::optional<std::size_t> mark(const char *path);
  // Within a Change: clears a mark that mark gave.
  static void unmark(std::size_t mark);

private:
  static void handle(int signal);
};

} // namespace unitrev
