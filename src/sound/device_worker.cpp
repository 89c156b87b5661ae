/*
 * Runs posted work one piece at a time, in posting order, on a thread that the first Post starts.
 * One mutex guards the queue and both flags, and one condition variable announces new work,
 * finished work and the stop.
 */
#include "sound/device_worker.h"

#include <utility>

namespace sound {

DeviceWorker::~DeviceWorker() {
  {
    const std::lock_guard<std::mutex> lock(mutex_);
    stopping_ = true;
  }
  changed_.notify_all();
  if (thread_.joinable()) thread_.join();
}

void DeviceWorker::Post(std::function<void()> work) {
  {
    const std::lock_guard<std::mutex> lock(mutex_);
    queue_.push_back(std::move(work));
    if (!thread_.joinable()) thread_ = std::thread([this] { Run(); });
  }
  changed_.notify_all();
}

bool DeviceWorker::Busy() const {
  const std::lock_guard<std::mutex> lock(mutex_);
  return running_work_ || !queue_.empty();
}

void DeviceWorker::WaitUntilIdle() {
  std::unique_lock<std::mutex> lock(mutex_);
  changed_.wait(lock, [this] { return !running_work_ && queue_.empty(); });
}

void DeviceWorker::Run() {
  std::unique_lock<std::mutex> lock(mutex_);
  for (;;) {
    changed_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
    if (queue_.empty()) return;  // stopping, and everything posted has run
    std::function<void()> work = std::move(queue_.front());
    queue_.pop_front();
    running_work_ = true;
    // The lock is released while work runs, so Post and Busy need not wait for it; running_work_
    // keeps Busy true although the queue may be empty.
    lock.unlock();
    work();
    lock.lock();
    running_work_ = false;
    changed_.notify_all();
  }
}

}  // namespace sound
