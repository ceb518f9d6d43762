// Removes the temporary file of the output being written when SIGINT, SIGTERM or SIGHUP
// ends the program, then lets the signal end it as it would have (status and core as the
// default action gives them). There is at most one such file at a time: the program writes
// one output after another.
#pragma once

#include <csignal>

namespace unitrev {

class InterruptCleanup {
public:
  // Called once by the program at its start. A signal that is ignored then (nohup, a
  // background job) stays ignored.
  static void installHandlers();

  // Marks the file to remove on a signal, or none for nullptr. The text must stay valid
  // until it is replaced.
  static void setPendingFile(const char *path);

  // Holds the signals off for its lifetime, so that creating or removing the file and
  // marking it happen together.
  class Deferral {
  public:
    Deferral();
    ~Deferral();
    Deferral(const Deferral &) = delete;
    Deferral &operator=(const Deferral &) = delete;

  private:
    sigset_t previous_;
  };

private:
  static void handle(int signal);
};

} // namespace unitrev
