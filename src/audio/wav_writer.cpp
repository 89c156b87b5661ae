/*
 * Turns 16-bit samples into WAV bytes: the header functions fill a fixed array, and the writer
 * gathers samples in a buffer that goes to the content object in blocks. The constructor appends a
 * header before any frame, Append counts and buffers, and Finish has to come last to push out the
 * remainder and, for a sized file, overwrite the header. One failure flag runs through these
 * steps, so after an error later calls return false and write nothing.
 */
#include "audio/wav_writer.h"

#include <cstring>

namespace platform {

namespace {

void Put16(uint8_t* at, uint16_t value) {
  at[0] = static_cast<uint8_t>(value);
  at[1] = static_cast<uint8_t>(value >> 8);
}

void Put32(uint8_t* at, uint32_t value) {
  for (int i = 0; i < 4; ++i) at[i] = static_cast<uint8_t>(value >> (8 * i));
}

// A RIFF file counts its size in 32 bits.
constexpr uint64_t kMaxDataBytes = 0xFFFFFFFFull - 36;
// Frames go to the file in writes of this size.
constexpr size_t kBufferBytes = 64 * 1024;

}  // namespace

std::array<uint8_t, kWavHeaderBytes> WavHeader(uint32_t data_bytes, uint32_t sample_rate_hz,
                                               uint16_t channels) {
  std::array<uint8_t, kWavHeaderBytes> header{};
  uint8_t* h = header.data();
  const uint16_t frame_bytes = static_cast<uint16_t>(channels * 2);
  std::memcpy(h, "RIFF", 4);
  // 36 is the 44 header bytes less the 8 taken by the RIFF tag and this field; Append's cap on
  // data bytes keeps the sum within 32 bits.
  Put32(h + 4, 36 + data_bytes);
  std::memcpy(h + 8, "WAVEfmt ", 8);
  Put32(h + 16, 16);
  Put16(h + 20, 1);
  Put16(h + 22, channels);
  Put32(h + 24, sample_rate_hz);
  Put32(h + 28, sample_rate_hz * frame_bytes);
  Put16(h + 32, frame_bytes);
  Put16(h + 34, 16);
  std::memcpy(h + 36, "data", 4);
  Put32(h + 40, data_bytes);
  return header;
}

std::array<uint8_t, kWavHeaderBytes> StreamedWavHeader(uint32_t sample_rate_hz, uint16_t channels) {
  auto header = WavHeader(0, sample_rate_hz, channels);
  Put32(header.data() + 4, 0xFFFFFFFFu);
  Put32(header.data() + 40, 0xFFFFFFFFu);
  return header;
}

WavWriter::WavWriter(ReplacementContent& content, WavLayout layout)
    : content_(content), layout_(layout) {
  buffer_.reserve(kBufferBytes);
  const auto header = layout_ == WavLayout::kStreamed ? StreamedWavHeader() : WavHeader(0);
  failed_ = !content_.Append(header);
}

bool WavWriter::Append(const int16_t* samples, size_t frames) {
  if (failed_) return false;
  const size_t bytes = frames * 4;
  // Checked before counting, so data_bytes_ stays within the cap; the assignment inside the return
  // sets failed_ and yields false.
  if (data_bytes_ + bytes > kMaxDataBytes) return !(failed_ = true);
  data_bytes_ += bytes;
  // Little-endian whatever the machine's order.
  for (size_t i = 0; i < 2 * frames; ++i) {
    const auto value = static_cast<uint16_t>(samples[i]);
    buffer_.push_back(static_cast<uint8_t>(value));
    buffer_.push_back(static_cast<uint8_t>(value >> 8));
    if (buffer_.size() >= kBufferBytes && !Flush()) return false;
  }
  return true;
}

bool WavWriter::Flush() {
  // Once failed_ is set the || skips the write, but the buffer is still emptied.
  failed_ = failed_ || !content_.Append(buffer_);
  buffer_.clear();
  return !failed_;
}

bool WavWriter::Finish() {
  if (!Flush()) return false;
  if (layout_ == WavLayout::kStreamed) return true;
  const auto header = WavHeader(static_cast<uint32_t>(data_bytes_));
  failed_ = !content_.WriteAt(0, header);
  return !failed_;
}

}  // namespace platform
