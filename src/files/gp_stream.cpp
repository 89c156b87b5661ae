// The checked field reads of a Guitar Pro file.
#include "files/gp_stream.h"

#include <algorithm>

namespace files::gp {

// Decodes the little-endian fields and strings of the file through one position and one short
// mark. The integers are built on Byte, which checks each read, while Skip and Text check a whole
// block before moving. Once the mark is set the position stays put and reads give zero or an empty
// text.
uint8_t ByteStream::Byte() {
  if (short_ || at_ >= bytes_.size()) {
    short_ = true;
    return 0;
  }
  return bytes_[at_++];
}

int16_t ByteStream::Int16() {
  const unsigned low = Byte();
  const unsigned high = Byte();
  return static_cast<int16_t>(low | high << 8);
}

int32_t ByteStream::Int() {
  uint32_t value = 0;
  // Assembled unsigned, so that a top byte of 0x80 or more shifts without overflow.
  for (int shift = 0; shift < 32; shift += 8) value |= static_cast<uint32_t>(Byte()) << shift;
  return static_cast<int32_t>(value);
}

void ByteStream::Skip(size_t count) {
  // Compared with the remainder, because at_ + count could wrap.
  if (short_ || count > bytes_.size() - at_) {
    short_ = true;
    return;
  }
  at_ += count;
}

bool ByteStream::Holds(int64_t count, size_t item_bytes) {
  // Dividing avoids an overflowing product: 100 bytes left hold two 40-byte items.
  if (count < 0 || static_cast<uint64_t>(count) > Left() / std::max<size_t>(item_bytes, 1)) {
    short_ = true;
  }
  return !short_;
}

std::string ByteStream::Text(size_t field, size_t length) {
  if (short_ || field > bytes_.size() - at_) {
    short_ = true;
    return {};
  }
  const auto* start = reinterpret_cast<const char*>(bytes_.data() + at_);
  at_ += field;
  // A length byte above the field's size must not reach past the field.
  return std::string(start, std::min(length, field));
}

std::string ByteStream::ByteSizeString(size_t field) {
  const size_t length = Byte();
  return Text(field, length);
}

std::string ByteStream::IntByteSizeString() {
  const int32_t size = Int();
  if (size < 1) {
    // A field without room for its own length byte: only an empty text
    // written as zero is seen in files.
    if (size < 0) short_ = true;
    return {};
  }
  const size_t length = Byte();
  return Text(static_cast<size_t>(size) - 1, length);
}

std::string ByteStream::IntSizeString() {
  const int32_t size = Int();
  if (size < 0) {
    short_ = true;
    return {};
  }
  return Text(static_cast<size_t>(size), static_cast<size_t>(size));
}

}  // namespace files::gp
