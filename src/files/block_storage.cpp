// Packing and unpacking work on one chunk of 4,096 pairs at a time; the chunk
// buffer lives only for the call.
#include "files/block_storage.h"

#include <algorithm>
#include <array>
#include <cstring>

bool SpanSource::Read(uint8_t* data, size_t n) {
  // A request that is too long fails before anything moves, so the position and data stay as they
  // were.
  if (n > Remaining()) return false;
  // An empty span may have a null pointer, which memcpy does not allow even for zero bytes.
  if (n > 0) std::memcpy(data, bytes_.data() + position_, n);
  position_ += n;
  return true;
}

namespace {

using ChunkBuffer = std::array<uint8_t, 2 * kMaxPairsPerChunk>;

bool WriteChunk(files::OutputSink& sink, const ChunkBuffer& pairs, size_t pair_count) {
  // Low byte first: a full chunk of 4,096 pairs is written as 0 and 16.
  const uint8_t count_word[2] = {static_cast<uint8_t>(pair_count & 0xFF),
                                 static_cast<uint8_t>(pair_count >> 8)};
  return sink.Write(count_word, 2) && sink.Write(pairs.data(), 2 * pair_count);
}

}  // namespace

bool WritePackedBlock(files::OutputSink& sink, const uint8_t* data, size_t n) {
  ChunkBuffer pairs;
  size_t pair_count = 0;
  const uint8_t* next = data;
  const uint8_t* const end = data + n;
  while (next < end) {
    const uint8_t value = *next;
    // Taking the smaller of 255 and the bytes left keeps the scan inside the input and the length
    // inside one byte. For 300 equal bytes the pairs are 255 and then 45.
    const uint8_t* const run_limit = next + std::min<size_t>(kMaxRunLength, end - next);
    const uint8_t* run_end = next + 1;
    while (run_end < run_limit && *run_end == value) ++run_end;

    // A full chunk is written when a further pair needs room, not when it fills up. A block that
    // ends on exactly 4,096 pairs is thus left to the final write, with no empty chunk after it.
    if (pair_count == kMaxPairsPerChunk) {
      if (!WriteChunk(sink, pairs, pair_count)) return false;
      pair_count = 0;
    }
    pairs[2 * pair_count] = static_cast<uint8_t>(run_end - next);
    pairs[2 * pair_count + 1] = value;
    ++pair_count;
    next = run_end;
  }
  if (pair_count > 0) return WriteChunk(sink, pairs, pair_count);
  return true;
}

PackedReadStatus ReadPackedBlock(ByteSource& source, uint8_t* data, size_t n) {
  ChunkBuffer pairs;
  size_t produced = 0;
  while (produced < n) {
    uint8_t count_word[2];
    if (!source.Read(count_word, 2)) return PackedReadStatus::Truncated;
    const size_t pair_count = count_word[0] | (static_cast<size_t>(count_word[1]) << 8);
    // Tested before the pairs are read, because the buffer has room for 4,096 of them.
    if (pair_count > kMaxPairsPerChunk) return PackedReadStatus::Damaged;
    if (!source.Read(pairs.data(), 2 * pair_count)) return PackedReadStatus::Truncated;

    for (size_t p = 0; p < pair_count; ++p) {
      const size_t run = pairs[2 * p];
      const uint8_t value = pairs[2 * p + 1];
      // produced never exceeds n, so the subtraction cannot wrap. Once n bytes are reached, a
      // further pair in the same chunk passes only with length 0.
      if (run > n - produced) return PackedReadStatus::Damaged;
      // Dense content is mostly runs of one byte: store those without a call.
      if (run == 1) {
        data[produced] = value;
      } else {
        std::memset(data + produced, value, run);
      }
      produced += run;
    }
  }
  return PackedReadStatus::Ok;
}
