// Run-length packing of the document file's two large arrays (the column
// flags and each track's cells).
//
// A packed block stands for n bytes that both sides know in advance; it is
// one or more chunks back to back, nothing before, between or after them:
//
//   offset  size   field
//   0       2      pair count P, little-endian, 1..4,096
//   2       2 x P  P pairs: run length (1..255), then the byte repeated
//
// Every chunk but the last holds exactly 4,096 pairs. Runs are formed greedily
// from the left, at most 255 long, so neighbouring pairs share a value only
// where the first run reached 255.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

#include "files/output_sink.h"

constexpr size_t kMaxPairsPerChunk = 4096;
constexpr size_t kMaxRunLength = 255;

// An origin read in whole pieces.
class ByteSource {
 public:
  virtual ~ByteSource() = default;
  // Reads exactly n bytes; false when fewer are left or the read failed.
  virtual bool Read(uint8_t* data, size_t n) = 0;
};

// Reads from a span of bytes held in memory, front to back.
class SpanSource final : public ByteSource {
 public:
  explicit SpanSource(std::span<const uint8_t> bytes) : bytes_(bytes) {}
  bool Read(uint8_t* data, size_t n) override;
  // Bytes not read yet.
  size_t Remaining() const { return bytes_.size() - position_; }

 private:
  std::span<const uint8_t> bytes_;
  size_t position_ = 0;
};

// Appends the packed form of the n bytes at data to sink, each chunk as two
// writes (count word, pairs). n = 0 writes nothing. False when a write failed.
bool WritePackedBlock(files::OutputSink& sink, const uint8_t* data, size_t n);

enum class PackedReadStatus {
  Ok,         // exactly n bytes were produced; the source stands after the last chunk
  Truncated,  // the source ended inside a chunk
  Damaged,    // a count above 4,096, or pairs that produce more than n bytes
};

// Reads chunks from source until n bytes are produced, testing after each whole
// chunk. A count of 0 and runs of length 0 produce nothing and are accepted,
// as harmless; no writer emits them. n = 0 reads nothing. data is filled only
// partly when the result is not Ok.
PackedReadStatus ReadPackedBlock(ByteSource& source, uint8_t* data, size_t n);
