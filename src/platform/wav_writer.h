// Writing a rendered song as a WAV file: 48,000 Hz, 16-bit stereo PCM, the
// frames streamed to disk as they are rendered and the sizes filled in at the
// end.
//
// The 44-byte header (little-endian):
//   offset  size  field
//        0     4  "RIFF"
//        4     4  36 + data bytes
//        8     4  "WAVE"
//       12     4  "fmt "
//       16     4  16 (format block size)
//       20     2  1 (PCM)
//       22     2  channels (2)
//       24     4  frames per second (48,000)
//       28     4  bytes per second (192,000)
//       32     2  bytes per frame (4)
//       34     2  bits per sample (16)
//       36     4  "data"
//       40     4  data bytes
#pragma once

#include <array>
#include <cstdint>
#include <cstdio>
#include <string>

namespace platform {

inline constexpr size_t kWavHeaderBytes = 44;

// The header of a 16-bit PCM file holding `data_bytes` bytes of frames.
std::array<uint8_t, kWavHeaderBytes> WavHeader(uint32_t data_bytes,
                                               uint32_t sample_rate_hz = 48'000,
                                               uint16_t channels = 2);

class WavWriter {
 public:
  WavWriter() = default;
  ~WavWriter();  // abandons an unfinished file
  WavWriter(const WavWriter&) = delete;
  WavWriter& operator=(const WavWriter&) = delete;

  // Creates (or replaces) the file; false with the system's reason.
  bool Open(const std::string& path, std::string* why = nullptr);
  // Appends interleaved stereo frames (2 * frames values); false on a write error.
  bool Append(const int16_t* samples, size_t frames);
  // Fills in the sizes and closes the file; false when anything failed, in
  // which case the file is removed.
  bool Finish(std::string* why = nullptr);
  // Closes and removes an unfinished file.
  void Abandon();

 private:
  FILE* file_ = nullptr;
  std::string path_;
  uint64_t data_bytes_ = 0;
  bool failed_ = false;
};

}  // namespace platform
