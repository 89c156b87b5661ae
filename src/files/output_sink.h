// Byte sinks that the exports and the document file's packed blocks write
// into: memory or any callback (the printer pipe); files are written whole
// from memory by WriteExportFile (export_file.h). The writers know
// only these interfaces, so the same text goes to a .TAB file, to the printer
// or into a test's string.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "os/user_message.h"

namespace files {

// Outcome of an export: no message means success, otherwise the error the
// application shows in its box.
struct ExportResult {
  platform::UserMessage message;

  bool Ok() const { return message.Empty(); }
  static ExportResult Success() { return {}; }
  static ExportResult Failure(std::string text) {
    return {platform::UserMessage::Error(std::move(text))};
  }
};

// An append-only destination for bytes.
class OutputSink {
 public:
  virtual ~OutputSink() = default;

  // Appends the bytes; false when they could not all be written.
  virtual bool Write(const void* data, size_t size) = 0;

  // Ends the output (closes a file, waits for a pipe); false when that failed
  // or an earlier write had failed. Called once, after the last Write.
  virtual bool Finish() { return true; }

  bool Write(std::string_view text) { return Write(text.data(), text.size()); }
};

// A sink that can also patch bytes already written (chunk lengths).
class SeekableOutputSink : public OutputSink {
 public:
  // Number of bytes appended so far.
  virtual uint64_t Position() const = 0;

  // Overwrites size bytes at offset, which must lie within what was written;
  // the next Write still appends at the end.
  virtual bool WriteAt(uint64_t offset, const void* data, size_t size) = 0;
};

// Collects everything in memory.
class MemorySink final : public SeekableOutputSink {
 public:
  MemorySink() = default;
  // Starts with bytes already in place; later writes append to them.
  explicit MemorySink(std::vector<uint8_t> bytes) : bytes_(std::move(bytes)) {}

  bool Write(const void* data, size_t size) override;
  uint64_t Position() const override { return bytes_.size(); }
  bool WriteAt(uint64_t offset, const void* data, size_t size) override;

  const std::vector<uint8_t>& Bytes() const { return bytes_; }
  std::vector<uint8_t> TakeBytes() { return std::move(bytes_); }
  std::string Text() const { return std::string(bytes_.begin(), bytes_.end()); }

 private:
  std::vector<uint8_t> bytes_;
};

// Hands every write to a callback, e.g. the pipe to the print spooler.
class FunctionSink final : public OutputSink {
 public:
  using WriteFn = std::function<bool(std::string_view bytes)>;
  using FinishFn = std::function<bool()>;

  explicit FunctionSink(WriteFn write, FinishFn finish = nullptr)
      : write_(std::move(write)), finish_(std::move(finish)) {}

  bool Write(const void* data, size_t size) override;
  bool Finish() override { return finish_ ? finish_() : true; }

 private:
  WriteFn write_;
  FinishFn finish_;
};

}  // namespace files
