/*
 * Streams 16-bit stereo frames to disk behind a provisional header, then rewrites that header once
 * the length is known. Open comes first, then Append as often as needed, then Finish. They share
 * the file handle, a byte count and a failure flag that stays set until the next Open. A non-null
 * handle marks an unfinished file, so destruction deletes that one but leaves a finished file
 * alone.
 */
#include "platform/wav_writer.h"

#include <cerrno>
#include <cstring>
#include <vector>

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

}  // namespace

std::array<uint8_t, kWavHeaderBytes> WavHeader(uint32_t data_bytes, uint32_t sample_rate_hz,
                                               uint16_t channels) {
  std::array<uint8_t, kWavHeaderBytes> header{};
  uint8_t* h = header.data();
  const uint16_t frame_bytes = static_cast<uint16_t>(channels * 2);
  std::memcpy(h, "RIFF", 4);
  // RIFF's size leaves out its own first 8 bytes: 44 - 8 = 36, so one 4-byte frame gives 40.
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

WavWriter::~WavWriter() {
  Abandon();
}

bool WavWriter::Open(const std::string& path, std::string* why) {
  Abandon();
  file_ = std::fopen(path.c_str(), "wb");
  if (file_ == nullptr) {
    if (why != nullptr) *why = std::strerror(errno);
    return false;
  }
  path_ = path;
  data_bytes_ = 0;
  failed_ = false;
  // Zero sizes hold the first 44 bytes, so frames land after them and Finish can overwrite in
  // place.
  const auto header = WavHeader(0);
  failed_ = std::fwrite(header.data(), 1, header.size(), file_) != header.size();
  return !failed_;
}

bool WavWriter::Append(const int16_t* samples, size_t frames) {
  if (file_ == nullptr || failed_) return false;
  const size_t bytes = frames * 4;
  // Keeps 36 + data bytes within 32 bits; passing the limit fails the whole file, which Finish
  // then removes.
  if (data_bytes_ + bytes > kMaxDataBytes) return !(failed_ = true);
  // Little-endian whatever the machine's order.
  std::vector<uint8_t> buffer(bytes);
  for (size_t i = 0; i < 2 * frames; ++i) Put16(&buffer[2 * i], static_cast<uint16_t>(samples[i]));
  failed_ = std::fwrite(buffer.data(), 1, bytes, file_) != bytes;
  data_bytes_ += bytes;
  return !failed_;
}

bool WavWriter::Finish(std::string* why) {
  if (file_ == nullptr) return false;
  if (!failed_) {
    const auto header = WavHeader(static_cast<uint32_t>(data_bytes_));
    failed_ = std::fseek(file_, 0, SEEK_SET) != 0 ||
              std::fwrite(header.data(), 1, header.size(), file_) != header.size();
  }
  const int saved_errno = errno;
  // fclose stands first so that it runs even after an earlier failure; it flushes buffered frames,
  // so its result counts too.
  failed_ = (std::fclose(file_) != 0) || failed_;
  file_ = nullptr;
  if (failed_) {
    if (why != nullptr) *why = std::strerror(saved_errno != 0 ? saved_errno : EIO);
    std::remove(path_.c_str());
    return false;
  }
  return true;
}

void WavWriter::Abandon() {
  if (file_ == nullptr) return;
  std::fclose(file_);
  file_ = nullptr;
  std::remove(path_.c_str());
}

}  // namespace platform
