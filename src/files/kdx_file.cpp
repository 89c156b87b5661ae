// File-level save and open on POSIX files. Save goes through a temporary file
// and a rename so that a failure part way never leaves a cut-off song behind.
#include "files/kdx_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "files/kdx_format.h"

namespace {

bool WriteAll(int fd, const uint8_t* data, size_t n) {
  while (n > 0) {
    const ssize_t written = write(fd, data, n);
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) return false;
    data += written;
    n -= static_cast<size_t>(written);
  }
  return true;
}

std::string DirectoryOf(const std::string& path) {
  const size_t slash = path.rfind('/');
  return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

// A new file gets the permissions an ordinary create would give it; a file
// that is replaced keeps its own.
mode_t ModeForReplacement(const std::string& path) {
  struct stat existing;
  if (stat(path.c_str(), &existing) == 0 && S_ISREG(existing.st_mode)) {
    return existing.st_mode & 07777;
  }
  const mode_t mask = umask(0);
  umask(mask);
  return 0666 & ~mask;
}

// Makes the rename itself durable, so that after a crash the name does not
// fall back to the old song.
void SyncDirectory(const std::string& directory) {
  const int fd = open(directory.empty() ? "." : directory.c_str(), O_RDONLY | O_DIRECTORY);
  if (fd < 0) return;
  fsync(fd);
  close(fd);
}

bool WriteReplacing(const std::string& path, const std::vector<uint8_t>& bytes) {
  const std::string directory = DirectoryOf(path);
  std::string temp_path = directory + ".kordex-save-XXXXXX";
  const int fd = mkstemp(temp_path.data());
  if (fd < 0) return false;

  bool ok = fchmod(fd, ModeForReplacement(path)) == 0 && WriteAll(fd, bytes.data(), bytes.size()) &&
            fdatasync(fd) == 0;
  if (close(fd) != 0) ok = false;
  if (ok && rename(temp_path.c_str(), path.c_str()) != 0) ok = false;
  if (!ok) {
    unlink(temp_path.c_str());
    return false;
  }
  // The data reached the disk before the rename, so after a crash the name
  // holds either the old song or the new one, never a cut-off file.
  SyncDirectory(directory);
  return true;
}

}  // namespace

SaveResult SaveDocumentFile(TabDocument& doc, const std::string& path) {
  if (!WriteReplacing(path, EncodeDocument(doc))) {
    return {false, FileMessageKind::Error, "Error creating file: " + path};
  }
  doc.Modified = false;
  return {true, FileMessageKind::None, ""};
}

namespace {

OpenResult Refuse(OpenStatus status, FileMessageKind kind, std::string message) {
  OpenResult result;
  result.status = status;
  result.kind = kind;
  result.message = std::move(message);
  return result;
}

enum class ReadOutcome { Read, CannotOpen, TooLarge, ReadError };

ReadOutcome ReadWholeFile(const std::string& path, std::vector<uint8_t>& bytes) {
  const int fd = open(path.c_str(), O_RDONLY);
  if (fd < 0) return ReadOutcome::CannotOpen;
  struct stat info;
  if (fstat(fd, &info) != 0 || S_ISDIR(info.st_mode)) {
    close(fd);
    return ReadOutcome::CannotOpen;
  }
  // Read until the end of the file; the size from fstat is only a first
  // guess, since a file may change while it is read.
  ReadOutcome outcome = ReadOutcome::Read;
  const size_t expected = static_cast<size_t>(std::max<off_t>(info.st_size, 0));
  bytes.assign(std::min(expected, kMaxDocumentFileBytes) + 1, 0);
  size_t filled = 0;
  for (;;) {
    if (filled == bytes.size()) bytes.resize(bytes.size() + 64 * 1024);
    const ssize_t got = read(fd, bytes.data() + filled, bytes.size() - filled);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) {
      outcome = ReadOutcome::ReadError;
      break;
    }
    if (got == 0) break;
    filled += static_cast<size_t>(got);
    if (filled > kMaxDocumentFileBytes) {
      outcome = ReadOutcome::TooLarge;
      break;
    }
  }
  close(fd);
  bytes.resize(filled);
  return outcome;
}

}  // namespace

OpenResult OpenDocumentFile(const std::string& path) {
  std::vector<uint8_t> bytes;
  switch (ReadWholeFile(path, bytes)) {
    case ReadOutcome::Read:
      break;
    case ReadOutcome::CannotOpen:
      return Refuse(OpenStatus::CannotOpen, FileMessageKind::Error, "Error opening file: " + path);
    case ReadOutcome::ReadError:
      return Refuse(OpenStatus::CannotOpen, FileMessageKind::Error, "Error reading file: " + path);
    case ReadOutcome::TooLarge:
      return Refuse(OpenStatus::Damaged, FileMessageKind::Information,
                    "File is damaged and cannot be opened: " + path);
  }

  DecodeResult decoded = DecodeDocument(bytes);
  switch (decoded.status) {
    case DecodeStatus::Ok:
      break;
    case DecodeStatus::Unrecognized:
      return Refuse(OpenStatus::Unrecognized, FileMessageKind::Information,
                    "Unrecognized format. File is not a Kordex file.");
    case DecodeStatus::LaterVersion:
      return Refuse(OpenStatus::LaterVersion, FileMessageKind::Information,
                    "File was created with a later version of Kordex. You'll need to upgrade to "
                    "Kordex version " +
                        decoded.version_text + " or later in order to use this file.");
    case DecodeStatus::Damaged:
      return Refuse(OpenStatus::Damaged, FileMessageKind::Information,
                    "File is damaged and cannot be opened: " + path);
  }
  OpenResult result;
  result.status = OpenStatus::Opened;
  result.kind = FileMessageKind::None;
  result.song = std::move(decoded.song);
  return result;
}

LoadResult LoadDocumentFile(TabDocument& doc, const std::string& path) {
  OpenResult opened = OpenDocumentFile(path);
  if (opened.status != OpenStatus::Opened) {
    return {opened.status, opened.kind, std::move(opened.message), 0};
  }
  ApplyResult applied = ApplyLoadedSong(doc, opened.song);
  const FileMessageKind kind =
      applied.warning.empty() ? FileMessageKind::None : FileMessageKind::Warning;
  return {OpenStatus::Opened, kind, std::move(applied.warning), applied.loaded_tracks};
}
