// Writing and reading whole files safely: the one place where the program
// replaces a user's file on disk (the song, the configuration and the exports
// all go through ReplaceFile; the recovery copy is a kept file, kept_file.h) and the one place that
// renames one. Failures come back as values that say why.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <vector>

namespace platform {

// error holds an errno value, or kNotRegularFile for a FIFO, a device, a
// directory or a socket where a file was expected, or one of the two reasons
// a kept file (kept_file.h) may not take a name: it is held by anything the
// program did not write there (a link, a directory, another user's file), or
// by the kept file of another running program.
constexpr int kNotRegularFile = -1;
constexpr int kNameHeldByOtherFile = -2;
constexpr int kNameHeldByRunningCopy = -3;

struct FileResult {
  int error = 0;  // 0 on success

  bool Ok() const { return error == 0; }
  // Why it failed, for the second line of a message: "No space left on
  // device", "Permission denied", "Not a regular file", ...; empty on success.
  std::string Reason() const;
};

// Replaces the file at path by bytes so that a failure at any point leaves the
// old file whole and no temporary file behind:
//  - a symbolic link is followed, and the file it leads to is replaced in its
//    own directory (the link stays); but a link in a sticky directory that
//    others may write (/tmp) is followed only when it is the user's own or
//    the directory owner's, as the kernel's protected_symlinks rule says
//    (EACCES otherwise), since we follow links ourselves and that rule
//    cannot apply;
//  - a new or ordinary file is written to a temporary file in the same
//    directory, flushed to disk, given the old file's permissions, renamed
//    over the name, and the directory flushed;
//  - a file with more than one hard link, or one of another owner that the
//    user may write, is written in place, so every name sees the new content:
//    its old content is first copied to a temporary file beside it, which is
//    removed once the new content is flushed (and copied back on a failure);
//  - a file the user could not write in place (mode 0444, another owner) and
//    anything that is not a regular file are refused without being opened.
FileResult ReplaceFile(const std::string& path, std::span<const uint8_t> bytes);

// The new content of a file being replaced, written as it is made (a WAV of
// twenty minutes need not sit in memory). Its first byte is the file's first.
class ReplacementContent {
 public:
  explicit ReplacementContent(int fd) : fd_(fd) {}
  ReplacementContent(const ReplacementContent&) = delete;
  ReplacementContent& operator=(const ReplacementContent&) = delete;

  // Adds bytes at the end; false once any write has failed.
  bool Append(std::span<const uint8_t> bytes);
  // Writes bytes over earlier content from offset (a header whose sizes are
  // known only at the end); false once any write has failed.
  bool WriteAt(uint64_t offset, std::span<const uint8_t> bytes);
  // The errno of the first failed write, else 0.
  int error() const { return error_; }

 private:
  int fd_;
  uint64_t size_ = 0;
  int error_ = 0;
};

// ReplaceFile for content made while it is written: `write` is called once,
// when the file is ready to take the new content. When it returns false, or
// a write failed, the old file stays as it was and nothing is left behind
// (the result is the write's error, or ECANCELED when `write` gave up).
using ContentWriter = std::function<bool(ReplacementContent& content)>;
FileResult ReplaceFileWith(const std::string& path, const ContentWriter& write);

// Renames from to to (same file system), replacing to.
FileResult RenameFile(const std::string& from, const std::string& to);

struct FileRead {
  FileResult result;
  std::vector<uint8_t> bytes;  // the file's bytes, at most max_bytes of them
  bool longer = false;         // the file holds more than max_bytes
  bool opened = false;         // it was opened as a regular file (a failure came later)
};

// Reads a regular file from the start, at most max_bytes of it. The file is
// opened without blocking, so a FIFO or device is refused at once
// (kNotRegularFile) instead of waiting for a writer.
FileRead ReadRegularFile(const std::string& path, size_t max_bytes);

}  // namespace platform
