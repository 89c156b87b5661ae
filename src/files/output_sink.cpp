// Memory, callback and file sinks for the exports.
#include "files/output_sink.h"

#include <cstring>

namespace files {

bool MemorySink::Write(const void* data, size_t size) {
  const auto* bytes = static_cast<const uint8_t*>(data);
  bytes_.insert(bytes_.end(), bytes, bytes + size);
  return true;
}

bool MemorySink::WriteAt(uint64_t offset, const void* data, size_t size) {
  if (offset > bytes_.size() || size > bytes_.size() - offset) return false;
  std::memcpy(bytes_.data() + offset, data, size);
  return true;
}

bool FunctionSink::Write(const void* data, size_t size) {
  return write_(std::string_view(static_cast<const char*>(data), size));
}

std::unique_ptr<FileSink> FileSink::Create(const std::string& path) {
  std::FILE* file = std::fopen(path.c_str(), "wb");
  if (file == nullptr) return nullptr;
  return std::unique_ptr<FileSink>(new FileSink(file));
}

FileSink::~FileSink() {
  if (file_ != nullptr) std::fclose(file_);
}

bool FileSink::Write(const void* data, size_t size) {
  if (file_ == nullptr || failed_) return false;
  if (size > 0 && std::fwrite(data, 1, size, file_) != size) {
    failed_ = true;
    return false;
  }
  size_ += size;
  return true;
}

bool FileSink::WriteAt(uint64_t offset, const void* data, size_t size) {
  if (file_ == nullptr || failed_) return false;
  if (offset > size_ || size > size_ - offset) return false;
  bool ok = std::fseek(file_, static_cast<long>(offset), SEEK_SET) == 0 &&
            std::fwrite(data, 1, size, file_) == size && std::fseek(file_, 0, SEEK_END) == 0;
  if (!ok) failed_ = true;
  return ok;
}

bool FileSink::Finish() {
  if (file_ == nullptr) return false;
  bool closed = std::fclose(file_) == 0;
  file_ = nullptr;
  return closed && !failed_;
}

}  // namespace files
