// Buffered chunk and event writing for the MIDI export.
#include "files/midi_export_chunk.h"

#include <cstring>

namespace files {

// Bytes collect in the buffer until it is full or a chunk ends, and a failed write sticks: later
// calls still empty the buffer but send nothing more to the sink.
void MidiChunkWriter::Raw(const uint8_t* data, size_t size) {
  if (used_ + size > buffer_.size()) Flush();
  if (size > buffer_.size()) {
    if (!failed_ && !sink_.Write(data, size)) failed_ = true;
    return;
  }
  std::memcpy(buffer_.data() + used_, data, size);
  used_ += size;
}

void MidiChunkWriter::BeginTrack() {
  static constexpr uint8_t kHead[8] = {'M', 'T', 'r', 'k', 0, 0, 0, 0};
  // Buffered bytes have not reached the sink yet, so they count towards the offset; the 4 skips
  // "MTrk".
  length_offset_ = sink_.Position() + used_ + 4;
  Raw(kHead, sizeof kHead);
  chunk_bytes_ = 0;
  pending_ticks_ = 0;
}

bool MidiChunkWriter::EndTrack() {
  // The placeholder may still be in the buffer and must reach the sink before it is patched.
  if (!Flush()) return false;
  const uint8_t length[4] = {
      static_cast<uint8_t>(chunk_bytes_ >> 24), static_cast<uint8_t>(chunk_bytes_ >> 16),
      static_cast<uint8_t>(chunk_bytes_ >> 8), static_cast<uint8_t>(chunk_bytes_)};
  if (!sink_.WriteAt(length_offset_, length, sizeof length)) failed_ = true;
  return !failed_;
}

bool MidiChunkWriter::Flush() {
  if (used_ > 0 && !failed_ && !sink_.Write(buffer_.data(), used_)) failed_ = true;
  used_ = 0;
  return !failed_;
}

}  // namespace files
