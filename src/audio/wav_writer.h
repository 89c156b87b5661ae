// Writing a rendered song as a WAV file: 48,000 Hz, 16-bit stereo PCM, the
// frames streamed to disk as they are rendered and the sizes filled in at the
// end. The file itself is replaced safely by ReplaceFileWith.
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
#include <vector>

#include "os/file_replace.h"

namespace platform {

inline constexpr size_t kWavHeaderBytes = 44;

// The header of a 16-bit PCM file holding `data_bytes` bytes of frames.
std::array<uint8_t, kWavHeaderBytes> WavHeader(uint32_t data_bytes,
                                               uint32_t sample_rate_hz = 48'000,
                                               uint16_t channels = 2);

// The header of a WAV streamed where it cannot be rewritten (a pipe): both
// sizes at their maximum, 0xFFFFFFFF, which readers of piped WAV take as
// "until the end of the stream".
std::array<uint8_t, kWavHeaderBytes> StreamedWavHeader(uint32_t sample_rate_hz = 48'000,
                                                       uint16_t channels = 2);

// kSized: the header is written again at the end with the sizes (a file);
// kStreamed: the streamed header, never rewritten (standard output).
enum class WavLayout : uint8_t { kSized, kStreamed };

// Writes the frames of a WAV file into the content of a file replacement
// (ReplaceFileWith): the header first with its sizes left at zero, then the
// frames, then the header again with the sizes. A streamed WAV starts with
// StreamedWavHeader and is only appended to.
class WavWriter {
 public:
  explicit WavWriter(ReplacementContent& content, WavLayout layout = WavLayout::kSized);
  WavWriter(const WavWriter&) = delete;
  WavWriter& operator=(const WavWriter&) = delete;

  // Appends interleaved stereo frames (2 * frames values); false on a write
  // error or once the file would pass the 4 GiB a WAV file can count.
  bool Append(const int16_t* samples, size_t frames);
  // Writes what is buffered and fills in the sizes; false when anything failed.
  bool Finish();

 private:
  bool Flush();

  ReplacementContent& content_;
  WavLayout layout_;
  std::vector<uint8_t> buffer_;
  uint64_t data_bytes_ = 0;
  bool failed_ = false;
};

}  // namespace platform
