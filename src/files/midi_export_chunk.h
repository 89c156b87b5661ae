// Writes the chunks of a MIDI file into a seekable sink: raw bytes, timed
// events with their delta times, and each track chunk's length patched into
// its placeholder when the chunk ends. Bytes pass through a small buffer so
// the sink sees a few large writes instead of one per event.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <initializer_list>

#include "files/midi_export.h"
#include "files/output_sink.h"

namespace files {

class MidiChunkWriter {
 public:
  explicit MidiChunkWriter(SeekableOutputSink& sink) : sink_(sink) {}

  // Bytes outside any track chunk (the header chunk).
  void Raw(const uint8_t* data, size_t size);

  // Starts a track chunk: "MTrk", a 4-byte length placeholder; no ticks pending.
  void BeginTrack();

  // Time passes before the next event.
  void AddTicks(uint32_t ticks) { pending_ticks_ += ticks; }
  // Replaces the time accumulated since the last event.
  void SetTicks(uint32_t ticks) { pending_ticks_ = ticks; }

  // Writes the pending ticks as the delta time, then the event bytes; an
  // event is a few bytes, far fewer than the buffer holds.
  void Event(const uint8_t* data, size_t size) {
    if (used_ + 5 + size > buffer_.size()) Flush();
    uint8_t* out = buffer_.data() + used_;
    size_t written = 1;
    if (pending_ticks_ < 0x80) {
      out[0] = static_cast<uint8_t>(pending_ticks_);
    } else {
      written = static_cast<size_t>(EncodeVariableLength(pending_ticks_, out));
    }
    pending_ticks_ = 0;
    for (size_t i = 0; i < size; ++i) out[written + i] = data[i];
    written += size;
    used_ += written;
    chunk_bytes_ += static_cast<uint32_t>(written);
  }
  void Event(std::initializer_list<uint8_t> bytes) { Event(bytes.begin(), bytes.size()); }

  // Ends the chunk: flushes and writes its length (bytes after the
  // placeholder) big-endian into the placeholder. False once any write failed.
  bool EndTrack();

  // Hands the buffered bytes to the sink. False once any write failed.
  bool Flush();

 private:
  SeekableOutputSink& sink_;
  std::array<uint8_t, 4096> buffer_{};
  size_t used_ = 0;
  bool failed_ = false;
  uint64_t length_offset_ = 0;
  uint32_t chunk_bytes_ = 0;
  uint32_t pending_ticks_ = 0;
};

}  // namespace files
