// A call into a library that may never come back (a JACK server that was
// stopped answers no request): it runs on a thread of its own, and the caller
// waits for it only so long. A call that outlives the wait goes on alone and
// hands its late result to `discard` on its own thread, so everything it
// touches must belong to it.
#pragma once

#include <chrono>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>

namespace sound_module {

template <typename Result>
std::optional<Result> CallWithin(std::chrono::milliseconds limit, std::function<Result()> work,
                                 std::function<void(Result&)> discard = nullptr) {
  struct Shared {
    std::mutex mutex;
    std::condition_variable done;
    std::optional<Result> result;
    bool abandoned = false;
  };
  auto shared = std::make_shared<Shared>();
  std::thread([shared, work = std::move(work), discard = std::move(discard)] {
    Result result = work();
    std::unique_lock<std::mutex> lock(shared->mutex);
    if (shared->abandoned) {
      lock.unlock();
      if (discard) discard(result);
      return;
    }
    shared->result = std::move(result);
    shared->done.notify_all();
  }).detach();
  std::unique_lock<std::mutex> lock(shared->mutex);
  if (!shared->done.wait_for(lock, limit, [&] { return shared->result.has_value(); })) {
    shared->abandoned = true;
    return std::nullopt;
  }
  return std::move(shared->result);
}

}  // namespace sound_module
