// Kept files on POSIX calls. The lock is flock's, on the open file: it goes
// with the process however the process ends, which is what tells a copy left
// by a killed run from one still being kept.
#include "os/kept_file.h"

#include <fcntl.h>
#include <stdio.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>

#include "os/paths.h"

namespace platform {
namespace {

// Closes the descriptor when it goes out of scope, unless released.
class OwnedFd {
 public:
  explicit OwnedFd(int fd = -1) : fd_(fd) {}
  ~OwnedFd() {
    if (fd_ >= 0) close(fd_);
  }
  OwnedFd(const OwnedFd&) = delete;
  OwnedFd& operator=(const OwnedFd&) = delete;
  int get() const { return fd_; }
  int release() {
    const int fd = fd_;
    fd_ = -1;
    return fd;
  }

 private:
  int fd_;
};

FileResult Failure(int error) {
  return {error == 0 ? EIO : error};
}

// Whether path names, without following a link, the very file fd is open on.
bool NameLeadsTo(const std::string& path, int fd) {
  struct stat named {};
  struct stat opened {};
  return lstat(path.c_str(), &named) == 0 && fstat(fd, &opened) == 0 &&
         named.st_dev == opened.st_dev && named.st_ino == opened.st_ino;
}

bool StartsWith(int fd, std::span<const uint8_t> signature) {
  std::vector<uint8_t> head(signature.size());
  size_t got = 0;
  while (got < head.size()) {
    const ssize_t n = pread(fd, head.data() + got, head.size() - got, static_cast<off_t>(got));
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    got += static_cast<size_t>(n);
  }
  return std::equal(head.begin(), head.end(), signature.begin());
}

// Opens path as a kept file without following a link: the descriptor, or -1
// with state Free (nothing there) or Foreign.
int OpenKeptFile(const std::string& path, std::span<const uint8_t> signature,
                 KeptFileState& state) {
  OwnedFd fd(open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
  if (fd.get() < 0) {
    state = errno == ENOENT ? KeptFileState::Free : KeptFileState::Foreign;
    return -1;
  }
  struct stat info {};
  state = KeptFileState::Foreign;
  if (fstat(fd.get(), &info) != 0 || !S_ISREG(info.st_mode) || info.st_uid != geteuid() ||
      info.st_nlink != 1 || !StartsWith(fd.get(), signature)) {
    return -1;
  }
  state = KeptFileState::Left;
  return fd.release();
}

// Takes the lock on fd without waiting; false when a running program holds it.
bool Lock(int fd, int kind) {
  while (flock(fd, kind | LOCK_NB) != 0) {
    if (errno != EINTR) return false;
  }
  return true;
}

void SyncDirectoryOf(const std::string& path) {
  const std::string directory = DirectoryPart(path);
  const int fd =
      open(directory.empty() ? "." : directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  fsync(fd);
  close(fd);
}

int WriteAll(int fd, std::span<const uint8_t> bytes) {
  const uint8_t* data = bytes.data();
  size_t left = bytes.size();
  while (left > 0) {
    const ssize_t written = write(fd, data, left);
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) return written < 0 ? errno : EIO;
    data += written;
    left -= static_cast<size_t>(written);
  }
  return 0;
}

// The copy's permission bits: access's, without the group's when the file's
// group is not access's and cannot be made so. The owner may always read and
// write it (a copy another run cannot read could never be offered).
mode_t ModeOfCopy(int fd, const CopyAccess& access) {
  mode_t mode = (access.mode & 0666) | 0600;
  struct stat info {};
  if (fstat(fd, &info) != 0) return mode & 0600;
  const bool same_group = access.group && (info.st_gid == *access.group ||
                                           fchown(fd, static_cast<uid_t>(-1), *access.group) == 0);
  if (!same_group) mode &= ~static_cast<mode_t>(0070);
  return mode;
}

// Moves temp to path: onto nothing only when path is still free (no rename
// over a name another run took meanwhile), else over the claimed file.
int MoveIntoPlace(const std::string& temp, const std::string& path, bool onto_nothing) {
  if (!onto_nothing) return rename(temp.c_str(), path.c_str()) == 0 ? 0 : errno;
  if (renameat2(AT_FDCWD, temp.c_str(), AT_FDCWD, path.c_str(), RENAME_NOREPLACE) == 0) return 0;
  if (errno != EINVAL && errno != ENOSYS) return errno == EEXIST ? kNameHeldByRunningCopy : errno;
  // A file system without RENAME_NOREPLACE: link refuses an existing name too.
  if (link(temp.c_str(), path.c_str()) != 0)
    return errno == EEXIST ? kNameHeldByRunningCopy : errno;
  unlink(temp.c_str());
  return 0;
}

}  // namespace

KeptFileState InspectKeptFile(const std::string& path, std::span<const uint8_t> signature) {
  KeptFileState state = KeptFileState::Free;
  const OwnedFd fd(OpenKeptFile(path, signature, state));
  if (fd.get() < 0) return state;
  return Lock(fd.get(), LOCK_SH) ? KeptFileState::Left : KeptFileState::Held;
}

bool DateKeptFile(const std::string& path, std::span<const uint8_t> signature, int64_t time) {
  KeptFileState state = KeptFileState::Free;
  const OwnedFd fd(OpenKeptFile(path, signature, state));
  if (fd.get() < 0) return false;
  const timespec times[2] = {
      {0, UTIME_OMIT},
      {static_cast<time_t>(time / 1000000000), static_cast<long>(time % 1000000000)}};
  return futimens(fd.get(), times) == 0;
}

CopyAccess AccessForCopyOf(const std::string& path) {
  struct stat info {};
  if (path.empty() || stat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) return {};
  return {static_cast<mode_t>(info.st_mode & 0666), info.st_gid};
}

KeptFile::~KeptFile() {
  LetGo();
}

void KeptFile::LetGo() {
  if (fd_ >= 0) close(fd_);
  fd_ = -1;
  path_.clear();
}

// Checks that path may be taken: own is set for the file this run holds; a
// Left file comes back locked in claim_fd (else -1).
FileResult KeptFile::Claim(const std::string& path, bool& own, int& claim_fd) const {
  claim_fd = -1;
  own = fd_ >= 0 && path == path_ && NameLeadsTo(path_, fd_);
  if (own) return {};
  KeptFileState state = KeptFileState::Free;
  OwnedFd fd(OpenKeptFile(path, signature_, state));
  if (state == KeptFileState::Free) return {};
  if (state == KeptFileState::Foreign) return {kNameHeldByOtherFile};
  // Locked, and still the file at the name (not one renamed away meanwhile).
  if (!Lock(fd.get(), LOCK_EX) || !NameLeadsTo(path, fd.get())) return {kNameHeldByRunningCopy};
  claim_fd = fd.release();
  return {};
}

FileResult KeptFile::Write(const std::string& name, std::span<const uint8_t> bytes,
                           const CopyAccess& access) {
  const std::string path = name;  // name may be Path() itself, which LetGo clears
  if (path.empty()) return Failure(ENOENT);
  bool own = false;
  int claimed = -1;
  if (const FileResult claim = Claim(path, own, claimed); !claim.Ok()) return claim;
  const OwnedFd claim_fd(claimed);
  const bool onto_nothing = claimed < 0 && !own;

  std::string temp = DirectoryPart(path) + ".kordex-copy-XXXXXX";
  OwnedFd fd(mkostemp(temp.data(), O_CLOEXEC | O_NOFOLLOW | O_EXCL));
  if (fd.get() < 0) return Failure(errno);
  int error = fchmod(fd.get(), ModeOfCopy(fd.get(), access)) == 0 ? 0 : errno;
  if (error == 0) error = WriteAll(fd.get(), bytes);
  if (error == 0 && fdatasync(fd.get()) != 0) error = errno;
  if (error == 0 && !Lock(fd.get(), LOCK_EX)) error = errno;
  if (error == 0) error = MoveIntoPlace(temp, path, onto_nothing);
  if (error != 0) {
    unlink(temp.c_str());
    return {error};
  }
  SyncDirectoryOf(path);
  if (fd_ >= 0 && path_ != path && NameLeadsTo(path_, fd_)) unlink(path_.c_str());
  LetGo();
  fd_ = fd.release();
  path_ = path;
  return {};
}

FileResult KeptFile::Adopt(const std::string& name) {
  const std::string path = name;  // name may be Path() itself, which LetGo clears
  KeptFileState state = KeptFileState::Free;
  OwnedFd fd(OpenKeptFile(path, signature_, state));
  if (state == KeptFileState::Free) return Failure(ENOENT);
  if (state == KeptFileState::Foreign) return {kNameHeldByOtherFile};
  if (!Lock(fd.get(), LOCK_EX) || !NameLeadsTo(path, fd.get())) return {kNameHeldByRunningCopy};
  LetGo();
  fd_ = fd.release();
  path_ = path;
  return {};
}

void KeptFile::Remove() {
  if (fd_ >= 0 && NameLeadsTo(path_, fd_)) unlink(path_.c_str());
  LetGo();
}

}  // namespace platform
