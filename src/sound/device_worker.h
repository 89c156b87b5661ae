// One background thread for the slow beginnings and ends of sound devices:
// loading a soundfont, waiting for a new stream's first buffer or JACK's
// connection, letting the last notes of a stop sound (the GM synthesiser's
// stream, JACK's next periods) and closing the device take up to half a
// second or more, which the event loop does not wait for. Work runs in the order it was posted; the
// thread starts with the first piece of work.
#pragma once

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>

namespace sound {

class DeviceWorker {
 public:
  DeviceWorker() = default;
  // Finishes the work posted so far, then ends the thread.
  ~DeviceWorker();
  DeviceWorker(const DeviceWorker&) = delete;
  DeviceWorker& operator=(const DeviceWorker&) = delete;

  void Post(std::function<void()> work);
  // True while posted work has not finished; never blocks.
  bool Busy() const;
  // Blocks until the posted work has finished (the program's end, tests).
  void WaitUntilIdle();

 private:
  void Run();

  mutable std::mutex mutex_;
  std::condition_variable changed_;
  std::deque<std::function<void()>> queue_;
  bool running_work_ = false;
  bool stopping_ = false;
  std::thread thread_;
};

}  // namespace sound
