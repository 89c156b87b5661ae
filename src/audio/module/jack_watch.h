// A JACK client of Kordex's own beside RtMidi's, whose client RtMidi hides:
// it has no ports and only watches the server. It counts the server's process
// cycles (RtMidi's client hands its messages over in its own process
// callback, so a few cycles after a send they have left), notes when the
// latest one ran (a server stopped with SIGSTOP runs none and answers no
// request), and hears the server's shutdown notice (a server that was killed).
#pragma once

#include <jack/jack.h>

#include <atomic>
#include <chrono>
#include <cstdint>

namespace sound_module {

class JackWatch {
 public:
  // A server that ran no cycle for this long counts as stuck.
  static constexpr std::chrono::milliseconds kStallLimit{500};

  JackWatch() = default;
  JackWatch(const JackWatch&) = delete;
  JackWatch& operator=(const JackWatch&) = delete;

  // Opens and activates the client; false when no server answers. Both this
  // and Close talk to the server and wait for its answer: call them where a
  // stuck server holds up nobody.
  bool Open();
  void Close();
  bool IsOpen() const { return client_ != nullptr; }

  uint64_t Cycles() const { return cycles_.load(std::memory_order_acquire); }
  // Why the server cannot take messages (it shut down, or ran no cycle for
  // kStallLimit before `now_ns` on CLOCK_MONOTONIC), or null while it runs.
  // Safe in a signal handler.
  const char* Trouble(int64_t now_ns) const;
  // Waits until `count` cycles have run after `since`, at most `limit`, and
  // not at all once the server is in trouble. Safe in a signal handler.
  void WaitCycles(uint64_t since, uint64_t count, std::chrono::milliseconds limit) const;

  // CLOCK_MONOTONIC in nanoseconds (async-signal-safe).
  static int64_t NowNs();

 private:
  static int CountCycle(jack_nframes_t frames, void* self);
  static void OnShutdown(jack_status_t code, const char* reason, void* self);

  jack_client_t* client_ = nullptr;
  std::atomic<uint64_t> cycles_{0};
  std::atomic<int64_t> last_cycle_ns_{0};
  std::atomic<bool> shut_down_{false};
};

}  // namespace sound_module
