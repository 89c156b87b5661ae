/*
 * Judges the JACK server by what its callbacks leave in three atomics. CountCycle and OnShutdown
 * write them on JACK's side, while Trouble and WaitCycles only read them, without locks. Open has
 * to succeed before silence from the server counts as trouble.
 */
#include "jack_watch.h"

#include <time.h>

namespace sound_module {

namespace {

constexpr char kWatchName[] = "Kordex watch";

}  // namespace

int64_t JackWatch::NowNs() {
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  return static_cast<int64_t>(now.tv_sec) * 1'000'000'000 + now.tv_nsec;
}

int JackWatch::CountCycle(jack_nframes_t, void* self) {
  auto* watch = static_cast<JackWatch*>(self);
  // Stored before the count is released, so whoever sees the new cycle also sees its time.
  watch->last_cycle_ns_.store(NowNs(), std::memory_order_relaxed);
  watch->cycles_.fetch_add(1, std::memory_order_release);
  return 0;
}

void JackWatch::OnShutdown(jack_status_t, const char*, void* self) {
  static_cast<JackWatch*>(self)->shut_down_.store(true, std::memory_order_release);
}

bool JackWatch::Open() {
  client_ = jack_client_open(kWatchName, JackNoStartServer, nullptr);
  if (client_ == nullptr) return false;
  // Starts the stall clock now; left at 0, the server would look stuck until its first cycle.
  last_cycle_ns_.store(NowNs(), std::memory_order_relaxed);
  jack_set_process_callback(client_, CountCycle, this);
  jack_on_info_shutdown(client_, OnShutdown, this);
  if (jack_activate(client_) == 0) return true;
  jack_client_close(client_);
  client_ = nullptr;
  return false;
}

void JackWatch::Close() {
  if (client_ == nullptr) return;
  jack_client_close(client_);
  client_ = nullptr;
}

const char* JackWatch::Trouble(int64_t now_ns) const {
  if (shut_down_.load(std::memory_order_acquire)) return "The JACK server has stopped.";
  const int64_t quiet_ns = now_ns - last_cycle_ns_.load(std::memory_order_relaxed);
  if (client_ != nullptr &&
      quiet_ns > std::chrono::duration_cast<std::chrono::nanoseconds>(kStallLimit).count()) {
    return "The JACK server does not answer.";
  }
  return nullptr;
}

// Take `since` from Cycles() before sending: with 100 and a count of 3 it returns at 103. Without
// an open client neither early return applies, and it sleeps out the whole limit.
void JackWatch::WaitCycles(uint64_t since, uint64_t count, std::chrono::milliseconds limit) const {
  const int64_t give_up =
      NowNs() + std::chrono::duration_cast<std::chrono::nanoseconds>(limit).count();
  const timespec pause{0, 1'000'000};
  for (int64_t now = NowNs(); now < give_up; now = NowNs()) {
    if (client_ != nullptr && Cycles() >= since + count) return;
    if (client_ != nullptr && Trouble(now) != nullptr) return;
    nanosleep(&pause, nullptr);
  }
}

}  // namespace sound_module
