// What the sequencer hands to an output: timestamped events. Every event
// carries the ideal time it should sound at, on the playback timeline, so an
// output can render it at exactly that moment whatever the event loop's
// lateness was when it was produced.
#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>

namespace sound {

// A moment on the playback timeline, in nanoseconds. The timeline starts when
// playback's first step runs; while an audio stream plays it is the stream's
// own sample count converted to nanoseconds.
using TimelineNs = int64_t;

constexpr TimelineNs kNsPerSecond = 1'000'000'000;

// Receives FM chip register writes: register 0x000..0x0FF is the first bank,
// 0x100..0x1FF the second (OPL3 only).
class FmRegisterWriter {
 public:
  virtual ~FmRegisterWriter() = default;
  virtual void WriteRegister(TimelineNs when, uint16_t reg, uint8_t value) = 0;
};

// Receives whole MIDI channel messages with their status byte (never running
// status): 0x80 / 0x90 + channel with two data bytes, 0xC0 + channel with one.
class MidiMessageSink {
 public:
  virtual ~MidiMessageSink() = default;
  virtual void SendMessage(TimelineNs when, const uint8_t* bytes, size_t count) = 0;
};

// Tells the sequencer what time it is on the playback timeline, and the
// event loop when to wake up for a moment of it and when that moment is heard.
// The defaults suit a clock that runs with the system's steady clock and
// sounds what it is given at once; an audio stream answers from its position.
class PlaybackClock {
 public:
  using SteadyTime = std::chrono::steady_clock::time_point;

  virtual ~PlaybackClock() = default;
  virtual TimelineNs Now() = 0;
  // When the operations due at `when` are to be produced.
  virtual SteadyTime WakeUpAt(TimelineNs when) {
    return std::chrono::steady_clock::now() + std::chrono::nanoseconds(when - Now());
  }
  // When the operations of `when`, produced in time, are heard.
  virtual SteadyTime HeardAt(TimelineNs when) { return WakeUpAt(when); }
};

}  // namespace sound
