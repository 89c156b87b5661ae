// The queue between the event loop and the audio callback: one producer (the
// thread that plays the song) pushes timed register writes, the callback
// reads them in order. Lock-free, fixed size, no allocation in the callback.
#pragma once

#include <array>
#include <atomic>
#include <cstddef>

#include "fm_chip.h"

namespace sound_module {

class WriteQueue {
 public:
  static constexpr size_t kCapacity = 8192;

  // Producer side; false when the queue is full.
  bool Push(const TimedWrite& write) {
    const size_t tail = tail_.load(std::memory_order_relaxed);
    if (tail - head_.load(std::memory_order_acquire) == kCapacity) return false;
    slots_[tail % kCapacity] = write;
    tail_.store(tail + 1, std::memory_order_release);
    return true;
  }

  // Consumer side: the oldest write, or null.
  const TimedWrite* Front() const {
    const size_t head = head_.load(std::memory_order_relaxed);
    if (head == tail_.load(std::memory_order_acquire)) return nullptr;
    return &slots_[head % kCapacity];
  }
  void Pop() { head_.store(head_.load(std::memory_order_relaxed) + 1, std::memory_order_release); }

 private:
  std::array<TimedWrite, kCapacity> slots_{};
  std::atomic<size_t> head_{0};
  std::atomic<size_t> tail_{0};
};

}  // namespace sound_module
