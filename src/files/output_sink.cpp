// Memory and callback sinks for the exports.
#include "files/output_sink.h"

#include <cstring>

namespace files {

bool MemorySink::Write(const void* data, size_t size) {
  const auto* bytes = static_cast<const uint8_t*>(data);
  bytes_.insert(bytes_.end(), bytes, bytes + size);
  return true;
}

bool MemorySink::WriteAt(uint64_t offset, const void* data, size_t size) {
  // Testing the offset first keeps the subtraction from wrapping. With 10 bytes held, offset 8 and
  // size 2 pass, while size 3 fails as 3 > 10 - 8, and nothing is changed.
  if (offset > bytes_.size() || size > bytes_.size() - offset) return false;
  std::memcpy(bytes_.data() + offset, data, size);
  return true;
}

bool FunctionSink::Write(const void* data, size_t size) {
  return write_(std::string_view(static_cast<const char*>(data), size));
}

}  // namespace files
