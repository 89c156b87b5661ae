// ReplaceFile and its helpers on POSIX calls. The order of the steps is what
// makes a replacement safe: the new bytes reach the disk before the name is
// moved to them, and the old bytes are kept somewhere until then.
#include "os/file_replace.h"

#include <fcntl.h>
#include <limits.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "os/paths.h"

namespace platform {
namespace {

// Closes the descriptor when it goes out of scope.
class Fd {
 public:
  explicit Fd(int fd) : fd_(fd) {}
  ~Fd() {
    if (fd_ >= 0) close(fd_);
  }
  Fd(const Fd&) = delete;
  Fd& operator=(const Fd&) = delete;
  int get() const { return fd_; }
  // Closes now; the errno of a failed close, else 0.
  int Close() {
    const int fd = fd_;
    fd_ = -1;
    return fd >= 0 && close(fd) != 0 ? errno : 0;
  }

 private:
  int fd_;
};

FileResult Failure(int error) {
  return {error == 0 ? EIO : error};
}

int WriteAll(int fd, const uint8_t* data, size_t n) {
  while (n > 0) {
    const ssize_t written = write(fd, data, n);
    if (written < 0 && errno == EINTR) continue;
    if (written < 0) return errno;
    if (written == 0) return EIO;
    data += written;
    n -= static_cast<size_t>(written);
  }
  return 0;
}

// Copies everything from in (at its position) to the end of out.
int CopyAll(int in, int out) {
  uint8_t buffer[64 * 1024];
  for (;;) {
    const ssize_t got = read(in, buffer, sizeof buffer);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) return errno;
    if (got == 0) return 0;
    if (const int error = WriteAll(out, buffer, static_cast<size_t>(got))) return error;
  }
}

std::string DirectoryOrDot(const std::string& path) {
  const std::string directory = DirectoryPart(path);
  return directory.empty() ? std::string(".") : directory;
}

// Makes a rename durable, so that after a crash the name does not fall back.
void SyncDirectory(const std::string& path) {
  const int fd = open(DirectoryOrDot(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  fsync(fd);
  close(fd);
}

// Whether the link (described by info) at path may be followed: not when it
// stands in a sticky directory that everyone may write and neither the user
// nor the directory's owner owns it (another user's trap in /tmp).
bool MayFollowLink(const std::string& path, const struct stat& info) {
  if (info.st_uid == geteuid()) return true;
  struct stat directory {};
  if (stat(DirectoryOrDot(path).c_str(), &directory) != 0) return false;
  const bool shared_sticky =
      (directory.st_mode & S_ISVTX) != 0 && (directory.st_mode & S_IWOTH) != 0;
  return !shared_sticky || info.st_uid == directory.st_uid;
}

// The file a chain of symbolic links ends at (path itself when it is no link).
// A link may lead to a file that does not exist yet; that name is returned.
FileResult FollowLinks(const std::string& path, std::string& target) {
  target = path;
  for (int hops = 0; hops < 40; ++hops) {
    struct stat info {};
    if (lstat(target.c_str(), &info) != 0 || !S_ISLNK(info.st_mode)) return {};
    if (!MayFollowLink(target, info)) return Failure(EACCES);
    char buffer[PATH_MAX];
    const ssize_t length = readlink(target.c_str(), buffer, sizeof buffer);
    if (length < 0) return Failure(errno);
    if (static_cast<size_t>(length) >= sizeof buffer) return Failure(ENAMETOOLONG);
    const std::string link(buffer, static_cast<size_t>(length));
    target = link[0] == '/' ? link : DirectoryPart(target) + link;
  }
  return Failure(ELOOP);
}

// Whether the user could open the file for writing as it stands: the
// permission bits that apply to them allow it (checked even for root, so a
// file marked read-only stays so) and the system agrees.
bool WritableInPlace(const std::string& path, const struct stat& info) {
  mode_t bit = S_IWOTH;
  if (info.st_uid == geteuid()) {
    bit = S_IWUSR;
  } else if (info.st_gid == getegid() || group_member(info.st_gid)) {
    bit = S_IWGRP;
  }
  return (info.st_mode & bit) != 0 && faccessat(AT_FDCWD, path.c_str(), W_OK, AT_EACCESS) == 0;
}

mode_t ModeForNewFile() {
  const mode_t mask = umask(0);
  umask(mask);
  return 0666 & ~mask;
}

// The content's result: the first write error, else ECANCELED when the
// writer gave up, else 0.
int ContentError(bool written, const ReplacementContent& content) {
  if (content.error() != 0) return content.error();
  return written ? 0 : ECANCELED;
}

// Writes the content to a new temporary file beside target and renames it
// over target. existing is the file replaced, or null for a new one.
FileResult ReplaceByRename(const std::string& target, const struct stat* existing,
                           const ContentWriter& write) {
  std::string temp_path = DirectoryPart(target) + ".kordex-save-XXXXXX";
  Fd fd(mkostemp(temp_path.data(), O_CLOEXEC));
  if (fd.get() < 0) return Failure(errno);

  int error = 0;
  const mode_t mode = existing != nullptr ? existing->st_mode & 07777 : ModeForNewFile();
  if (existing != nullptr && existing->st_gid != getegid()) {
    // Keep the old file's group where we may; the mode below still applies.
    (void)!fchown(fd.get(), static_cast<uid_t>(-1), existing->st_gid);
  }
  if (fchmod(fd.get(), mode) != 0) error = errno;
  if (error == 0) {
    ReplacementContent content(fd.get());
    const bool written = write(content);
    error = ContentError(written, content);
  }
  if (error == 0 && fdatasync(fd.get()) != 0) error = errno;
  if (const int close_error = fd.Close(); error == 0) error = close_error;
  if (error == 0 && rename(temp_path.c_str(), target.c_str()) != 0) error = errno;
  if (error != 0) {
    unlink(temp_path.c_str());
    return {error};
  }
  SyncDirectory(target);
  return {};
}

// Overwrites target's own bytes, so that its other hard links and its owner
// stay. The old content waits in a backup beside it until the new content is
// on disk; on a failure it is copied back.
FileResult ReplaceInPlace(const std::string& target, const struct stat& existing,
                          const ContentWriter& write) {
  Fd file(open(target.c_str(), O_RDWR | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
  if (file.get() < 0) return Failure(errno);
  struct stat opened {};
  if (fstat(file.get(), &opened) != 0) return Failure(errno);
  if (!S_ISREG(opened.st_mode)) return {kNotRegularFile};
  if (opened.st_ino != existing.st_ino || opened.st_dev != existing.st_dev) return Failure(EAGAIN);

  std::string backup_path = DirectoryPart(target) + ".kordex-backup-XXXXXX";
  Fd backup(mkostemp(backup_path.data(), O_CLOEXEC));
  if (backup.get() < 0) return Failure(errno);
  int error = fchmod(backup.get(), 0600) == 0 ? 0 : errno;
  if (error == 0) error = CopyAll(file.get(), backup.get());
  if (error == 0 && fdatasync(backup.get()) != 0) error = errno;
  if (error != 0) {
    unlink(backup_path.c_str());
    return Failure(error);
  }

  if (ftruncate(file.get(), 0) != 0 || lseek(file.get(), 0, SEEK_SET) != 0) error = errno;
  if (error == 0) {
    ReplacementContent content(file.get());
    const bool written = write(content);
    error = ContentError(written, content);
  }
  if (error == 0 && fdatasync(file.get()) != 0) error = errno;
  if (error == 0) {
    unlink(backup_path.c_str());
    return {};
  }
  // Put the old content back; when even that fails the backup stays, so the
  // old song is still on disk under the backup's name.
  const bool restored = ftruncate(file.get(), 0) == 0 && lseek(file.get(), 0, SEEK_SET) == 0 &&
                        lseek(backup.get(), 0, SEEK_SET) == 0 &&
                        CopyAll(backup.get(), file.get()) == 0 && fdatasync(file.get()) == 0;
  if (restored) unlink(backup_path.c_str());
  return {error};
}

}  // namespace

std::string FileResult::Reason() const {
  if (error == 0) return {};
  if (error == kNotRegularFile) return "Not a regular file";
  if (error == kNameHeldByOtherFile) return "The name is held by another file";
  if (error == kNameHeldByRunningCopy) return "In use by another running Kordex";
  return std::strerror(error);
}

bool ReplacementContent::Append(std::span<const uint8_t> bytes) {
  if (error_ == 0) error_ = WriteAll(fd_, bytes.data(), bytes.size());
  if (error_ == 0) size_ += bytes.size();
  return error_ == 0;
}

bool ReplacementContent::WriteAt(uint64_t offset, std::span<const uint8_t> bytes) {
  if (error_ == 0 && offset + bytes.size() > size_) error_ = EINVAL;
  const uint8_t* data = bytes.data();
  size_t left = bytes.size();
  while (error_ == 0 && left > 0) {
    const ssize_t written = pwrite(fd_, data, left, static_cast<off_t>(offset));
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) {
      error_ = written < 0 ? errno : EIO;
      break;
    }
    data += written;
    offset += static_cast<uint64_t>(written);
    left -= static_cast<size_t>(written);
  }
  return error_ == 0;
}

FileResult ReplaceFile(const std::string& path, std::span<const uint8_t> bytes) {
  return ReplaceFileWith(path,
                         [bytes](ReplacementContent& content) { return content.Append(bytes); });
}

FileResult ReplaceFileWith(const std::string& path, const ContentWriter& write) {
  if (path.empty()) return Failure(ENOENT);
  std::string target;
  if (FileResult followed = FollowLinks(path, target); !followed.Ok()) return followed;

  struct stat existing {};
  if (lstat(target.c_str(), &existing) != 0) {
    if (errno != ENOENT) return Failure(errno);
    return ReplaceByRename(target, nullptr, write);
  }
  if (!S_ISREG(existing.st_mode)) return {kNotRegularFile};
  if (!WritableInPlace(target, existing)) return Failure(EACCES);
  if (existing.st_nlink > 1 || existing.st_uid != geteuid()) {
    return ReplaceInPlace(target, existing, write);
  }
  return ReplaceByRename(target, &existing, write);
}

FileResult RenameFile(const std::string& from, const std::string& to) {
  if (rename(from.c_str(), to.c_str()) != 0) return Failure(errno);
  SyncDirectory(to);
  return {};
}

FileRead ReadRegularFile(const std::string& path, size_t max_bytes) {
  FileRead read_result;
  Fd fd(open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
  if (fd.get() < 0) {
    read_result.result = Failure(errno);
    return read_result;
  }
  struct stat info {};
  if (fstat(fd.get(), &info) != 0) {
    read_result.result = Failure(errno);
    return read_result;
  }
  if (!S_ISREG(info.st_mode)) {
    read_result.result = {kNotRegularFile};
    return read_result;
  }
  read_result.opened = true;
  // Read until the end; the size from fstat is only a first guess, since a
  // file may change while it is read.
  std::vector<uint8_t>& bytes = read_result.bytes;
  const size_t expected = static_cast<size_t>(info.st_size > 0 ? info.st_size : 0);
  bytes.assign((expected < max_bytes ? expected : max_bytes) + 1, 0);
  size_t filled = 0;
  for (;;) {
    if (filled == bytes.size()) bytes.resize(bytes.size() + 64 * 1024);
    const ssize_t got = read(fd.get(), bytes.data() + filled, bytes.size() - filled);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) {
      read_result.result = Failure(errno);
      break;
    }
    if (got == 0) break;
    filled += static_cast<size_t>(got);
    if (filled > max_bytes) {
      read_result.longer = true;
      filled = max_bytes;
      break;
    }
  }
  bytes.resize(filled);
  return read_result;
}

}  // namespace platform
