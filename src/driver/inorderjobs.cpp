/*
 * Workers claim indexes from next_ under mutex_, run the job unlocked and record its outcome under
 * the lock again. waitFor moves waitedFor_, which lets workers asleep on windowMoved_ start
 * further jobs, then sleeps on jobDone_ until its own index is recorded.
 */
#include "driver/inorderjobs.hpp"

#include <algorithm>

namespace unitrev {

InOrderJobs::InOrderJobs(std::size_t count, std::size_t threads, std::size_t ahead, Job job)
    : count_(count), ahead_(std::max<std::size_t>(ahead, 1)), job_(std::move(job)), done_(count),
      failures_(count) {
  threads = std::min(threads, count);
  if (threads <= 1)
    return;
  try {
    for (std::size_t worker = 0; worker < threads; ++worker)
      threads_.emplace_back([this, worker] { work(worker); });
  } catch (...) {
    // A constructor that throws runs no destructor, and destroying a joinable std::thread
    // terminates the program, so the threads already started are joined here.
    stop();
    throw;
  }
}

InOrderJobs::~InOrderJobs() { stop(); }

void InOrderJobs::work(std::size_t worker) {
  std::unique_lock lock(mutex_);
  for (;;) {
    // With ahead_ 2 and waitedFor_ 3, jobs 3 and 4 may start; 5 waits until the consumer moves on.
    windowMoved_.wait(
        lock, [this] { return stopping_ || next_ >= count_ || next_ < waitedFor_ + ahead_; });
    if (stopping_ || next_ >= count_)
      return;
    const std::size_t index = next_++;
    lock.unlock();
    std::exception_ptr failure;
    try {
      job_(index, worker);
    } catch (...) {
      failure = std::current_exception();
    }
    lock.lock();
    done_[index] = true;
    failures_[index] = failure;
    if (index == waitedFor_)
      jobDone_.notify_one();
  }
}

void InOrderJobs::waitFor(std::size_t index) {
  if (threads_.empty()) {
    job_(index, 0);
    return;
  }
  std::unique_lock lock(mutex_);
  waitedFor_ = index;
  windowMoved_.notify_all();
  jobDone_.wait(lock, [this, index] { return done_[index]; });
  if (failures_[index])
    std::rethrow_exception(failures_[index]);
}

void InOrderJobs::stop() {
  {
    const std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  windowMoved_.notify_all();
  for (std::thread &thread : threads_)
    if (thread.joinable())
      thread.join();
}

} // namespace unitrev
