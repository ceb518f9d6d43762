// Jobs numbered 0 to count - 1, run on a number of threads and taken by one consumer in their
// order, as a run converts its units on several threads and reports them as one thread would.
// The threads start the jobs in order, and at most `ahead` jobs past the one the consumer
// waits for, so that what finished jobs keep for their turn stays bounded. With one thread
// the jobs run on the consumer's own, each when it is waited for.
#pragma once

#include <condition_variable>
#include <cstddef>
#include <exception>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace unitrev {

class InOrderJobs {
public:
  // Runs a job; worker tells the threads apart (0 to threads - 1), so that each may keep
  // state of its own.
  using Job = std::function<void(std::size_t index, std::size_t worker)>;

  InOrderJobs(std::size_t count, std::size_t threads, std::size_t ahead, Job job);
  // Stops: the jobs not started never run.
  ~InOrderJobs();
  InOrderJobs(const InOrderJobs &) = delete;
  InOrderJobs &operator=(const InOrderJobs &) = delete;

  // Returns when the job is done, or throws what it threw. Called for 0, 1, 2... in order;
  // the job's results belong to the caller from then on.
  void waitFor(std::size_t index);
  // Starts no more jobs and waits for the running ones.
  void stop();

private:
  void work(std::size_t worker);

  const std::size_t count_;
  const std::size_t ahead_;
  const Job job_;
  std::mutex mutex_;
  std::condition_variable jobDone_;
  std::condition_variable windowMoved_;
  std::size_t next_ = 0;      // the next job to start
  std::size_t waitedFor_ = 0; // the job the consumer waits for, or took last
  bool stopping_ = false;
  std::vector<bool> done_;
  std::vector<std::exception_ptr> failures_;
  std::vector<std::thread> threads_;
};

} // namespace unitrev
