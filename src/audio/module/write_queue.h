// The queues between the event loop and the audio callback: one thread pushes
// items (the one that plays the song pushes timed writes and messages; the
// callback pushes its log lines), one other thread reads them in order.
// Lock-free, fixed size, no allocation on either side.
#pragma once

#include <array>
#include <atomic>
#include <cstddef>

#include "fm_chip.h"

namespace sound_module {

template <typename Item, size_t Capacity>
class SingleProducerQueue {
 public:
  static constexpr size_t kCapacity = Capacity;

  // Producer side; false when the queue is full.
  bool Push(const Item& item) {
    const size_t tail = tail_.load(std::memory_order_relaxed);
    if (tail - head_.load(std::memory_order_acquire) == kCapacity) return false;
    slots_[tail % kCapacity] = item;
    tail_.store(tail + 1, std::memory_order_release);
    return true;
  }

  // Consumer side: the oldest item, or null.
  const Item* Front() const {
    const size_t head = head_.load(std::memory_order_relaxed);
    if (head == tail_.load(std::memory_order_acquire)) return nullptr;
    return &slots_[head % kCapacity];
  }
  void Pop() { head_.store(head_.load(std::memory_order_relaxed) + 1, std::memory_order_release); }

 private:
  std::array<Item, kCapacity> slots_{};
  std::atomic<size_t> head_{0};
  std::atomic<size_t> tail_{0};
};

// FM register writes.
using WriteQueue = SingleProducerQueue<TimedWrite, 8192>;

}  // namespace sound_module
