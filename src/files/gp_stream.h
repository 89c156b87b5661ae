// Reading the little-endian fields of a Guitar Pro 3-5 file with every read
// checked against what is left: a read past the end marks the stream short
// and returns 0 from then on, so the reader runs to its end on any input and
// asks Truncated() once at the end (and where a loop would otherwise go on).
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

namespace files::gp {

class ByteStream {
 public:
  explicit ByteStream(std::span<const uint8_t> bytes) : bytes_(bytes) {}

  uint8_t Byte();
  int8_t SignedByte() { return static_cast<int8_t>(Byte()); }
  bool Bool() { return Byte() != 0; }
  int16_t Int16();
  int32_t Int();
  void Skip(size_t count);

  // A length byte and a field of `field` bytes; only the first `length`
  // bytes count (real files carry junk after them).
  std::string ByteSizeString(size_t field);
  // An int giving the field's size (the length byte included), then a length
  // byte and the characters.
  std::string IntByteSizeString();
  // An int length, then the characters.
  std::string IntSizeString();

  size_t Left() const { return short_ ? 0 : bytes_.size() - at_; }
  // Whether count items of at least item_bytes each can still be in the
  // file; a count that promises more marks the stream short at once.
  bool Holds(int64_t count, size_t item_bytes);
  bool Truncated() const { return short_; }
  void MarkTruncated() { short_ = true; }

 private:
  std::string Text(size_t field, size_t length);

  std::span<const uint8_t> bytes_;
  size_t at_ = 0;
  bool short_ = false;
};

}  // namespace files::gp
